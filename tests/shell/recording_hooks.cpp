// The recording hooks of the shell tests.
#include "tests/shell/recording_hooks.h"

// Implements the hooks the engine calls: all but two add an entry to hookCalls, and those that
// return a yes or no take it from hookScript. A test sets the script, runs the engine or sends
// messages, then searches the record by name. OnAppCreate puts an engine in testEngine and
// OnAppEnd normally deletes it. These globals are shared by all tests, so ResetHooks has to run
// between them.
HookScript hookScript;
std::vector<HookCall> hookCalls;
GameEngine* testEngine = nullptr;
int framesRun = 0;

namespace {

// At the script's default of 40 frames per second, 500 frames are about 12.5 seconds.
constexpr int FrameLimit = 500;

// The reference points into hookCalls and holds until the next entry is added, so a hook must fill
// in its fields before it runs a script function that may cause further calls. Without a current
// engine, the engine fields keep their defaults.
HookCall& Record(const char* name) {
    HookCall call;
    call.name = name;
    call.tick = GetTickCount();
    if (GameEngine* engine = GameEngine::currentEngine()) {
        call.engineExists = true;
        call.engineWindow = engine->windowHandle();
        call.engineSleeping = engine->isSleeping();
    }
    hookCalls.push_back(call);
    return hookCalls.back();
}

}  // namespace

// Deletes an engine that OnAppEnd did not; engines a test made in its own variables are not
// touched.
void ResetHooks() {
    hookScript = HookScript{};
    hookCalls.clear();
    framesRun = 0;
    delete testEngine;
    testEngine = nullptr;
}

std::vector<std::string> HookNames() {
    std::vector<std::string> names;
    for (const HookCall& call : hookCalls) names.push_back(call.name);
    return names;
}

int CountCalls(const std::string& name) {
    int count = 0;
    for (const HookCall& call : hookCalls) count += call.name == name ? 1 : 0;
    return count;
}

// To find the next call of the same name, pass the index found plus one; a start past the end
// gives -1.
int FindCall(const std::string& name, size_t from) {
    for (size_t i = from; i < hookCalls.size(); ++i)
        if (hookCalls[i].name == name) return static_cast<int>(i);
    return -1;
}

// Not recorded: the runs that matter here are those it lets go on.
bool OnAppAnswerCommandLine(LPCWSTR) { return hookScript.commandLineAnswered; }

bool OnAppCommandLine(LPCWSTR commandLine) {
    // A null command line is still recorded, with an empty text.
    HookCall& call = Record("CommandLine");
    for (const WCHAR* at = commandLine; at != nullptr && *at != 0; ++at)
        call.commandLine.push_back(static_cast<char16_t>(*at));
    return hookScript.commandLineAccepted;
}

bool OnAppCreate(HINSTANCE instance) {
    // Recorded before the engine is made, and also when the script makes creation fail.
    Record("Create");
    if (!hookScript.createSucceeds) return false;
    testEngine = new GameEngine(instance, TestWindowClass, TestWindowTitle, 1, 2, TestClientWidth, TestClientHeight);
    testEngine->setFramesPerSecond(hookScript.framesPerSecond);
    return true;
}

void OnAppStart(HWND window) {
    Record("Start").window = window;
    if (hookScript.onStart) hookScript.onStart(window);
}

void OnAppEnd() {
    // Recorded before the deletion, so the entry still shows the engine. The pointer is cleared
    // afterwards, or ResetHooks would delete the engine twice.
    Record("End");
    if (hookScript.deleteEngineOnEnd) {
        delete testEngine;
        testEngine = nullptr;
    }
}

void OnAppActivate(HWND window) { Record("Activate").window = window; }

void OnAppDeactivate(HWND window) { Record("Deactivate").window = window; }

void OnAppPaint(HDC dc) { Record("Paint").dc = dc; }

void OnKeys() { Record("Keys"); }

void OnJoystick(JoystickState state) { Record("Joystick").joystick = state; }

void OnAppCycle() {
    Record("Cycle");
    ++framesRun;
    if (hookScript.onFrame) hookScript.onFrame(framesRun);
    // Exit code 99 tells a run stopped by the limit from one that ended by itself with 0. The
    // script's function runs first, even on the last frame.
    if (framesRun >= FrameLimit) PostQuitMessage(99);
}

void OnMouseDown(int x, int y, bool left) {
    HookCall& call = Record("MouseDown");
    call.x = x;
    call.y = y;
    call.left = left;
}

void OnMouseUp(int x, int y, bool left) {
    HookCall& call = Record("MouseUp");
    call.x = x;
    call.y = y;
    call.left = left;
}

void OnMouseMove(int x, int y) {
    HookCall& call = Record("MouseMove");
    call.x = x;
    call.y = y;
    // Last, because the function may cause calls that move the entries and leave the reference
    // above invalid.
    if (hookScript.onMouseMove) hookScript.onMouseMove(x, y);
}

void OnKeyDown(int virtualKey, int repeatCount, bool ctrl, bool shift) {
    HookCall& call = Record("KeyDown");
    call.key = virtualKey;
    call.repeat = repeatCount;
    call.ctrl = ctrl;
    call.shift = shift;
}

bool OnAppClose() {
    Record("Close");
    return hookScript.closeAllowed;
}

bool OnAppQueryEndSession() {
    Record("QueryEndSession");
    return hookScript.endSessionAllowed;
}

void OnAppEndSession() { Record("EndSession"); }

int OnAppExitCode() { return 0; }

void OnMouseCaptureLost() { Record("CaptureLost"); }

void OnMouseWheel(int delta, bool sideways, int x, int y, bool ctrl, bool shift) {
    HookCall& call = Record(sideways ? "SidewaysWheel" : "Wheel");
    call.wheel = delta;
    call.x = x;
    call.y = y;
    call.ctrl = ctrl;
    call.shift = shift;
}

void OnAppOpenPath(LPCWSTR path, const LPCWSTR* others, UINT otherCount) {
    HookCall& call = Record("OpenPath");
    for (const WCHAR* c = path; c && *c; ++c) call.path.push_back(static_cast<char16_t>(*c));
    for (UINT i = 0; i < otherCount; ++i) {
        // Added before the text is read, so a null name still takes its place as an empty string
        // and the indexes match those of the argument.
        call.otherPaths.emplace_back();
        for (const WCHAR* c = others[i]; c && *c; ++c) call.otherPaths.back().push_back(static_cast<char16_t>(*c));
    }
}
