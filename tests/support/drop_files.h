// A file or folder dropped on a window, as the user drops it from a file manager: the window gets
// WM_DROPFILES with it (if it takes dropped files) and handles it before this returns.
#pragma once

#include "platform/win32.h"

#include <filesystem>
#include <vector>

namespace support {

void DropPath(HWND window, const std::filesystem::path& path);
// Several files and folders dropped together: one WM_DROPFILES with all of them, in this order.
void DropPaths(HWND window, const std::vector<std::filesystem::path>& paths);

}  // namespace support
