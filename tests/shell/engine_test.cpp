// The engine object: its settings, the current engine, window creation and the message table,
// through the window procedure of a real window.
#include "tests/shell/recording_hooks.h"
#include "tests/support/held_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds GameEngine objects, some with a real window, and compares their state and the calls they
// cause with what each test expects. The recording hooks leave those calls in the shared
// hookCalls. The window fixture makes testEngine and its window, and its send helper empties the
// record, passes one message to the window procedure and returns just the calls that message
// caused. Tests that call the window API directly clear the record themselves first, except the
// creation test, which reads the calls left by SetUp.
class Engine : public ::testing::Test {
protected:
    void SetUp() override { ResetHooks(); }
    void TearDown() override { ResetHooks(); }
    HINSTANCE instance = GetModuleHandleA(nullptr);
};

TEST_F(Engine, ConstructionCopiesTheSettingsAndMakesTheCurrentEngine) {
    // The two icon numbers differ, and so do width and height, so a swapped pair of arguments
    // would show.
    GameEngine engine(instance, "ClassName", "Title text", 1000, 1001, 950, 705);
    EXPECT_EQ(GameEngine::currentEngine(), &engine);
    EXPECT_EQ(engine.instanceHandle(), instance);
    EXPECT_STREQ(engine.windowClassName(), "ClassName");
    EXPECT_STREQ(engine.windowTitle(), "Title text");
    EXPECT_EQ(engine.iconResource(), 1000);
    EXPECT_EQ(engine.smallIconResource(), 1001);
    EXPECT_EQ(engine.clientWidth(), 950);
    EXPECT_EQ(engine.clientHeight(), 705);
    // 50 ms is the delay before any rate is set; the frame rate test relies on it for refused
    // rates.
    EXPECT_EQ(engine.frameDelayMs(), 50);
    EXPECT_TRUE(engine.isSleeping());
    EXPECT_EQ(engine.windowHandle(), nullptr);
    EXPECT_EQ(engine.joystickDevice(), 0u);
}

TEST_F(Engine, TextsAreCutAfter31CharactersAndEmptyOnesLeaveTheFieldEmpty) {
    // The boundary from both sides: 31 characters must survive whole, and of the longer text just
    // the 31 b's may remain.
    const std::string exact(31, 'a');
    const std::string longer = std::string(31, 'b') + "overflow beyond the field";
    GameEngine kept(instance, exact.c_str(), longer.c_str(), 1, 2, 3, 4);
    EXPECT_EQ(std::string(kept.windowClassName()), exact);
    EXPECT_EQ(std::string(kept.windowTitle()), std::string(31, 'b'));

    // A null title must read back as an empty string, not as a null pointer.
    GameEngine empty(instance, "", nullptr, 1, 2, 3, 4);
    EXPECT_STREQ(empty.windowClassName(), "");
    EXPECT_STREQ(empty.windowTitle(), "");
}

// Deleting an engine that is no longer current must not clear the current one. Here the second
// replaced the first, so deleting the first changes nothing, and just the second's end leaves
// null.
TEST_F(Engine, DestroyingTheCurrentEngineLeavesNoCurrentEngine) {
    auto* first = new GameEngine(instance, "A", "A", 1, 2, 3, 4);
    auto* second = new GameEngine(instance, "B", "B", 1, 2, 3, 4);
    EXPECT_EQ(GameEngine::currentEngine(), second);
    delete first;
    EXPECT_EQ(GameEngine::currentEngine(), second);
    delete second;
    EXPECT_EQ(GameEngine::currentEngine(), nullptr);
}

TEST_F(Engine, FramesPerSecondSetTheDelayAndNonPositiveRatesAreRefused) {
    struct Case {
        int fps;
        int delay;
    };
    // The delay is 1000 / fps in whole milliseconds, rounded down: 3 gives 333, 60 gives 16, and
    // 2000 gives 0, which is accepted. Rates of 0 and -4 leave the delay at 50.
    for (const Case& c : {Case{40, 25}, Case{1, 1000}, Case{3, 333}, Case{60, 16}, Case{1000, 1}, Case{2000, 0},
                          Case{0, 50}, Case{-4, 50}}) {
        // A new engine for each case, so a refused rate shows the initial delay and not the one
        // the case before it set.
        GameEngine engine(instance, "A", "A", 1, 2, 3, 4);
        engine.setFramesPerSecond(c.fps);
        EXPECT_EQ(engine.frameDelayMs(), c.delay) << c.fps << " fps";
    }
}

// An engine with its window made by createWindow, as the entry function makes it.
class EngineWindow : public Engine {
protected:
    // The base SetUp must come first, because it deletes whatever testEngine holds. The engine has
    // to be stored in testEngine, since OnAppEnd deletes it through that pointer when the window
    // is destroyed. The hooks of creation have already run when the test body begins, so hookCalls
    // is not empty then.
    void SetUp() override {
        Engine::SetUp();
        testEngine =
            new GameEngine(instance, TestWindowClass, TestWindowTitle, 1, 2, TestClientWidth, TestClientHeight);
        created = testEngine->createWindow(SW_SHOWNORMAL);
        window = testEngine->windowHandle();
    }

    // The order matters. Destroying the window runs the End hook and posts WM_QUIT, so the queue
    // is emptied after it, or the quit would reach a later test. The class can be unregistered
    // once no window uses it, and the next test needs its name again. The base TearDown then
    // deletes an engine that is still there, for example when no window was made.
    void TearDown() override {
        if (window != nullptr && IsWindow(window)) DestroyWindow(window);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
        UnregisterClassA(TestWindowClass, instance);
        Engine::TearDown();
    }

    // Sends a message through the window procedure and returns the calls it caused.
    std::vector<HookCall> send(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result = nullptr) {
        // SendMessageA runs the window procedure before it returns, so after this clearing the
        // record holds what the message caused and nothing from before it.
        hookCalls.clear();
        const LRESULT answer = SendMessageA(window, message, wParam, lParam);
        if (result != nullptr) *result = answer;
        return hookCalls;
    }

    bool created = false;
    // Kept apart from the engine, because tests still ask about this handle after the engine is
    // deleted.
    HWND window = nullptr;
};

TEST_F(EngineWindow, CreationRunsStartWithTheWindowKnownThenShowsActivatesAndPaints) {
    ASSERT_TRUE(created);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(FindWindowA(TestWindowClass, TestWindowTitle), window);

    const int start = FindCall("Start");
    ASSERT_EQ(start, 0);
    EXPECT_EQ(hookCalls[0].window, window);
    // The handle in the engine at the time of the hook: createWindow must store it before Start
    // runs, not after it returns.
    EXPECT_EQ(hookCalls[0].engineWindow, window);
    const int activate = FindCall("Activate");
    const int paint = FindCall("Paint");
    // Activate and Paint must both follow Start; their order between themselves is left open.
    ASSERT_GT(activate, start);
    ASSERT_GT(paint, start);
    EXPECT_NE(hookCalls[static_cast<size_t>(paint)].dc, nullptr);
    EXPECT_FALSE(testEngine->isSleeping());

    RECT client = {};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, TestClientWidth);
    EXPECT_EQ(client.bottom - client.top, TestClientHeight);

    RECT outer = {};
    ASSERT_TRUE(GetWindowRect(window, &outer));
    // The client area must keep its exact size, so the window is larger by a frame on both sides
    // and one caption. With a frame 3 wide, for example, 320 becomes 326.
    const int outerWidth = TestClientWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int outerHeight = TestClientHeight + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
    EXPECT_EQ(outer.right - outer.left, outerWidth);
    EXPECT_EQ(outer.bottom - outer.top, outerHeight);
    // Centred on the screen with whole-number halves, so an odd remainder is rounded the same way
    // here as in the engine.
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2);
}

TEST_F(EngineWindow, ActivationTestsTheWholeFirstParameter) {
    struct Case {
        WPARAM wParam;
        const char* hook;
        bool sleepingAfter;
    };
    // The cases share one engine and alternate, so every activation starts from a sleeping engine.
    // In the last one the low word is WA_INACTIVE but the high word is 1, which makes the
    // parameter 0x10000: not zero as a whole, so it counts as activation.
    const Case cases[] = {
        {WA_INACTIVE, "Deactivate", true},
        {WA_ACTIVE, "Activate", false},
        {WA_INACTIVE, "Deactivate", true},
        {WA_CLICKACTIVE, "Activate", false},
        {WA_INACTIVE, "Deactivate", true},
        {static_cast<WPARAM>(MAKELPARAM(WA_INACTIVE, 1)), "Activate", false},  // minimised
    };
    ASSERT_TRUE(created);
    for (const Case& c : cases) {
        LRESULT result = -1;
        const std::vector<HookCall> calls = send(WM_ACTIVATE, c.wParam, 0, &result);
        ASSERT_EQ(calls.size(), 1u) << c.wParam;
        EXPECT_EQ(calls[0].name, c.hook) << c.wParam;
        EXPECT_EQ(calls[0].window, window);
        EXPECT_EQ(testEngine->isSleeping(), c.sleepingAfter) << c.wParam;
        EXPECT_EQ(result, 0);
    }
}

TEST_F(EngineWindow, MouseMessagesReachTheHooksWithButtonAndSignedCoordinates) {
    struct Case {
        UINT message;
        int x;  // as sent, in the low and high words
        int y;
        const char* hook;
        bool left;
        int hookX;  // as the hook gets them: negative left of or above the client area
        int hookY;
    };
    // Each 16-bit word is read as signed: 32767 stays as it is, 32768 becomes -32768, 40000
    // becomes -25536 and 65535 becomes -1. A press dragged out of the window needs this.
    const Case cases[] = {
        {WM_MOUSEMOVE, 5, 7, "MouseMove", false, 5, 7},
        {WM_LBUTTONDOWN, 0, 0, "MouseDown", true, 0, 0},
        {WM_LBUTTONUP, 65535, 65535, "MouseUp", true, -1, -1},
        {WM_RBUTTONDOWN, 40000, 1, "MouseDown", false, 40000 - 65536, 1},
        {WM_RBUTTONUP, 1, 32767, "MouseUp", false, 1, 32767},
        {WM_MOUSEMOVE, 32768, 65534, "MouseMove", false, -32768, -2},
    };
    ASSERT_TRUE(created);
    for (const Case& c : cases) {
        LRESULT result = -1;
        const std::vector<HookCall> calls = send(c.message, 0, MAKELPARAM(c.x, c.y), &result);
        ASSERT_EQ(calls.size(), 1u) << c.message;
        EXPECT_EQ(calls[0].name, c.hook);
        EXPECT_EQ(calls[0].x, c.hookX) << c.message;
        EXPECT_EQ(calls[0].y, c.hookY) << c.message;
        // The move hook is given no button, so there is nothing to compare for it.
        if (calls[0].name != "MouseMove") {
            EXPECT_EQ(calls[0].left, c.left) << c.message;
        }
        EXPECT_EQ(result, 0);
    }
}

TEST_F(EngineWindow, OtherButtonsAndKeyReleasesGoToDefaultHandling) {
    ASSERT_TRUE(created);
    // None of these may cause a hook call. WM_KEYUP carries VK_LEFT here, so a release mistaken
    // for a press would be recorded.
    for (UINT message : {UINT(WM_MBUTTONDOWN), UINT(WM_MBUTTONUP), UINT(WM_KEYUP), UINT(WM_CHAR), UINT(WM_USER + 7)}) {
        EXPECT_TRUE(send(message, VK_LEFT, MAKELPARAM(3, 4)).empty()) << message;
    }
    EXPECT_TRUE(IsWindow(window));
}

TEST_F(EngineWindow, KeyPressesReachTheKeyHookWithRepeatCountCtrlAndShift) {
    ASSERT_TRUE(created);
    struct Case {
        int key, repeat;
        bool ctrl, shift;
    };
    const Case cases[] = {
        {'Z', 1, true, false}, {'Z', 1, true, true}, {'3', 4, false, false}, {VK_ADD, 2, false, true}};
    for (const Case& c : cases) {
        // The key message itself does not carry Ctrl or Shift, so their state has to be set before
        // it is sent.
        support::SetHeldKeys(c.ctrl, c.shift);
        LRESULT result = -1;
        const std::vector<HookCall> calls =
            send(WM_KEYDOWN, static_cast<WPARAM>(c.key), MAKELPARAM(c.repeat, 0x2C), &result);
        // Released before the first ASSERT, which leaves the test when it fails and would
        // otherwise leave the keys held for later tests.
        support::SetHeldKeys(false, false);
        ASSERT_EQ(calls.size(), 1u) << c.key;
        EXPECT_EQ(calls[0].name, "KeyDown");
        EXPECT_EQ(calls[0].key, c.key);
        EXPECT_EQ(calls[0].repeat, c.repeat);
        EXPECT_EQ(calls[0].ctrl, c.ctrl);
        EXPECT_EQ(calls[0].shift, c.shift);
        EXPECT_EQ(result, 0);
    }
}

// The two keys right of P are read by their scan code, whatever the layout calls them: on a
// German layout the first is VK_OEM_1, and VK_OEM_4 is the key right of 0.
TEST_F(EngineWindow, KeysRightOfPReachTheKeyHookByTheirPlace) {
    ASSERT_TRUE(created);
    struct Case {
        const char* what;
        int key;
        WORD scanCode;
        int heard;  // 0: the hook is not called
    };
    // Scan codes 0x1A and 0x1B decide the key, whatever virtual key comes with them. VK_OEM_4 and
    // VK_OEM_6 from another known place, such as 0x0C, are dropped, but with no scan code or a
    // spare one they pass unchanged.
    const Case cases[] = {
        {"US [", VK_OEM_4, 0x1A, VK_OEM_4},
        {"US ]", VK_OEM_6, 0x1B, VK_OEM_6},
        {"German: the key right of P", VK_OEM_1, 0x1A, VK_OEM_4},
        {"German: the next one", VK_OEM_PLUS, 0x1B, VK_OEM_6},
        {"German: VK_OEM_4 right of 0", VK_OEM_4, 0x0C, 0},
        {"German: VK_OEM_6 right of it", VK_OEM_6, 0x0D, 0},
        {"a message without a scan code keeps its key", VK_OEM_4, 0, VK_OEM_4},
        {"Wine, Czech: the key right of P on a spare scan code", VK_OEM_4, 0x69, VK_OEM_4},
        {"a spare scan code keeps VK_OEM_6 too", VK_OEM_6, 0x6A, VK_OEM_6},
        {"and any other key", VK_OEM_1, 0x7F, VK_OEM_1},
        {"Japanese Ro is a key of its own", VK_OEM_4, 0x73, 0},
        {"the last key of the main block by place", VK_OEM_6, 0x58, 0},
        {"an extended key at the same place is another key", VK_UP, 0x11A, VK_UP},
    };
    for (const Case& c : cases) {
        // The scan code sits in bits 16 to 23 and the extended flag in bit 24. So 0x11A arrives as
        // scan code 0x1A with the flag set, and must not be taken for the key right of P. The 1 is
        // the repeat count.
        const std::vector<HookCall> calls =
            send(WM_KEYDOWN, static_cast<WPARAM>(c.key), static_cast<LPARAM>((DWORD{c.scanCode} << 16) | 1));
        if (c.heard == 0) {
            EXPECT_TRUE(calls.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.what;
        EXPECT_EQ(calls[0].key, c.heard) << c.what;
    }
}

TEST_F(EngineWindow, CloseAsksTheApplicationWhichMayKeepTheWindow) {
    ASSERT_TRUE(created);
    // The refusal is tried first, because the allowed close destroys the window.
    hookScript.closeAllowed = false;
    std::vector<HookCall> calls = send(WM_CLOSE, 0, 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "Close");
    EXPECT_TRUE(IsWindow(window));

    hookScript.closeAllowed = true;
    calls = send(WM_CLOSE, 0, 0);
    // Other hooks may run while the window goes down, so just the first and the last call are
    // fixed.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().name, "Close");
    EXPECT_EQ(calls.back().name, "End");
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(EngineWindow, EndOfTheSessionAsksTheApplicationWhichMayRefuseIt) {
    ASSERT_TRUE(created);
    // The hook's answer comes back as the message result. Asking ends nothing, so the window must
    // remain even after TRUE.
    for (bool allowed : {false, true}) {
        hookScript.endSessionAllowed = allowed;
        LRESULT result = -1;
        const std::vector<HookCall> calls = send(WM_QUERYENDSESSION, 0, 0, &result);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].name, "QueryEndSession");
        EXPECT_EQ(result, allowed ? TRUE : FALSE);
    }
    EXPECT_TRUE(IsWindow(window));
}

// WM_ENDSESSION comes after the question: TRUE, the session ends now, and the program writes
// what must survive and ends with exit code 0; FALSE, the session goes on and so does the window.
TEST_F(EngineWindow, EndOfTheSessionLetsTheApplicationWriteThenEndsTheProgram) {
    ASSERT_TRUE(created);
    LRESULT result = -1;
    std::vector<HookCall> calls = send(WM_ENDSESSION, FALSE, 0, &result);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(IsWindow(window));

    calls = send(WM_ENDSESSION, TRUE, 0, &result);
    EXPECT_EQ(result, 0);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front().name, "EndSession");
    EXPECT_TRUE(calls.front().engineExists) << "written while the program still stands";
    EXPECT_EQ(calls.back().name, "End");
    EXPECT_FALSE(IsWindow(window));
    MSG quit = {};
    // The filter takes just WM_QUIT, whatever else is still waiting in the queue.
    ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u) << "exit code 0";
}

// Windows takes the capture away from a window whose press is under way (a modal box, another
// program): the window hears of it, and the application must end the press there.
TEST_F(EngineWindow, LosingTheMouseCaptureReachesTheApplication) {
    ASSERT_TRUE(created);
    SetCapture(window);
    hookCalls.clear();
    SendMessageA(window, WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr) << "default handling of WM_CANCELMODE gives up the capture";
    EXPECT_EQ(HookNames(), std::vector<std::string>{"CaptureLost"});

    // The capture was given up above, so it has to be taken again before the next check.
    SetCapture(window);
    hookCalls.clear();
    SetCapture(window);
    EXPECT_TRUE(hookCalls.empty()) << "taking the capture again from itself loses nothing";
    ReleaseCapture();
    EXPECT_EQ(HookNames(), std::vector<std::string>{"CaptureLost"});
}

TEST_F(EngineWindow, PaintGivesThePaintDcAndValidatesTheWindow) {
    ASSERT_TRUE(created);
    hookCalls.clear();
    ASSERT_TRUE(InvalidateRect(window, nullptr, FALSE));
    // UpdateWindow sends WM_PAINT at once when part of the window is invalid, so the hook has run
    // by the next line. The second call below finds nothing invalid and must send nothing.
    ASSERT_TRUE(UpdateWindow(window));
    ASSERT_EQ(HookNames(), std::vector<std::string>{"Paint"});
    EXPECT_NE(hookCalls[0].dc, nullptr);

    hookCalls.clear();
    UpdateWindow(window);
    EXPECT_TRUE(hookCalls.empty()) << "the paint ended the update";
}

TEST_F(EngineWindow, DestroyEndsTheApplicationPostsQuitAndLeavesLaterMessagesToDefaultHandling) {
    ASSERT_TRUE(created);
    hookCalls.clear();
    ASSERT_TRUE(DestroyWindow(window));
    EXPECT_EQ(CountCalls("End"), 1);
    // OnAppEnd deleted the engine and cleared this pointer, as the default script asks; the
    // engine's destructor cleared the current one.
    EXPECT_EQ(testEngine, nullptr);
    EXPECT_EQ(GameEngine::currentEngine(), nullptr);
    EXPECT_FALSE(IsWindow(window));

    MSG message = {};
    bool quit = false;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            quit = true;
            EXPECT_EQ(message.wParam, 0u);
        }
    }
    EXPECT_TRUE(quit);

    hookCalls.clear();
    // With no current engine the procedure must not reach for one. Both messages would call a hook
    // if an engine existed.
    EngineWindowProc(nullptr, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EngineWindowProc(nullptr, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(hookCalls.empty());
}

}  // namespace
