// Window creation refused by a CBT hook: a non-zero answer to HCBT_CREATEWND makes
// CreateWindowEx fail before the window gets any message.
#include "tests/support/window_creation_blocker.h"

#include "platform/win32.h"

namespace support {
namespace {

HHOOK hook = nullptr;

LRESULT CALLBACK RefuseWindows(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) return 1;
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

WindowCreationBlocker::WindowCreationBlocker() {
    hook = SetWindowsHookExA(WH_CBT, RefuseWindows, nullptr, GetCurrentThreadId());
}

WindowCreationBlocker::~WindowCreationBlocker() {
    if (hook) UnhookWindowsHookEx(hook);
    hook = nullptr;
}

}  // namespace support
