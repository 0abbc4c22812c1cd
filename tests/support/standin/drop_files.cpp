// Dropping on the stand-in: the backend's drop, then the queue handled.
#include "tests/support/drop_files.h"

#include "platform/standin_test.h"

namespace support {

void DropPath(HWND window, const std::filesystem::path& path) { DropPaths(window, {path}); }

void DropPaths(HWND window, const std::vector<std::filesystem::path>& paths) {
    std::vector<std::string> names;
    for (const std::filesystem::path& path : paths) names.push_back(std::filesystem::absolute(path).string());
    standin::test::dropFiles(window, names);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

}  // namespace support
