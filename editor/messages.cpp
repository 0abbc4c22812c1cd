// Message boxes of the editor.
#include "editor/messages.h"

#include "editor/editor_state.h"
#include "editor/texts.h"
#include "graphics/cp1250_text.h"

int ShowMessage(const char* text, UINT type) {
    HWND owner = editorState.engine ? editorState.engine->windowHandle() : nullptr;
    return MessageBox1250(owner, text, MessageCaption, type);
}
