// Dropping on Windows: the drop handle is the shell's DROPFILES block in global memory, with
// the names as wide text; the window frees it with DragFinish.
#include "tests/support/drop_files.h"

#include <shlobj.h>

#include <cstring>
#include <string>

namespace support {

void DropPath(HWND window, const std::filesystem::path& path) { DropPaths(window, {path}); }

// The names one after another, each ended by a zero, and one more zero after the last.
void DropPaths(HWND window, const std::vector<std::filesystem::path>& paths) {
    std::wstring name;
    for (const std::filesystem::path& path : paths) {
        name += std::filesystem::absolute(path).wstring();
        name += L'\0';
    }
    const size_t bytes = sizeof(DROPFILES) + (name.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, bytes);
    if (!memory) return;
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), name.c_str(), name.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

}  // namespace support
