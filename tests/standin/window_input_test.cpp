// Input and time in the stand-in's headless backend: the key state, mouse messages and the
// close box as the backend delivers them, waiting on the virtual clock, and the joystick.
#include "platform/standin_test.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace standin;

// What the window procedure received, in order. It is a global because a window procedure is a
// plain function and has no way to the fixture.
std::vector<MSG> heard;

// Passing everything on to DefWindowProcA keeps the default behaviour, which the close box test
// relies on to destroy the window.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Recorded before the default handling, which may call this procedure again: WM_CLOSE must
    // stand ahead of the WM_DESTROY it causes. Time and point are left zero.
    heard.push_back(MSG{window, message, wParam, lParam, 0, {}});
    return DefWindowProcA(window, message, wParam, lParam);
}

// Each test starts with one unshown window, no key down, the clock at 1000 and no joystick. The
// backend's state outlives a test, so it is reset both before and after.
class WindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the registration below, since Windows refuses a class name that is already
        // registered.
        test::resetWindows();
        test::releaseAllKeys();
        // The clock tests count from this value.
        test::setTickCount(1000);
        test::setJoystick({});
        test::setJoystickDriverCount(16);
        heard.clear();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = "VellInput";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        // A bare popup at the screen's origin has no frame, so its client area is the full 100 by
        // 80 and client points equal screen points.
        window = CreateWindowExA(0, "VellInput", "", WS_POPUP, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        // Creating a window already sends messages to its procedure; they are dropped so that
        // tests count only their own.
        heard.clear();
    }

    void TearDown() override {
        test::resetWindows();
        test::releaseAllKeys();
        test::setJoystick({});
    }

    // Empties the queue, handling each message, and returns the messages as they were queued.
    // Messages sent straight to the procedure during the handling appear only in the heard list.
    std::vector<MSG> Drain() {
        std::vector<MSG> taken;
        MSG msg;
        // PeekMessageA also returns true for WM_QUIT, so a quit is taken out like the rest and
        // does not end the loop.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(msg);
            DispatchMessageA(&msg);
        }
        return taken;
    }

    HWND window = nullptr;
};

// A key that is down sets the top bit of the SHORT, which makes it negative; hence the checks look
// at the sign alone.
TEST_F(WindowInput, AsyncKeyStateFollowsTheKeysSetDown) {
    EXPECT_GE(GetAsyncKeyState(VK_LEFT), 0);
    test::setKeyDown(VK_LEFT, true);
    test::setKeyDown(VK_DOWN, true);
    EXPECT_LT(GetAsyncKeyState(VK_LEFT), 0);
    EXPECT_LT(GetAsyncKeyState(VK_DOWN), 0);
    EXPECT_GE(GetAsyncKeyState(VK_RIGHT), 0);
    test::setKeyDown(VK_LEFT, false);
    EXPECT_GE(GetAsyncKeyState(VK_LEFT), 0);
    test::releaseAllKeys();
    EXPECT_GE(GetAsyncKeyState(VK_DOWN), 0);
    // Codes outside the range of virtual keys read as keys that are up.
    EXPECT_GE(GetAsyncKeyState(-1), 0);
    EXPECT_GE(GetAsyncKeyState(4096), 0);
}

// Ctrl+Y typed quickly: all four key messages are queued before the first is handled, and the
// keys are all up again by then. Each message still reads the keys as they were when it came.
TEST_F(WindowInput, KeyStateIsTheOneOfTheKeyMessageBeingHandled) {
    auto key = [&](UINT message, int vk, bool wasDown) {
        // Bits 0 to 15 hold the repeat count, bit 30 says the key was down before, and bit 31
        // marks a release. A release thus has 0xC0000001 in its low 32 bits.
        const LPARAM lParam = 1 | (wasDown ? 1L << 30 : 0) | (message == WM_KEYUP ? 1L << 31 : 0);
        PostMessageA(window, message, static_cast<WPARAM>(vk), lParam);
    };
    key(WM_KEYDOWN, VK_CONTROL, false);
    key(WM_KEYDOWN, 'Y', false);
    key(WM_KEYUP, 'Y', true);
    key(WM_KEYUP, VK_CONTROL, true);
    // Pressed after the four messages were queued and named by none of them, so Shift reads as it
    // is now for each message.
    test::setKeyDown(VK_SHIFT, true);
    std::vector<std::pair<bool, bool>> controlAndShift;
    MSG msg;
    // Nothing is dispatched here: taking a message off the queue is what moves the state
    // GetKeyState reports.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        controlAndShift.emplace_back(GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
    }
    ASSERT_EQ(controlAndShift.size(), 4u);
    EXPECT_EQ(controlAndShift[0], std::make_pair(true, true));   // Ctrl down: Ctrl held from here
    EXPECT_EQ(controlAndShift[1], std::make_pair(true, true));   // Y down, with Ctrl
    EXPECT_EQ(controlAndShift[2], std::make_pair(true, true));   // Y up, still with Ctrl
    EXPECT_EQ(controlAndShift[3], std::make_pair(false, true));  // Ctrl up: as now
    // The queued messages leave the asynchronous state alone; Ctrl was never set down there.
    EXPECT_GE(GetAsyncKeyState(VK_CONTROL), 0);
}

// The calls pass no button flags, so the backend itself must remember the left button from its
// press to its release.
TEST_F(WindowInput, MouseMessagesCarryThePointAndTheButtonsHeld) {
    test::postMouse(window, WM_LBUTTONDOWN, 10, 20);
    test::postMouse(window, WM_MOUSEMOVE, 11, 21);
    test::postMouse(window, WM_LBUTTONUP, 12, 22);
    std::vector<MSG> taken = Drain();
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(taken[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(LOWORD(taken[0].lParam), 10);
    EXPECT_EQ(HIWORD(taken[0].lParam), 20);
    EXPECT_EQ(taken[1].wParam, static_cast<WPARAM>(MK_LBUTTON)) << "moving with the button held";
    EXPECT_EQ(taken[2].wParam, 0u) << "the release no longer holds it";
    EXPECT_EQ(heard.size(), 3u) << "each reached the window procedure";
}

// Outside the client area the mouse reaches a window only while it has captured the mouse,
// with the point in its client coordinates (left of it: negative, in the low word's 16 bits).
TEST_F(WindowInput, OutsideTheClientAreaOnlyACaptureHearsTheMouse) {
    // The client area is 100 wide, so both -5 and 2000 lie outside it.
    test::postMouse(window, WM_MOUSEMOVE, -5, 3);
    test::postMouse(window, WM_LBUTTONUP, 2000, 3);
    EXPECT_TRUE(Drain().empty());

    // SetCapture returns the window that held the capture before, here none.
    EXPECT_EQ(SetCapture(window), nullptr);
    EXPECT_EQ(GetCapture(), window);
    test::postMouse(window, WM_MOUSEMOVE, -5, 3);
    test::postMouse(window, WM_LBUTTONUP, 2000, -7);
    std::vector<MSG> taken = Drain();
    ASSERT_EQ(taken.size(), 2u);
    // LOWORD is unsigned and gives 65531 for -5; the cast to SHORT brings the sign back.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(taken[0].lParam)), -5);
    EXPECT_EQ(static_cast<SHORT>(LOWORD(taken[1].lParam)), 2000);
    EXPECT_EQ(static_cast<SHORT>(HIWORD(taken[1].lParam)), -7);

    EXPECT_TRUE(ReleaseCapture());
    EXPECT_EQ(GetCapture(), nullptr);
    test::postMouse(window, WM_MOUSEMOVE, -5, 3);
    EXPECT_TRUE(Drain().empty());
    SetCapture(window);
    DestroyWindow(window);
    EXPECT_EQ(GetCapture(), nullptr) << "a destroyed window gives the capture up";
    window = nullptr;
}

// The request waits in the queue as a message. Draining hands it to DefWindowProcA, which destroys
// the window, and WM_DESTROY then goes straight to the procedure, so it is looked for in the heard
// list.
TEST_F(WindowInput, TheCloseBoxClosesTheWindowThroughItsQueue) {
    test::postClose(window);
    EXPECT_TRUE(IsWindow(window)) << "nothing happens before the queue is read";
    Drain();
    EXPECT_FALSE(IsWindow(window));
    bool destroyed = false;
    for (const MSG& m : heard) {
        destroyed = destroyed || m.message == WM_DESTROY;
    }
    EXPECT_TRUE(destroyed);
}

// With no handles to wait for, WAIT_OBJECT_0 itself means that input is there. A posted message, a
// quit and a window to paint are tried in turn, with the queue drained in between so that each
// wait ends for its own reason.
TEST_F(WindowInput, WaitingReturnsAtOnceWhenSomethingIsQueued) {
    PostMessageA(window, WM_USER, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(GetTickCount(), 1000u) << "no time passed";
    Drain();
    PostQuitMessage(0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
    Drain();
    ShowWindow(window, SW_SHOW);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0))
        << "a window to paint counts as input";
    EXPECT_EQ(GetTickCount(), 1000u);
}

// The wait takes no real time but moves the clock: 1000 + 25 = 1025. A timeout of 0 only polls,
// then 5 slept and 70 advanced give 1030 and 1100.
TEST_F(WindowInput, WaitingOnAnEmptyQueueLetsTheClockRunOnByTheTimeout) {
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 25, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(GetTickCount(), 1025u);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_EQ(GetTickCount(), 1025u);
    Sleep(5);
    EXPECT_EQ(GetTickCount(), 1030u);
    test::advanceTicks(70);
    EXPECT_EQ(GetTickCount(), 1100u);
}

// 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10.
TEST_F(WindowInput, TheClockWrapsLikeA32BitCounter) {
    test::setTickCount(0xFFFFFFF0u);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0x20, QS_ALLINPUT);
    EXPECT_EQ(GetTickCount(), 0x10u);
}

// On a virtual clock nothing would arrive during an endless wait on an empty queue, so it must
// report failure. GetMessageA has its own error value, -1, as 0 means WM_QUIT.
TEST_F(WindowInput, WaitsThatCouldNeverEndFailInsteadOfHanging) {
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), static_cast<DWORD>(WAIT_FAILED));
    MSG msg;
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), -1);
    HANDLE handle = nullptr;
    // A wait on a null handle fails too, even though its timeout is finite.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &handle, FALSE, 10, QS_ALLINPUT), static_cast<DWORD>(WAIT_FAILED));
}

// The driver count sets which ids are valid, attached or not. With 16, ids 0 to 15 are merely
// unplugged and 16 is a bad parameter; with 0, even the first id is bad.
TEST_F(WindowInput, WithoutAJoystickItsPositionIsUnplugged) {
    EXPECT_EQ(joyGetNumDevs(), 16u);
    JOYINFO info{};
    EXPECT_EQ(joyGetPos(JOYSTICKID1, &info), static_cast<MMRESULT>(JOYERR_UNPLUGGED));
    EXPECT_EQ(joyGetPos(3, &info), static_cast<MMRESULT>(JOYERR_UNPLUGGED));
    EXPECT_EQ(joyGetPos(16, &info), static_cast<MMRESULT>(JOYERR_PARMS));
    JOYCAPSA caps{};
    EXPECT_NE(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(joySetCapture(window, JOYSTICKID1, 0, FALSE), static_cast<MMRESULT>(JOYERR_UNPLUGGED));

    test::setJoystickDriverCount(0);
    EXPECT_EQ(joyGetNumDevs(), 0u);
    EXPECT_EQ(joyGetPos(JOYSTICKID1, &info), static_cast<MMRESULT>(JOYERR_PARMS));
}

// Positions come back raw, not scaled to the range: 120 within 100 to 900 stays 120. The value
// 60000 would turn negative in a signed 16-bit field.
TEST_F(WindowInput, AnAttachedJoystickReportsPositionButtonsAndRanges) {
    test::Joystick stick;
    stick.attached = true;
    stick.xMin = 100;
    stick.xMax = 900;
    stick.yMin = 0;
    stick.yMax = 65535;
    stick.x = 120;
    stick.y = 60000;
    stick.buttons = JOY_BUTTON1 | JOY_BUTTON2;
    test::setJoystick(stick);

    JOYINFO info{};
    ASSERT_EQ(joyGetPos(JOYSTICKID1, &info), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(info.wXpos, 120u);
    EXPECT_EQ(info.wYpos, 60000u);
    EXPECT_EQ(info.wButtons, static_cast<UINT>(JOY_BUTTON1 | JOY_BUTTON2));
    EXPECT_EQ(joyGetPos(1, &info), static_cast<MMRESULT>(JOYERR_UNPLUGGED)) << "only the first one is attached";

    JOYCAPSA caps{};
    ASSERT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(caps.wXmin, 100u);
    EXPECT_EQ(caps.wXmax, 900u);
    EXPECT_EQ(caps.wYmax, 65535u);
    // A structure size even one byte short is refused.
    EXPECT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps - 1), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
    EXPECT_EQ(joyGetPos(JOYSTICKID1, nullptr), static_cast<MMRESULT>(MMSYSERR_INVALPARAM));
    EXPECT_EQ(joySetCapture(window, JOYSTICKID1, 0, FALSE), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(joyReleaseCapture(JOYSTICKID1), static_cast<MMRESULT>(JOYERR_NOERROR));
}

// The wheel as Windows reports it: the delta in the high word of the first parameter with the
// keys held in its low word, the mouse as a point on the screen in the second.
TEST_F(WindowInput, TheWheelArrivesWithItsDeltaKeysAndTheScreenPoint) {
    // The fixture's window has no frame and sits at the origin, where client and screen points are
    // the same and a missing conversion would not show.
    ASSERT_TRUE(DestroyWindow(window));
    window = CreateWindowExA(0, "VellInput", "", WS_POPUPWINDOW | WS_DLGFRAME, 200, 100, 106, 86, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Drops the creation messages of the new window, so the two wheel messages are at index 0 and
    // 1.
    heard.clear();
    test::postWheel(window, -60, false, 10, 20, MK_CONTROL);
    test::postWheel(window, 240, true, 3, 4, 0);
    Drain();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].message, UINT(WM_MOUSEWHEEL));
    EXPECT_EQ(static_cast<SHORT>(HIWORD(heard[0].wParam)), -60);
    EXPECT_EQ(LOWORD(heard[0].wParam), MK_CONTROL);
    // Both halves are read as signed, because screen coordinates can be negative.
    POINT point{static_cast<SHORT>(LOWORD(heard[0].lParam)), static_cast<SHORT>(HIWORD(heard[0].lParam))};
    EXPECT_EQ(point.x, 200 + 3 + 10) << "the client area starts inside the frame";
    // Converts the point in place, so the checks after it see client coordinates.
    ASSERT_TRUE(ScreenToClient(window, &point));
    EXPECT_EQ(point.x, 10);
    EXPECT_EQ(point.y, 20);
    EXPECT_EQ(heard[1].message, UINT(WM_MOUSEHWHEEL));
    EXPECT_EQ(static_cast<SHORT>(HIWORD(heard[1].wParam)), 240);
}

TEST_F(WindowInput, DroppedFilesReachOnlyAWindowThatTakesThem) {
    test::dropFiles(window, {"/tmp/maps/M05.map"});
    Drain();
    EXPECT_TRUE(heard.empty()) << "DragAcceptFiles was not called";
    DragAcceptFiles(window, TRUE);
    // The literal is split after \x8C because the e that follows is a hex digit and would join the
    // escape.
    test::dropFiles(window, {"/tmp/maps/M05.map", "/tmp/mapy/\xC4\x8C"
                                                  "echy"});
    Drain();
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_EQ(heard[0].message, UINT(WM_DROPFILES));
    // The drop handle travels in wParam and stays readable after the message was handled, until
    // DragFinish frees it.
    HDROP drop = reinterpret_cast<HDROP>(heard[0].wParam);
    // Index 0xFFFFFFFF asks for the number of files instead of a name.
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    // Without a buffer the call returns the length needed, not counting the end mark: 10 for the
    // folder part and 5 for the name. It counts UTF-16 units; the same path has 16 bytes in UTF-8.
    EXPECT_EQ(DragQueryFileW(drop, 1, nullptr, 0), 15u);
    // Room for the 15 characters and the terminating zero.
    WCHAR name[16] = {};
    EXPECT_EQ(DragQueryFileW(drop, 1, name, 16), 15u);
    EXPECT_EQ(std::u16string(name), u"/tmp/mapy/\u010Cechy");
    // A buffer of 8 holds 7 characters and the terminating zero, and the result counts what was
    // copied.
    EXPECT_EQ(DragQueryFileW(drop, 0, name, 8), 7u) << "cut to the buffer";
    EXPECT_EQ(std::u16string(name), u"/tmp/ma");
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u) << "gone after DragFinish";
}

}  // namespace
