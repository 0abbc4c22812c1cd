// The stand-in's headless backend, for tests: windows live in memory, the clock is virtual,
// keys, mouse and joystick are set by the test hooks (platform/standin_test.h, implemented in
// backend_headless_hooks.cpp), every message box and every drawn text is recorded, boxes are
// answered as the test chose, and each presented frame is kept for reading back.
#include "backend_headless_state.h"

#include <algorithm>

namespace standin {

headless::State& headless::state() {
    static State instance;
    return instance;
}

namespace backend {

bool createWindow(HWND window, const char* title, int clientWidth, int clientHeight, HINSTANCE, int iconId,
                  int smallIconId) {
    if (headless::state().refuseWindows) return false;
    headless::WindowRecord& record = headless::state().windows[window];
    record = headless::WindowRecord{};
    record.title = title != nullptr ? title : "";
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
    auto it = headless::state().windows.find(window);
    if (it == headless::state().windows.end()) {
        return;
    }
    it->second.shown = false;
    std::vector<uint32_t>().swap(it->second.pixels);
    it->second.icon = IconImage{};
}

void setTitle(HWND window, const char* utf8Title) {
    auto it = headless::state().windows.find(window);
    if (it != headless::state().windows.end()) {
        it->second.title = utf8Title != nullptr ? utf8Title : "";
    }
}

void showWindow(HWND window, int command) {
    auto it = headless::state().windows.find(window);
    if (it != headless::state().windows.end()) {
        it->second.shown = command != SW_HIDE;
    }
}

// Keeps the presented frame as a display would: a frame of the same size takes only the changed
// rectangle, a new size the whole surface.
void present(HWND window, const Surface& surface, const RECT& changed) {
    auto it = headless::state().windows.find(window);
    if (it == headless::state().windows.end()) {
        return;
    }
    headless::WindowRecord& record = it->second;
    ++record.presents;
    RECT box{std::max<LONG>(changed.left, 0), std::max<LONG>(changed.top, 0),
             std::min<LONG>(changed.right, surface.width), std::min<LONG>(changed.bottom, surface.height)};
    if (record.width != surface.width || record.height != surface.height ||
        record.pixels.size() != static_cast<size_t>(surface.width) * surface.height) {
        record.width = surface.width;
        record.height = surface.height;
        record.pixels.resize(static_cast<size_t>(surface.width) * surface.height);
        box = RECT{0, 0, surface.width, surface.height};
    }
    for (LONG y = box.top; y < box.bottom; ++y) {
        const uint32_t* row = surface.pixels + static_cast<size_t>(y) * surface.pitch;
        std::copy(row + box.left, row + box.right,
                  record.pixels.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(y) * surface.width + box.left));
    }
}

void pumpEvents() {}

// Nothing arrives by itself here: a finite wait lets the virtual clock run on by its length.
bool waitForEvents(DWORD timeoutMs) {
    if (timeoutMs != INFINITE) {
        headless::state().ticks += timeoutMs;
    }
    return false;
}

DWORD tickCount() { return headless::state().ticks; }

void sleep(DWORD milliseconds) { headless::state().ticks += milliseconds; }

SHORT asyncKeyState(int virtualKey) {
    headless::State& h = headless::state();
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
    headless::State& h = headless::state();
    auto window = h.windows.find(owner);
    h.boxes.push_back({owner, utf8Text != nullptr ? utf8Text : "", utf8Caption != nullptr ? utf8Caption : "", type,
                       h.texts.size(), window != h.windows.end() ? window->second.presents : 0});
    return h.answer;
}

void captureMouse(bool) {}

void textDrawn(HDC dc, const std::string& utf8Text, const RECT& rect, COLORREF colour, int backgroundMode,
               UINT format) {
    headless::State& h = headless::state();
    if (h.recordTexts) h.texts.push_back({dc, utf8Text, rect, colour, backgroundMode, format});
}

UINT joystickCount() { return headless::state().joystickDrivers; }

MMRESULT joystickPosition(UINT id, JOYINFO* info) {
    headless::State& h = headless::state();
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
    headless::State& h = headless::state();
    if (id >= h.joystickDrivers || id != JOYSTICKID1 || !h.joystick.attached || h.joystick.capabilitiesFail) {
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

int screenWidth() { return 1280; }

int screenHeight() { return 1024; }

}  // namespace backend

}  // namespace standin
