// The test hooks of the headless backend (platform/standin_test.h): the clock, keys, joystick,
// message box answers, input posted as the backend would post it, and what was shown.
#include "backend_headless_state.h"

namespace standin {

namespace test {

// The standin:: qualifier is needed: inside namespace test the bare name would find this function
// itself and recurse without end.
int liveGdiObjects() { return standin::liveGdiObjects(); }

size_t mappedPixelMemory() { return standin::mappedPixelMemory(); }

// Moves the same counter that sleep and finite waits add to, so later waits count on from this
// value. It may also set the clock back.
void setTickCount(DWORD ticks) { headless::state().ticks = ticks; }

void advanceTicks(DWORD milliseconds) { headless::state().ticks += milliseconds; }

// Codes outside 0 to 255 are ignored, as the table has 256 entries. Setting VK_LBUTTON here makes
// asyncKeyState report it down, but does not add MK_LBUTTON to the flags postMouse sends.
void setKeyDown(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < 256) {
        headless::state().keys[virtualKey] = down;
    }
}

void releaseAllKeys() {
    for (bool& key : headless::state().keys) {
        key = false;
    }
    // asyncKeyState also derives the mouse buttons from this mask, so clearing the table alone
    // could leave VK_LBUTTON down. No button-up message is posted.
    headless::state().mouseButtons = 0;
}

void setJoystick(const Joystick& joystick) { headless::state().joystick = joystick; }

// Ids from this count up give JOYERR_PARMS, lower ones without a stick JOYERR_UNPLUGGED: with 16,
// id 15 is unplugged and id 16 invalid.
void setJoystickDriverCount(UINT devices) { headless::state().joystickDrivers = devices; }

// This is the live list, not a copy: a further box may move its elements, and clearMessageBoxes
// ends them.
const std::vector<MessageBoxRecord>& messageBoxes() { return headless::state().boxes; }

void clearMessageBoxes() { headless::state().boxes.clear(); }

// The answer holds for every later box until it is set again, and is not checked against the
// buttons a box offers.
void setMessageBoxAnswer(int answer) { headless::state().answer = answer; }

void recordDrawnTexts(bool on) {
    headless::state().recordTexts = on;
    headless::state().texts.clear();
}

const std::vector<TextRecord>& drawnTexts() { return headless::state().texts; }

void clearDrawnTexts() { headless::state().texts.clear(); }

// The first parameter carries the buttons held after this event, as Windows reports them.
void postMouse(HWND window, UINT message, int x, int y) {
    // A reference, so the mask carries over between calls and changes even when no window receives
    // the message. Left down, then right down sends 1, then 3; left up then sends 2.
    UINT& buttons = headless::state().mouseButtons;
    switch (message) {
    case WM_LBUTTONDOWN:
        buttons |= MK_LBUTTON;
        break;
    case WM_LBUTTONUP:
        buttons &= ~static_cast<UINT>(MK_LBUTTON);
        break;
    case WM_RBUTTONDOWN:
        buttons |= MK_RBUTTON;
        break;
    case WM_RBUTTONUP:
        buttons &= ~static_cast<UINT>(MK_RBUTTON);
        break;
    case WM_MBUTTONDOWN:
        buttons |= MK_MBUTTON;
        break;
    case WM_MBUTTONUP:
        buttons &= ~static_cast<UINT>(MK_MBUTTON);
        break;
    default:
        break;
    }
    // Where the pointer is outside the client area, only a window that captured the mouse hears it.
    if (HWND target = mouseTarget(window, x, y)) PostMessageA(target, message, buttons, MAKELPARAM(x, y));
}

void postClose(HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }

bool windowShown(HWND window) {
    auto it = headless::state().windows.find(window);
    return it != headless::state().windows.end() && it->second.shown;
}

std::vector<uint32_t> windowPixels(HWND window, int* width, int* height) {
    auto it = headless::state().windows.find(window);
    // A destroyed window keeps its record and size but has no pixels, so it counts as unknown and
    // reports 0 by 0.
    bool known = it != headless::state().windows.end() && !it->second.pixels.empty();
    if (width != nullptr) {
        *width = known ? it->second.width : 0;
    }
    if (height != nullptr) {
        *height = known ? it->second.height : 0;
    }
    return known ? it->second.pixels : std::vector<uint32_t>{};
}

int presentCount(HWND window) {
    auto it = headless::state().windows.find(window);
    return it != headless::state().windows.end() ? it->second.presents : 0;
}

std::vector<uint32_t> windowIcon(HWND window, int* width, int* height) {
    auto it = headless::state().windows.find(window);
    const IconImage* icon = it != headless::state().windows.end() ? &it->second.icon : nullptr;
    if (width != nullptr) {
        *width = icon != nullptr ? icon->width : 0;
    }
    if (height != nullptr) {
        *height = icon != nullptr ? icon->height : 0;
    }
    return icon != nullptr ? icon->argb : std::vector<uint32_t>{};
}

void failWindowCreation(bool on) { headless::state().refuseWindows = on; }

void postWheel(HWND window, int delta, bool sideways, int x, int y, WORD keys) {
    standin::wheelTurned(window, delta, sideways, x, y, keys);
}

void dropFiles(HWND window, const std::vector<std::string>& names) { standin::filesDropped(window, names); }

std::string windowTitle(HWND window) {
    auto it = headless::state().windows.find(window);
    // The record outlives its window with the title still in it, so IsWindow decides whether there
    // is a title to report.
    return it == headless::state().windows.end() || !IsWindow(window) ? std::string() : it->second.title;
}

void recordFileCalls(bool on) {
    standin::fileTestState().recording = on;
    standin::fileTestState().calls.clear();
}

const std::vector<std::string>& fileCalls() { return standin::fileTestState().calls; }

void failReplaceFile(DWORD error) { standin::fileTestState().replaceError = error; }

void failMoveFile(bool on) { standin::fileTestState().movesFail = on; }

void resetWindows() {
    standin::resetWindowManager();
    headless::state().windows.clear();
    // The clock, keys, joystick, recorded boxes and texts, box answer and window refusal are not
    // reset here; a test that changed them must restore them itself.
    headless::state().mouseButtons = 0;
}

}  // namespace test
}  // namespace standin
