// The window and message flow the shell relies on, checked through plain Win32 calls so that the
// same assertions hold for the stand-in and for a real Win32: messages inside window creation,
// activation on show, painting on update, destruction on close, and the queue's order.
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The tests drive a window through plain Win32 calls and compare what its procedure heard, in
// order, with what Windows promises. RecordingProc appends the watched messages to a global list
// and then hands most of them to default handling, so closing, painting and activation take their
// normal course. The fixture resets the globals and registers the class before each test;
// afterwards it destroys the windows, empties the thread's queue and unregisters the class, in
// that order. Tests clear the list midway when only later messages count.
struct Heard {
    HWND window;
    UINT message;
    WPARAM wParam;
    bool insideCreate;
};

// A window procedure is a plain function with no fixture at hand, so it shares its record and its
// settings with the tests through these globals.
std::vector<Heard> heard;
bool creating = false;
// What WM_CREATE answers when it is not 0; -1 makes the creation fail.
LRESULT createResult = 0;
void* createParam = nullptr;

// Only these messages are recorded, so the other traffic a window gets does not clutter the list.
bool Watched(UINT message) {
    switch (message) {
    case WM_NCCREATE:
    case WM_CREATE:
    case WM_DESTROY:
    case WM_NCDESTROY:
    case WM_ACTIVATE:
    case WM_PAINT:
    case WM_CLOSE:
    case WM_USER:
    case WM_USER + 1:
        return true;
    default:
        return false;
    }
}

// Recording comes first, so a message is noted even when its handling destroys the window or
// refuses the creation. WM_USER returns twice its wParam, which lets a test tell an answer from
// this procedure from the 0 of default handling.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Watched(message)) {
        heard.push_back({window, message, wParam, creating});
    }
    if (message == WM_CREATE) {
        // lParam points to a CREATESTRUCTA in this message; lpCreateParams is the last argument
        // given to CreateWindowExA.
        createParam = reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams;
        if (createResult != 0) {
            return createResult;
        }
    }
    if (message == WM_USER) {
        return static_cast<LRESULT>(wParam * 2);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowMessages : public ::testing::Test {
protected:
    const char* className = "VellWindowMessagesTest";

    void SetUp() override {
        heard.clear();
        creating = false;
        createResult = 0;
        createParam = nullptr;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // Windows accepts a system colour index plus one in place of a brush handle.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = className;
        ASSERT_NE(RegisterClassExA(&wc), 0);
    }

    void TearDown() override {
        for (HWND window : windows) {
            // The list may hold a null handle from a refused creation, or a window the test has
            // already destroyed; both are skipped.
            if (IsWindow(window)) {
                DestroyWindow(window);
            }
        }
        MSG msg;
        // The queue belongs to the thread, not to the window, so a message or a quit left here
        // would turn up in the next test.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_QUIT) {
                DispatchMessageA(&msg);
            }
        }
        EXPECT_TRUE(UnregisterClassA(className, GetModuleHandleA(nullptr)));
    }

    // The default style lacks WS_VISIBLE, so the window starts hidden and unactivated. The flag is
    // set only around the call, which marks the messages sent before CreateWindowExA returns.
    HWND Create(DWORD style = WS_POPUPWINDOW | WS_DLGFRAME | WS_MINIMIZEBOX, void* param = nullptr) {
        creating = true;
        HWND window = CreateWindowExA(0, className, "Test", style, 20, 20, 300, 200, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), param);
        creating = false;
        windows.push_back(window);
        return window;
    }

    // Positions of the given message in what the window heard, in order.
    static std::vector<size_t> Where(UINT message) {
        std::vector<size_t> at;
        for (size_t i = 0; i < heard.size(); ++i) {
            if (heard[i].message == message) {
                at.push_back(i);
            }
        }
        return at;
    }

    std::vector<HWND> windows;
};

TEST_F(WindowMessages, CreationSendsNcCreateThenCreateBeforeItReturns) {
    int token = 0;
    HWND window = Create(WS_POPUPWINDOW | WS_DLGFRAME | WS_MINIMIZEBOX, &token);
    ASSERT_NE(window, nullptr);
    auto ncCreate = Where(WM_NCCREATE);
    auto create = Where(WM_CREATE);
    ASSERT_EQ(ncCreate.size(), 1u);
    ASSERT_EQ(create.size(), 1u);
    EXPECT_LT(ncCreate[0], create[0]);
    // The flag shows that WM_CREATE was sent from within the call and not queued for later.
    EXPECT_TRUE(heard[create[0]].insideCreate);
    EXPECT_EQ(heard[create[0]].window, window);
    EXPECT_EQ(createParam, &token);
    EXPECT_TRUE(Where(WM_ACTIVATE).empty()) << "a hidden window is not activated";
}

TEST_F(WindowMessages, CreationFailsForAnUnknownClassOrWhenCreateRefuses) {
    EXPECT_EQ(CreateWindowExA(0, "VellNoSuchClass", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr),
              nullptr);
    // With -1 from WM_CREATE, CreateWindowExA destroys the half-made window and returns null, yet
    // the procedure still hears one WM_NCDESTROY.
    createResult = -1;
    EXPECT_EQ(Create(), nullptr);
    EXPECT_EQ(Where(WM_CREATE).size(), 1u);
    EXPECT_EQ(Where(WM_NCDESTROY).size(), 1u);
}

TEST_F(WindowMessages, ClassNamesAreUniqueAndStayWhileWindowsUseThem) {
    WNDCLASSEXA again{};
    again.cbSize = sizeof again;
    again.lpfnWndProc = RecordingProc;
    again.hInstance = GetModuleHandleA(nullptr);
    again.lpszClassName = "VELLWINDOWMESSAGESTEST";
    EXPECT_EQ(RegisterClassExA(&again), 0) << "class names do not depend on case";

    HWND window = Create();
    ASSERT_NE(window, nullptr);
    // Refused while the window exists, so the class is still there for TearDown to unregister once
    // the window is gone.
    EXPECT_FALSE(UnregisterClassA(className, GetModuleHandleA(nullptr)));
    EXPECT_TRUE(DestroyWindow(window));
}

TEST_F(WindowMessages, ShowingActivatesAndUpdatePaintsAtOnceOnlyWhenInvalid) {
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    UpdateWindow(window);
    EXPECT_TRUE(Where(WM_PAINT).empty()) << "a hidden window has nothing to paint";

    // ShowWindow returns whether the window was visible before, not whether the call succeeded.
    EXPECT_FALSE(ShowWindow(window, SW_SHOWDEFAULT)) << "it was hidden before";
    auto activations = Where(WM_ACTIVATE);
    ASSERT_EQ(activations.size(), 1u);
    EXPECT_EQ(LOWORD(heard[activations[0]].wParam), WA_ACTIVE);
    EXPECT_EQ(GetActiveWindow(), window);

    heard.clear();
    UpdateWindow(window);
    EXPECT_EQ(Where(WM_PAINT).size(), 1u);
    UpdateWindow(window);
    EXPECT_EQ(Where(WM_PAINT).size(), 1u) << "the first paint validated the window";

    // Invalidating even a small part makes the next update paint again, so the count goes from 1
    // to 2.
    RECT part{10, 10, 20, 20};
    InvalidateRect(window, &part, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(Where(WM_PAINT).size(), 2u);
}

TEST_F(WindowMessages, ClosingThroughDefaultHandlingDestroysTheWindow) {
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    // Drops the activation caused by showing, so that the one WM_ACTIVATE found below is the
    // deactivation.
    heard.clear();

    // Default handling of WM_CLOSE calls DestroyWindow, and sending is synchronous, so the window
    // is gone when this returns.
    EXPECT_EQ(SendMessageA(window, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(window));
    auto deactivated = Where(WM_ACTIVATE);
    auto destroy = Where(WM_DESTROY);
    auto ncDestroy = Where(WM_NCDESTROY);
    ASSERT_EQ(destroy.size(), 1u);
    ASSERT_EQ(ncDestroy.size(), 1u);
    EXPECT_LT(destroy[0], ncDestroy[0]);
    ASSERT_EQ(deactivated.size(), 1u);
    EXPECT_EQ(LOWORD(heard[deactivated[0]].wParam), WA_INACTIVE);
    EXPECT_LT(deactivated[0], destroy[0]);
    EXPECT_NE(GetActiveWindow(), window);

    EXPECT_FALSE(PostMessageA(window, WM_USER, 0, 0)) << "a destroyed window takes no messages";
    // The procedure would have answered 2 for a wParam of 1; the 0 shows that it was not called.
    EXPECT_EQ(SendMessageA(window, WM_USER, 1, 0), 0);
}

TEST_F(WindowMessages, SendCallsTheProcedureAndDispatchDeliversPostedMessages) {
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SendMessageA(window, WM_USER, 21, 0), 42);

    ASSERT_TRUE(PostMessageA(window, WM_USER, 5, 0));
    EXPECT_EQ(Where(WM_USER).size(), 1u) << "posting does not call the procedure";
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, window);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    // DispatchMessageA passes on the procedure's result, here 5 * 2.
    EXPECT_EQ(DispatchMessageA(&msg), 10);
    EXPECT_EQ(Where(WM_USER).size(), 2u);
}

TEST_F(WindowMessages, QuitComesOnceAfterEveryPostedMessage) {
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_USER, 1, 0);
    PostMessageA(window, WM_USER + 1, 2, 0);
    // Quitting sets a mark on the thread and queues nothing; WM_QUIT is handed out once no posted
    // message is left. So the message posted after it still comes first.
    PostQuitMessage(7);
    PostMessageA(nullptr, WM_USER, 3, 0);

    std::vector<std::pair<UINT, WPARAM>> order;
    MSG msg;
    // The loop does not stop at WM_QUIT but runs until the queue is empty, so a second one would
    // show up in the list.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back({msg.message, msg.wParam});
    }
    std::vector<std::pair<UINT, WPARAM>> expected = {{WM_USER, 1}, {WM_USER + 1, 2}, {WM_USER, 3}, {WM_QUIT, 7}};
    EXPECT_EQ(order, expected);
}

TEST_F(WindowMessages, QuitIgnoresFiltersAndStaysUntilRemoved) {
    PostQuitMessage(3);
    MSG msg{};
    // The filter lets through only WM_USER, yet WM_QUIT is returned; PM_NOREMOVE leaves it for the
    // next call.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowMessages, QuitComesBeforeAPendingPaint) {
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    // WM_PAINT is made from the invalid area only when nothing else waits, so the quit overtakes
    // it.
    InvalidateRect(window, nullptr, FALSE);
    PostQuitMessage(0);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(msg.hwnd, window);
}

TEST_F(WindowMessages, PaintStaysPendingUntilTheWindowIsValidated) {
    HWND window = Create();
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "removing WM_PAINT does not validate";
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    // Default handling calls BeginPaint and EndPaint, which clears the invalid area that kept
    // producing the message.
    DispatchMessageA(&msg);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "default handling validated it";
}

TEST_F(WindowMessages, FiltersPickByWindowAndByRange) {
    HWND first = Create();
    HWND second = Create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    PostMessageA(first, WM_USER, 1, 0);
    PostMessageA(second, WM_USER + 1, 2, 0);

    MSG msg{};
    // The window filter passes over the older message for the first window. Nothing is removed, so
    // the range filter can find the same message again.
    ASSERT_TRUE(PeekMessageA(&msg, second, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER + 1, WM_USER + 1, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 2u);
    EXPECT_FALSE(PeekMessageA(&msg, second, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, first);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowMessages, WaitingReturnsAtOnceForAQueuedMessage) {
    PostMessageA(nullptr, WM_USER, 0, 0);
    // No handles are given, so WAIT_OBJECT_0 stands for waiting input. The long timeout is not
    // reached because the message is already queued.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 60000, QS_ALLINPUT), static_cast<DWORD>(WAIT_OBJECT_0));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // The queue is empty again, so this wait runs out after 5 ms.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST_F(WindowMessages, GetMessageReportsQuitAsFalse) {
    PostMessageA(nullptr, WM_USER, 9, 0);
    PostQuitMessage(4);
    MSG msg{};
    // GetMessageA blocks on an empty queue, so both messages are posted beforehand. Its FALSE on
    // WM_QUIT is what ends an ordinary message loop.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.wParam, 9u);
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 4u);
}

}  // namespace
