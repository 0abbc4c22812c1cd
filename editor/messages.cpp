// Message boxes of the editor.
#include "editor/messages.h"

#include "editor/editor_state.h"
#include "editor/texts.h"
#include "graphics/cp1250_text.h"
#include "platform/file_names.h"

int ShowMessage(const char* text, UINT type) {
    // Before the engine exists the box has no owner window.
    HWND owner = editorState.engine ? editorState.engine->windowHandle() : nullptr;
    return MessageBox1250(owner, text, MessageCaption, type);
}

namespace {

constexpr UINT CodePage1250 = 1250;

}  // namespace

std::string NameIn1250(LPCWSTR name) {
    // Length -1 makes the count include the terminator: 0 means failure and 1 an empty name, and
    // both give an empty string. The flag keeps a missing letter from turning into a similar one.
    const int size = WideCharToMultiByte(CodePage1250, WC_NO_BEST_FIT_CHARS, name, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(CodePage1250, WC_NO_BEST_FIT_CHARS, name, -1, bytes.data(), size, nullptr, nullptr) != size)
        return {};
    // Drops the terminator: "M05.map" converts to 8 bytes and keeps 7.
    bytes.resize(static_cast<size_t>(size - 1));
    return bytes;
}

std::string NameIn1250(const std::filesystem::path& name) {
    const std::u16string wide = WideFileName(name);
    return wide.empty() ? std::string() : NameIn1250(AsWide(wide));
}
