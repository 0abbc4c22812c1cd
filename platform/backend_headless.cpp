// The stand-in's headless backend, for tests: windows live in memory, the clock is virtual,
// keys, mouse and joystick are set by the test hooks (platform/standin_test.h), every message
// box is recorded and answered, and each presented frame is kept for reading back.
#include "standin_internal.h"
#include "standin_test.h"

#include <algorithm>
#include <map>

namespace standin {
namespace {

struct WindowRecord {
    bool shown = false;
    int presents = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    IconImage icon;
};

struct Headless {
    DWORD ticks = 0;
    bool keys[256] = {};
    UINT mouseButtons = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
    test::Joystick joystick;
    UINT joystickDrivers = 16;
    std::vector<test::MessageBoxRecord> boxes;
    int answer = IDOK;
    std::map<HWND, WindowRecord> windows;
};

Headless& headless() {
    static Headless instance;
    return instance;
}

}  // namespace

namespace backend {

bool createWindow(HWND window, const char*, int clientWidth, int clientHeight, HINSTANCE, int iconId,
                  int smallIconId) {
    WindowRecord& record = headless().windows[window];
    record = WindowRecord{};
    record.width = clientWidth;
    record.height = clientHeight;
    record.pixels.assign(static_cast<size_t>(clientWidth) * clientHeight, 0xFFFFFFu);
    const unsigned char* bytes = nullptr;
    size_t size = 0;
    int id = iconId != 0 ? iconId : smallIconId;
    if (id == 0 || !iconResourceBytes(id, &bytes, &size) || !decodeIcon(bytes, size, 32, &record.icon)) {
        record.icon = IconImage{};
    }
    return true;
}

// A destroyed window keeps its counts but gives its frame and icon back.
void destroyWindow(HWND window) {
    auto it = headless().windows.find(window);
    if (it == headless().windows.end()) {
        return;
    }
    it->second.shown = false;
    std::vector<uint32_t>().swap(it->second.pixels);
    it->second.icon = IconImage{};
}

void showWindow(HWND window, int command) {
    auto it = headless().windows.find(window);
    if (it != headless().windows.end()) {
        it->second.shown = command != SW_HIDE;
    }
}

void present(HWND window, const Surface& surface) {
    auto it = headless().windows.find(window);
    if (it == headless().windows.end()) {
        return;
    }
    WindowRecord& record = it->second;
    ++record.presents;
    record.width = surface.width;
    record.height = surface.height;
    record.pixels.resize(static_cast<size_t>(surface.width) * surface.height);
    for (int y = 0; y < surface.height; ++y) {
        const uint32_t* row = surface.pixels + static_cast<size_t>(y) * surface.pitch;
        std::copy(row, row + surface.width, record.pixels.begin() + static_cast<size_t>(y) * surface.width);
    }
}

void pumpEvents() {}

// Nothing arrives by itself here: a finite wait lets the virtual clock run on by its length.
bool waitForEvents(DWORD timeoutMs) {
    if (timeoutMs != INFINITE) {
        headless().ticks += timeoutMs;
    }
    return false;
}

DWORD tickCount() {
    return headless().ticks;
}

void sleep(DWORD milliseconds) {
    headless().ticks += milliseconds;
}

SHORT asyncKeyState(int virtualKey) {
    Headless& h = headless();
    bool down = false;
    if (virtualKey >= 0 && virtualKey < 256) {
        down = h.keys[virtualKey];
    }
    down = down || (virtualKey == VK_LBUTTON && (h.mouseButtons & MK_LBUTTON)) ||
           (virtualKey == VK_RBUTTON && (h.mouseButtons & MK_RBUTTON)) ||
           (virtualKey == VK_MBUTTON && (h.mouseButtons & MK_MBUTTON));
    return down ? static_cast<SHORT>(0x8000) : 0;
}

int messageBox(HWND owner, const char* utf8Text, const char* utf8Caption, UINT type) {
    headless().boxes.push_back({owner, utf8Text != nullptr ? utf8Text : "", utf8Caption != nullptr ? utf8Caption : "",
                                type});
    return headless().answer;
}

UINT joystickCount() {
    return headless().joystickDrivers;
}

MMRESULT joystickPosition(UINT id, JOYINFO* info) {
    Headless& h = headless();
    if (id >= h.joystickDrivers) {
        return JOYERR_PARMS;
    }
    if (id != JOYSTICKID1 || !h.joystick.attached) {
        return JOYERR_UNPLUGGED;
    }
    *info = JOYINFO{h.joystick.x, h.joystick.y, 0, h.joystick.buttons};
    return JOYERR_NOERROR;
}

MMRESULT joystickCaps(UINT id, JOYCAPSA* caps) {
    Headless& h = headless();
    if (id >= h.joystickDrivers || id != JOYSTICKID1 || !h.joystick.attached) {
        return JOYERR_PARMS;
    }
    *caps = JOYCAPSA{};
    caps->wXmin = h.joystick.xMin;
    caps->wXmax = h.joystick.xMax;
    caps->wYmin = h.joystick.yMin;
    caps->wYmax = h.joystick.yMax;
    caps->wNumButtons = 2;
    caps->wMaxButtons = 2;
    caps->wNumAxes = 2;
    caps->wMaxAxes = 2;
    caps->wPeriodMin = 10;
    caps->wPeriodMax = 1000;
    return JOYERR_NOERROR;
}

int screenWidth() {
    return 1280;
}

int screenHeight() {
    return 1024;
}

}  // namespace backend

namespace test {

int liveGdiObjects() {
    return standin::liveGdiObjects();
}

size_t mappedPixelMemory() {
    return standin::mappedPixelMemory();
}

void setTickCount(DWORD ticks) {
    headless().ticks = ticks;
}

void advanceTicks(DWORD milliseconds) {
    headless().ticks += milliseconds;
}

void setKeyDown(int virtualKey, bool down) {
    if (virtualKey >= 0 && virtualKey < 256) {
        headless().keys[virtualKey] = down;
    }
}

void releaseAllKeys() {
    for (bool& key : headless().keys) {
        key = false;
    }
    headless().mouseButtons = 0;
}

void setJoystick(const Joystick& joystick) {
    headless().joystick = joystick;
}

void setJoystickDriverCount(UINT devices) {
    headless().joystickDrivers = devices;
}

const std::vector<MessageBoxRecord>& messageBoxes() {
    return headless().boxes;
}

void clearMessageBoxes() {
    headless().boxes.clear();
}

void setMessageBoxAnswer(int answer) {
    headless().answer = answer;
}

// The first parameter carries the buttons held after this event, as Windows reports them.
void postMouse(HWND window, UINT message, int x, int y) {
    UINT& buttons = headless().mouseButtons;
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
    PostMessageA(window, message, buttons, MAKELPARAM(x, y));
}

void postClose(HWND window) {
    PostMessageA(window, WM_CLOSE, 0, 0);
}

bool windowShown(HWND window) {
    auto it = headless().windows.find(window);
    return it != headless().windows.end() && it->second.shown;
}

std::vector<uint32_t> windowPixels(HWND window, int* width, int* height) {
    auto it = headless().windows.find(window);
    bool known = it != headless().windows.end() && !it->second.pixels.empty();
    if (width != nullptr) {
        *width = known ? it->second.width : 0;
    }
    if (height != nullptr) {
        *height = known ? it->second.height : 0;
    }
    return known ? it->second.pixels : std::vector<uint32_t>{};
}

int presentCount(HWND window) {
    auto it = headless().windows.find(window);
    return it != headless().windows.end() ? it->second.presents : 0;
}

std::vector<uint32_t> windowIcon(HWND window, int* width, int* height) {
    auto it = headless().windows.find(window);
    const IconImage* icon = it != headless().windows.end() ? &it->second.icon : nullptr;
    if (width != nullptr) {
        *width = icon != nullptr ? icon->width : 0;
    }
    if (height != nullptr) {
        *height = icon != nullptr ? icon->height : 0;
    }
    return icon != nullptr ? icon->argb : std::vector<uint32_t>{};
}

void resetWindows() {
    standin::resetWindowManager();
    headless().windows.clear();
    headless().mouseButtons = 0;
}

}  // namespace test
}  // namespace standin
