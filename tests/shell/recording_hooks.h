// Hooks for the shell tests: every call is recorded with what the engine looked like at that
// moment, and each test scripts what the hooks do (make the engine, post messages, end the run).
#pragma once

#include "shell/engine_hooks.h"
#include "shell/game_engine.h"

#include <functional>
#include <string>
#include <vector>

inline constexpr const char* TestWindowClass = "VellmarkShellTest";
inline constexpr const char* TestWindowTitle = "Shell test";
inline constexpr int TestClientWidth = 320;
inline constexpr int TestClientHeight = 200;

struct HookCall {
    std::string name;
    HWND window = nullptr;  // the hook's window argument
    int x = 0;
    int y = 0;
    bool left = false;
    JoystickState joystick = 0;
    int key = 0;  // OnKeyDown: the virtual key, the repeat count, Ctrl and Shift
    int repeat = 0;
    bool ctrl = false;
    bool shift = false;
    HDC dc = nullptr;
    DWORD tick = 0;  // GetTickCount when the hook ran
    bool engineExists = false;
    HWND engineWindow = nullptr;  // the current engine's windowHandle() when the hook ran
    bool engineSleeping = false;
    std::u16string commandLine;  // what OnAppCommandLine was given
    int wheel = 0;               // OnMouseWheel: the delta
    std::u16string path;         // OnAppOpenPath: the path dropped
    std::vector<std::u16string> otherPaths;  // OnAppOpenPath: the names dropped with it
};

struct HookScript {
    bool commandLineAnswered = false;  // OnAppAnswerCommandLine returns true
    bool commandLineAccepted = true;   // OnAppCommandLine returns true
    bool createSucceeds = true;       // OnAppCreate makes an engine and returns true
    int framesPerSecond = 40;
    bool deleteEngineOnEnd = true;  // OnAppEnd destroys the engine, as the editor does
    bool closeAllowed = true;       // what OnAppClose answers
    bool endSessionAllowed = true;  // what OnAppQueryEndSession answers
    // Called by OnAppCycle with the 1-based number of the frame.
    std::function<void(int frame)> onFrame;
    std::function<void(HWND window)> onStart;
    std::function<void(int x, int y)> onMouseMove;
};

extern HookScript hookScript;
extern std::vector<HookCall> hookCalls;
extern GameEngine* testEngine;
extern int framesRun;

// Clears the record and the script; a frame limit posts WM_QUIT (code 99) so no run hangs.
void ResetHooks();
std::vector<std::string> HookNames();
int CountCalls(const std::string& name);
// Index of the first call with this name at or after `from`, or -1.
int FindCall(const std::string& name, size_t from = 0);
