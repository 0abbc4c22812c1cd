// Shared state of the stand-in's headless backend: its windows' last frames, the virtual clock,
// the keys, the joystick, the message boxes and the texts drawn. Private to backend_headless.cpp
// and backend_headless_hooks.cpp.
#pragma once

#include "standin_internal.h"
#include "standin_test.h"

#include <map>
#include <string>
#include <vector>

namespace standin::headless {

struct WindowRecord {
    std::string title;  // what the window's title bar shows, UTF-8
    bool shown = false;
    int presents = 0;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    IconImage icon;
};

struct State {
    DWORD ticks = 0;
    bool keys[256] = {};
    UINT mouseButtons = 0;  // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON
    test::Joystick joystick;
    UINT joystickDrivers = 16;
    std::vector<test::MessageBoxRecord> boxes;
    int answer = IDOK;
    bool recordTexts = false;
    std::vector<test::TextRecord> texts;
    std::map<HWND, WindowRecord> windows;
    bool refuseWindows = false;
};

State& state();

}  // namespace standin::headless
