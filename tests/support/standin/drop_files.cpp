// Dropping on the stand-in: the backend's drop, then the queue handled.
#include "tests/support/drop_files.h"

#include "platform/standin_test.h"

namespace support {

void DropPath(HWND window, const std::filesystem::path& path) {
    standin::test::dropFiles(window, {std::filesystem::absolute(path).string()});
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

}  // namespace support
