// The window's title from the loaded map and its unsaved changes.
#include "editor/window_title.h"

#include "editor/area_map_file.h"
#include "editor/editor_state.h"
#include "editor/map_loading.h"
#include "editor/texts.h"

#include <vector>

std::string WindowTitle() {
    const EditorState& s = editorState;
    if (!s.mapLoaded) return EditorWindowName;
    return (HasUnsavedChanges() ? "*" : "") + AreaMapFileName(s.loadedMap).string() + " - " + EditorWindowName;
}

void ShowWindowTitle() {
    HWND window = editorState.engine ? editorState.engine->windowHandle() : nullptr;
    if (!window) return;
    const std::string wanted = WindowTitle();
    std::vector<char> shown(wanted.size() + 2, '\0');
    const int length = GetWindowTextA(window, shown.data(), static_cast<int>(shown.size()));
    if (length >= 0 && std::string(shown.data(), static_cast<size_t>(length)) == wanted) return;
    SetWindowTextA(window, wanted.c_str());
}
