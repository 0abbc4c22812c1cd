// The entry function end to end: window creation, activation, frames, mouse messages, close
// and the exit codes, driven from inside the hooks so every run ends.
#include "tests/shell/recording_hooks.h"
#include "tests/support/window_creation_blocker.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Runs WinMain in the test process with real windows and the thread's real message queue. The
// hooks steer it from inside: callbacks post window messages during a frame, and after the run the
// tests read the exit code and the order of hookCalls. A full run goes from command line to
// create, start, activation and frames, and ends with OnAppEnd; tests that make a step fail check
// which later hooks still run. Window class and queue outlive a run, so the fixture clears both
// between tests.
std::u16string ProcessCommandLine() {
    std::u16string line;
    for (const WCHAR* at = GetCommandLineW(); *at != 0; ++at) line.push_back(static_cast<char16_t>(*at));
    return line;
}

class WinMainRun : public ::testing::Test {
protected:
    void SetUp() override { ResetHooks(); }

    void TearDown() override {
        ResetHooks();
        // A class stays registered until it is unregistered or the process ends, so without this
        // the next run could not register the same name. If none was registered, the call just
        // fails.
        UnregisterClassA(TestWindowClass, instance);
        MSG message;
        // Drains what the run left behind; a leftover WM_QUIT would end the next test's loop
        // early.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
    }

    int run() { return WinMain(instance, nullptr, commandLine, SW_SHOWNORMAL); }

    // The window the run made, as OnAppStart saw it.
    HWND startWindow() const {
        const int start = FindCall("Start");
        return start < 0 ? nullptr : hookCalls[static_cast<size_t>(start)].window;
    }

    HINSTANCE instance = GetModuleHandleA(nullptr);
    char commandLine[1] = {};
};

TEST_F(WinMainRun, RunsFramesUntilTheWindowIsClosedAndReturnsZero) {
    hookScript.onFrame = [](int frame) {
        // The close is posted, not sent, so it is handled after frame 5 returns and before a sixth
        // can start.
        if (frame == 5) PostMessageA(GameEngine::currentEngine()->windowHandle(), WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(run(), 0);

    ASSERT_GE(hookCalls.size(), 3u);
    EXPECT_EQ(hookCalls[0].name, "CommandLine");
    EXPECT_EQ(hookCalls[0].commandLine, ProcessCommandLine()) << "the process's own wide command line";
    EXPECT_EQ(hookCalls[1].name, "Create");
    EXPECT_FALSE(hookCalls[1].engineExists);
    EXPECT_EQ(hookCalls[2].name, "Start");
    ASSERT_NE(hookCalls[2].window, nullptr);
    EXPECT_EQ(hookCalls[2].engineWindow, hookCalls[2].window) << "the engine knows its window in OnAppStart";
    EXPECT_TRUE(hookCalls[2].engineSleeping);

    const int activate = FindCall("Activate");
    const int firstKeys = FindCall("Keys");
    ASSERT_GE(activate, 0);
    ASSERT_GE(firstKeys, 0);
    EXPECT_LT(activate, firstKeys) << "no frame before the first activation";
    EXPECT_EQ(hookCalls[static_cast<size_t>(activate)].window, startWindow());
    EXPECT_GE(FindCall("Paint"), 0);

    // Each frame: OnKeys, the joystick poll (no device: 0), OnAppCycle, with frame starts at
    // least the delay of 40 frames per second plus one tick apart.
    EXPECT_EQ(framesRun, 5);
    std::vector<DWORD> frameStarts;
    for (size_t i = static_cast<size_t>(firstKeys); i < hookCalls.size(); ++i) {
        if (hookCalls[i].name != "Keys") continue;
        frameStarts.push_back(hookCalls[i].tick);
        // Keeps the two reads below in range if a frame was cut short.
        ASSERT_LT(i + 2, hookCalls.size());
        EXPECT_EQ(hookCalls[i + 1].name, "Joystick");
        EXPECT_EQ(hookCalls[i + 1].joystick, 0);
        EXPECT_EQ(hookCalls[i + 2].name, "Cycle");
    }
    ASSERT_EQ(frameStarts.size(), 5u);
    // At 40 frames per second the delay is 25 ms, plus one tick. The real clock can add to this,
    // so 26 is a lower bound.
    for (size_t i = 1; i < frameStarts.size(); ++i) EXPECT_GE(frameStarts[i] - frameStarts[i - 1], 26u);
    EXPECT_EQ(hookCalls.back().name, "End");
    EXPECT_EQ(CountCalls("End"), 1);
    EXPECT_EQ(testEngine, nullptr);
    EXPECT_EQ(GameEngine::currentEngine(), nullptr);
}

TEST_F(WinMainRun, FailedCreateEndsTheApplicationAndReturnsOne) {
    hookScript.createSucceeds = false;
    EXPECT_EQ(run(), 1);
    // OnAppEnd runs after a failed create too, but OnAppStart does not.
    EXPECT_EQ(HookNames(), (std::vector<std::string>{"CommandLine", "Create", "End"}));
    EXPECT_EQ(FindWindowA(TestWindowClass, nullptr), nullptr);
}

TEST_F(WinMainRun, RefusedCommandLineReturnsOneBeforeAnythingIsCreated) {
    hookScript.commandLineAccepted = false;
    EXPECT_EQ(run(), 1);
    // Unlike a failed create, a refusal does not lead to OnAppEnd.
    EXPECT_EQ(HookNames(), std::vector<std::string>{"CommandLine"});
    EXPECT_EQ(GameEngine::currentEngine(), nullptr);
    EXPECT_EQ(FindWindowA(TestWindowClass, nullptr), nullptr);
}

TEST_F(WinMainRun, CommandLineAnsweredOnTheConsoleReturnsZeroBeforeAnythingElse) {
    hookScript.commandLineAnswered = true;
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(HookNames().empty());
    EXPECT_EQ(GameEngine::currentEngine(), nullptr);
    EXPECT_EQ(FindWindowA(TestWindowClass, nullptr), nullptr);
}

TEST_F(WinMainRun, ClassThatCannotBeRegisteredEndsTheApplicationAndReturnsOne) {
    WNDCLASSEXA taken = {};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = DefWindowProcA;
    taken.hInstance = instance;
    taken.lpszClassName = TestWindowClass;
    // The name is now taken in this module, so the run's own registration fails after OnAppCreate
    // has made the engine. TearDown unregisters this class.
    ASSERT_NE(RegisterClassExA(&taken), 0);

    EXPECT_EQ(run(), 1);
    EXPECT_EQ(HookNames(), (std::vector<std::string>{"CommandLine", "Create", "End"}));
    EXPECT_EQ(testEngine, nullptr) << "the engine is released";
    EXPECT_EQ(FindWindowA(TestWindowClass, nullptr), nullptr);
}

TEST_F(WinMainRun, WindowThatCannotBeCreatedReturnsOneWithoutStart) {
    // Created before the run and kept to the end of the test, so it covers the whole run.
    support::WindowCreationBlocker blocker;
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(HookNames(), (std::vector<std::string>{"CommandLine", "Create", "End"}));
    EXPECT_EQ(FindWindowA(TestWindowClass, nullptr), nullptr);
}

TEST_F(WinMainRun, QueuedMouseMessagesAndPaintAreHandledBeforeTheNextFrame) {
    hookScript.onFrame = [](int frame) {
        HWND window = GameEngine::currentEngine()->windowHandle();
        if (frame == 1) {
            // Coordinates are signed 16-bit halves, negative for points left of or above the
            // client area: 65535 arrives as -1 and 40000 as 40000 - 65536 = -25536.
            PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(65535, 40000));
            PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 20));
            // The expected list has no entry for this: the middle button must not reach a hook.
            PostMessageA(window, WM_MBUTTONDOWN, 0, MAKELPARAM(11, 21));
            PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(12, 22));
            PostMessageA(window, WM_KEYDOWN, VK_LEFT, 0);
            PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(13, 23));
            PostMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(14, 24));
            // Windows hands out WM_PAINT only once no posted messages are waiting, so Paint comes
            // last whatever the position of this call.
            InvalidateRect(window, nullptr, FALSE);
        }
        if (frame == 2) PostMessageA(window, WM_CLOSE, 0, 0);
    };
    EXPECT_EQ(run(), 0);

    const int firstCycle = FindCall("Cycle");
    // If no Cycle was found, -1 becomes a huge start index and this search gives -1 too; the
    // asserts then stop the test before the iterators are used.
    const int secondKeys = FindCall("Keys", static_cast<size_t>(firstCycle));
    ASSERT_GE(firstCycle, 0);
    ASSERT_GE(secondKeys, 0);
    std::vector<HookCall> between(hookCalls.begin() + firstCycle + 1, hookCalls.begin() + secondKeys);
    struct Expected {
        const char* name;
        int x, y;
        bool left;
    };
    // Fields a hook does not set keep their defaults, hence 0, 0 and false for KeyDown and Paint.
    const Expected expected[] = {
        {"MouseMove", -1, 40000 - 65536, false},
        {"MouseDown", 10, 20, true},
        {"MouseUp", 12, 22, true},
        {"KeyDown", 0, 0, false},
        {"MouseDown", 13, 23, false},
        {"MouseUp", 14, 24, false},
        {"Paint", 0, 0, false},
    };
    ASSERT_EQ(between.size(), std::size(expected));
    for (size_t i = 0; i < between.size(); ++i) {
        EXPECT_EQ(between[i].name, expected[i].name) << i;
        EXPECT_EQ(between[i].x, expected[i].x) << i;
        EXPECT_EQ(between[i].y, expected[i].y) << i;
        EXPECT_EQ(between[i].left, expected[i].left) << i;
    }
    EXPECT_NE(between.back().dc, nullptr);
}

TEST_F(WinMainRun, DeactivationPutsTheEngineToSleepAndAMinimisedActivationWakesIt) {
    hookScript.onFrame = [](int frame) {
        HWND window = GameEngine::currentEngine()->windowHandle();
        if (frame == 1) {
            PostMessageA(window, WM_ACTIVATE, WA_INACTIVE, 0);
            // Handled after the deactivation, this move gives the script a hook that still runs
            // while the engine sleeps, when no frame would.
            PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
        }
        if (frame == 2) PostMessageA(window, WM_CLOSE, 0, 0);
    };
    hookScript.onMouseMove = [](int x, int) {
        HWND window = GameEngine::currentEngine()->windowHandle();
        if (x == 1) {
            // The low word says inactive and the high word minimised, making 0x10000. The engine
            // must wake on this, although the low word alone would mean a deactivation.
            PostMessageA(window, WM_ACTIVATE, static_cast<WPARAM>(MAKELPARAM(WA_INACTIVE, 1)), 0);
            // A second move checks the result: if the activation did not wake the engine, the
            // branch below closes the window instead of letting the loop wait forever.
            PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        } else if (GameEngine::currentEngine()->isSleeping()) {
            // Still asleep: nothing would wake the loop, so end the run here.
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
    };
    EXPECT_EQ(run(), 0);

    const int deactivate = FindCall("Deactivate");
    ASSERT_GE(deactivate, 0);
    ASSERT_LT(static_cast<size_t>(deactivate) + 2, hookCalls.size());
    const HookCall& move = hookCalls[static_cast<size_t>(deactivate) + 1];
    EXPECT_EQ(move.name, "MouseMove");
    // Record reads the state on entry, before the script posts the activation.
    EXPECT_TRUE(move.engineSleeping) << "asleep after a deactivation";
    EXPECT_EQ(hookCalls[static_cast<size_t>(deactivate) + 2].name, "Activate");
    EXPECT_EQ(framesRun, 2) << "the minimised activation woke the engine";
}

}  // namespace
