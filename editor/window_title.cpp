// The window's title from the loaded map and its unsaved changes.
#include "editor/window_title.h"

#include "maps/area_map_file.h"
#include "editor/editor_state.h"
#include "editor/merge_session.h"
#include "editor/texts.h"

#include <string>
#include <utility>

std::string WindowTitle() {
    const EditorState& s = editorState;
    if (!s.mapLoaded) return EditorWindowName;
    return (HasUnsavedChanges() ? "*" : "") + AreaMapFileName(s.loadedMap).string() + MergeTitlePart() + " - " +
           EditorWindowName;
}

void ShowWindowTitle() {
    // Every presented screen comes here: the title is set only when it changes, and the window
    // is not asked for its text each frame (a round trip to the window system on Windows).
    HWND window = editorState.engine ? editorState.engine->windowHandle() : nullptr;
    if (!window) return;
    std::string wanted = WindowTitle();
    if (wanted == editorState.shownTitle) return;
    if (SetWindowTextA(window, wanted.c_str())) editorState.shownTitle = std::move(wanted);
}
