// Dropping on Windows: the drop handle is the shell's DROPFILES block in global memory, with
// the names as wide text; the window frees it with DragFinish.
#include "tests/support/drop_files.h"

#include <shlobj.h>

#include <cstring>
#include <string>

namespace support {

void DropPath(HWND window, const std::filesystem::path& path) {
    const std::wstring name = std::filesystem::absolute(path).wstring();
    const size_t bytes = sizeof(DROPFILES) + (name.size() + 2) * sizeof(wchar_t);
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
