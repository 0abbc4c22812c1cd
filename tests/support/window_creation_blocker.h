// While alive, every window this thread tries to create fails to be created, before any
// message reaches it (a CBT hook on Windows, the headless backend's refusal on the stand-in).
#pragma once

namespace support {

class WindowCreationBlocker {
public:
    WindowCreationBlocker();
    ~WindowCreationBlocker();
    WindowCreationBlocker(const WindowCreationBlocker&) = delete;
    WindowCreationBlocker& operator=(const WindowCreationBlocker&) = delete;
};

}  // namespace support
