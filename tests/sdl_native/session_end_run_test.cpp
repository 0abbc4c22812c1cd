// The whole program's run (WinMain, the engine, the main loop) on the SDL backend: a signal that
// ends the session reaches the application's end of the session (where the editor writes its
// recovery copy) and the run ends with exit code 0, also when a message box is open then (the box
// answers first, Cancel or No, and the end comes after it).
#include "platform/standin_test.h"
#include "tests/shell/recording_hooks.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace {

class SessionEndRun : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ResetHooks(); }

    void TearDown() override {
        ResetHooks();
        standin::test::setMessageBoxOpenHook(nullptr);
        // A run that failed may leave its window; the next run makes its class again.
        for (int i = 0; i < 4; ++i) {
            if (HWND left = FindWindowA(TestWindowClass, nullptr)) DestroyWindow(left);
        }
        UnregisterClassA(TestWindowClass, instance);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
    }

    int run() { return WinMain(instance, nullptr, commandLine, SW_SHOWNORMAL); }

    HINSTANCE instance = GetModuleHandleA(nullptr);
    char commandLine[1] = {};
};

TEST_P(SessionEndRun, TheApplicationEndsItsSessionAndTheRunEndsWithZero) {
    hookScript.onFrame = [](int frame) {
        if (frame == 3) std::raise(GetParam());
    };
    EXPECT_EQ(run(), 0) << "99: the signal never ended the run";
    const int end = FindCall("EndSession");
    ASSERT_GE(end, 0);
    EXPECT_TRUE(hookCalls[static_cast<size_t>(end)].engineExists) << "written while the program still stands";
    EXPECT_EQ(CountCalls("EndSession"), 1);
    EXPECT_EQ(hookCalls.back().name, "End");
}

TEST_P(SessionEndRun, ABoxOpenAtTheSignalAnswersFirstThenTheSessionEnds) {
    int answer = 0;
    size_t callsWhenAnswered = 0;
    standin::test::setMessageBoxOpenHook([](HWND, HWND) { std::raise(GetParam()); });
    hookScript.onFrame = [&](int frame) {
        if (frame == 3) {
            answer = MessageBoxA(GameEngine::currentEngine()->windowHandle(), "Ulo\x9Eit zm\xECny?", "Editor",
                                 MB_YESNOCANCEL | MB_ICONWARNING);
            callsWhenAnswered = hookCalls.size();
        }
    };
    EXPECT_EQ(run(), 0) << "99: the signal never ended the run";
    EXPECT_EQ(answer, IDCANCEL);
    const int end = FindCall("EndSession");
    ASSERT_GE(end, 0);
    EXPECT_GE(static_cast<size_t>(end), callsWhenAnswered) << "the session ended inside the box";
    // The box deactivated the window, as on Windows (the editor writes its copy there too).
    const int deactivated = FindCall("Deactivate");
    EXPECT_GE(deactivated, 0);
    EXPECT_LT(static_cast<size_t>(deactivated), callsWhenAnswered);
    EXPECT_EQ(hookCalls.back().name, "End");
}

INSTANTIATE_TEST_SUITE_P(TermHupInt, SessionEndRun, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

}  // namespace
