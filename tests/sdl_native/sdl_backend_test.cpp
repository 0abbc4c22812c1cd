// The SDL backend on SDL's offscreen video driver: real SDL windows and events. Its message box is
// a window of the stand-in's own with a modal loop as Windows runs one (the owner disabled and
// deactivated, the capture taken, the owner still painted, its activation given back), answered
// by keys and clicks as a user gives them; SIGTERM, SIGHUP and SIGINT end the session as
// WM_ENDSESSION, also while a box is open (the box then answers Cancel or No); and the display's
// end ends the session at once.
#include "platform/standin_test.h"
#include "platform/win32.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <ostream>
#include <thread>
#include <vector>

namespace {

using namespace standin;

// No display here; a hang-up or an interrupt the test runner ignores reaches the backend all the
// same (it keeps an ignored one ignored).
const bool offscreen = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
    return true;
}();

// Ends the process if the test does not finish in time: a box that never ends fails the test
// instead of hanging it.
class Watchdog {
public:
    Watchdog()
        : test_(::testing::UnitTest::GetInstance()->current_test_info()->name()), thread_([this] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!ended_.wait_for(lock, std::chrono::seconds(10), [this] { return done_; })) {
                  std::fprintf(stderr, "%s did not end within 10 s (a box never ended)\n", test_.c_str());
                  std::_Exit(3);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::string test_;
    std::thread thread_;
};

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    HWND active;  // the active window when it arrived
};

std::vector<Seen> ownerSeen;
HWND openBox = nullptr;
bool answerOnPaint = false;

void pushKey(HWND window, SDL_Scancode scancode, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = test::sdlWindowId(window);
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        SDL_PushEvent(&event);
    }
}

void pushClick(HWND window, int x, int y, bool down = true, bool up = true) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        if ((type == SDL_MOUSEBUTTONDOWN && !down) || (type == SDL_MOUSEBUTTONUP && !up)) continue;
        SDL_Event event{};
        event.type = type;
        event.button.windowID = test::sdlWindowId(window);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

void pushFocus(HWND window) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = test::sdlWindowId(window);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
}

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ownerSeen.push_back({message, wParam, lParam, GetActiveWindow()});
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        EndPaint(window, &paint);
        if (answerOnPaint && openBox != nullptr) {
            pushKey(openBox, SDL_SCANCODE_RETURN, SDLK_RETURN);
        }
        return 0;
    }
    if (message == WM_ENDSESSION && wParam != FALSE) {
        std::fputs("the owner ended its session\n", stderr);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        ownerSeen.clear();
        openBox = nullptr;
        answerOnPaint = false;
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = OwnerProc;
        wc.lpszClassName = "VellSdlOwner";
        RegisterClassExA(&wc);
        owner = CreateWindowExA(0, "VellSdlOwner", "Owner", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                nullptr);
        ASSERT_NE(owner, nullptr) << "no SDL window on the offscreen driver";
        ShowWindow(owner, SW_SHOW);
        UpdateWindow(owner);
        drain();
        ASSERT_EQ(GetActiveWindow(), owner);
        ownerSeen.clear();
    }

    void TearDown() override {
        test::setMessageBoxOpenHook(nullptr);
        drain();
        DestroyWindow(owner);
    }

    // Dispatches what is queued, session ends included.
    static void drain() {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message != WM_ENDSESSION) DispatchMessageA(&msg);
        }
    }

    bool ownerSaw(UINT message) const {
        for (const Seen& seen : ownerSeen) {
            if (seen.message == message) return true;
        }
        return false;
    }

    HWND owner = nullptr;
};

// ---- the signals that end the session ----------------------------------------------------

class SessionEndSignal : public SdlBackend, public ::testing::WithParamInterface<int> {};

TEST_P(SessionEndSignal, ReachesEveryWindowAsWmEndSession) {
    Watchdog watchdog;
    std::raise(GetParam());
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0 && msg.message != WM_ENDSESSION) {
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_ENDSESSION));
    EXPECT_EQ(msg.hwnd, owner);
    EXPECT_NE(msg.wParam, static_cast<WPARAM>(FALSE));
}

INSTANTIATE_TEST_SUITE_P(TermHupInt, SessionEndSignal, ::testing::Values(SIGTERM, SIGHUP, SIGINT));

// ---- the box as a user answers it -----------------------------------------------------------

struct Key {
    SDL_Scancode scancode;
    SDL_Keycode key;
    Uint16 mod = KMOD_NONE;
};

struct KeyCase {
    const char* name;
    UINT type;
    std::vector<Key> keys;
    bool toOwner;  // the keys arrive at the owner's window (the display left the focus there)
    int answer;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class BoxKeys : public SdlBackend, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(BoxKeys, AnswerAsWindowsBoxesDo) {
    Watchdog watchdog;
    const KeyCase& c = GetParam();
    test::setMessageBoxOpenHook([&](HWND box, HWND) {
        for (const Key& key : c.keys) pushKey(c.toOwner ? owner : box, key.scancode, key.key, key.mod);
    });
    EXPECT_EQ(MessageBoxA(owner, "Ulo\x9Eit zm\xECny?", "Editor", c.type), c.answer);
}

constexpr Key kReturn{SDL_SCANCODE_RETURN, SDLK_RETURN};
constexpr Key kEscape{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE};
constexpr Key kTab{SDL_SCANCODE_TAB, SDLK_TAB};
constexpr Key kRight{SDL_SCANCODE_RIGHT, SDLK_RIGHT};
constexpr Key kLeft{SDL_SCANCODE_LEFT, SDLK_LEFT};
constexpr Key kSpace{SDL_SCANCODE_SPACE, SDLK_SPACE};
constexpr Key kN{SDL_SCANCODE_N, SDLK_n};
constexpr Key kR{SDL_SCANCODE_R, SDLK_r};
constexpr Key kC{SDL_SCANCODE_C, SDLK_c};
constexpr Key kAltY{SDL_SCANCODE_Y, SDLK_y, KMOD_LALT};

INSTANTIATE_TEST_SUITE_P(
    Table, BoxKeys,
    ::testing::Values(KeyCase{"ReturnYes", MB_YESNO, {kReturn}, false, IDYES},
                      KeyCase{"ReturnSecondDefault", MB_YESNO | MB_DEFBUTTON2, {kReturn}, false, IDNO},
                      KeyCase{"ReturnThirdDefault", MB_YESNOCANCEL | MB_DEFBUTTON3, {kReturn}, false, IDCANCEL},
                      KeyCase{"EscapeCancel", MB_YESNOCANCEL, {kEscape}, false, IDCANCEL},
                      KeyCase{"EscapeOkCancel", MB_OKCANCEL, {kEscape}, false, IDCANCEL},
                      KeyCase{"EscapeOk", MB_OK, {kEscape}, false, IDOK},
                      KeyCase{"EscapeNothingInYesNo", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {kEscape, kLeft, kReturn}, false,
                              IDYES},
                      KeyCase{"EscapeNothingInAbortRetryIgnore", MB_ABORTRETRYIGNORE, {kEscape, kReturn}, false,
                              IDABORT},
                      KeyCase{"LetterOfNo", MB_YESNOCANCEL, {kN}, false, IDNO},
                      KeyCase{"AltAndLetterOfYes", MB_YESNO | MB_DEFBUTTON2, {kAltY}, false, IDYES},
                      KeyCase{"LetterOfRetry", MB_ABORTRETRYIGNORE, {kR}, false, IDRETRY},
                      KeyCase{"NoLetterForCancel", MB_YESNOCANCEL, {kC, kReturn}, false, IDYES},
                      KeyCase{"TabToNo", MB_YESNOCANCEL, {kTab, kReturn}, false, IDNO},
                      KeyCase{"TabWraps", MB_YESNOCANCEL | MB_DEFBUTTON3, {kTab, kReturn}, false, IDYES},
                      KeyCase{"RightToNo", MB_YESNO, {kRight, kReturn}, false, IDNO},
                      KeyCase{"LeftToYes", MB_YESNO | MB_DEFBUTTON2, {kLeft, kReturn}, false, IDYES},
                      KeyCase{"SpaceFocused", MB_OKCANCEL | MB_DEFBUTTON2, {kSpace}, false, IDCANCEL},
                      KeyCase{"KeysAtTheOwnerGoToTheBox", MB_YESNOCANCEL, {kTab, kEscape}, true, IDCANCEL}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(SdlBackend, BoxTakesAClickOnItsButtonOnlyWhenPressedAndReleasedOnIt) {
    Watchdog watchdog;
    test::setMessageBoxOpenHook([&](HWND box, HWND) {
        RECT client{};
        GetClientRect(box, &client);
        // Pressed on "Ano", let go beside it: nothing; then a click on the middle button.
        const int buttonsY = client.bottom - 22;
        pushClick(box, client.right / 2 - 83, buttonsY, true, false);
        pushClick(box, client.right / 2 - 83, buttonsY - 60, false, true);
        pushClick(box, client.right / 2, buttonsY);
    });
    EXPECT_EQ(MessageBoxA(owner, "Ulo\x9Eit zm\xECny?", "Editor", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
}

// A long text is wrapped as Windows wraps it: the box grows down, not wider than the screen.
TEST_F(SdlBackend, BoxWrapsALongText) {
    Watchdog watchdog;
    std::string text;
    for (int i = 0; i < 40; ++i) text += "slovo ";
    RECT oneLine{}, wrapped{};
    RECT* into = &oneLine;
    test::setMessageBoxOpenHook([&](HWND box, HWND) {
        GetClientRect(box, into);
        pushKey(box, SDL_SCANCODE_RETURN, SDLK_RETURN);
    });
    MessageBoxA(owner, "slovo", "Editor", MB_OK);
    into = &wrapped;
    MessageBoxA(owner, text.c_str(), "Editor", MB_OK);
    EXPECT_LE(wrapped.right, 600);
    EXPECT_GT(wrapped.right, oneLine.right);
    EXPECT_GE(wrapped.bottom - oneLine.bottom, 3 * 16);
}

// ---- the modal loop -----------------------------------------------------------------------

TEST_F(SdlBackend, BoxDisablesAndDeactivatesItsOwnerKeepsItPaintedAndGivesItBack) {
    Watchdog watchdog;
    SetCapture(owner);
    ownerSeen.clear();
    HWND activeInBox = nullptr;
    test::setMessageBoxOpenHook([&](HWND box, HWND boxOwner) {
        EXPECT_EQ(boxOwner, owner);
        openBox = box;
        activeInBox = GetActiveWindow();
        // The user clicks the owner: its window gets the focus and the click, and neither reaches
        // it while the box is open. Then the owner must be painted again (something moved over
        // it); its paint answers the box.
        pushFocus(owner);
        pushClick(owner, 50, 50);
        answerOnPaint = true;
        InvalidateRect(owner, nullptr, FALSE);
    });
    EXPECT_EQ(MessageBoxA(owner, "Ulo\x9Eit zm\xECny?", "Editor", MB_YESNO), IDYES);
    const HWND box = openBox;
    EXPECT_NE(box, nullptr);
    EXPECT_EQ(activeInBox, box);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_NE(GetCapture(), owner);

    // In order: the mode ends, the capture goes, the owner is deactivated in favour of the box,
    // painted while the box is open, and active again once it ends.
    std::vector<UINT> order;
    for (const Seen& seen : ownerSeen) {
        if (seen.message == WM_CANCELMODE || seen.message == WM_CAPTURECHANGED || seen.message == WM_ACTIVATE ||
            seen.message == WM_PAINT || seen.message == WM_LBUTTONDOWN || seen.message == WM_LBUTTONUP)
            order.push_back(seen.message);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_CANCELMODE, WM_CAPTURECHANGED, WM_ACTIVATE, WM_PAINT, WM_ACTIVATE}));
    int activations = 0;
    for (const Seen& seen : ownerSeen) {
        if (seen.message == WM_ACTIVATE) {
            if (activations++ == 0) {
                EXPECT_EQ(LOWORD(seen.wParam), WA_INACTIVE);
                EXPECT_EQ(reinterpret_cast<HWND>(seen.lParam), box);
            } else {
                EXPECT_NE(LOWORD(seen.wParam), WA_INACTIVE);
            }
        }
        if (seen.message == WM_PAINT) {
            EXPECT_EQ(seen.active, box) << "the owner took the activation from its box";
        }
    }

    // Enabled again: the next click reaches it.
    ownerSeen.clear();
    pushClick(owner, 50, 50);
    drain();
    EXPECT_TRUE(ownerSaw(WM_LBUTTONDOWN));
}

// ---- the session's end while a box is open --------------------------------------------------

struct EndCase {
    int signal;
    UINT type;
    int answer;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << "signal " << c.signal << ", type 0x" << std::hex << c.type << std::dec << ", answer " << c.answer;
}

class BoxAtSessionEnd : public SdlBackend, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BoxAtSessionEnd, AnswersCancelOrNoAndLeavesTheEndToTheProgram) {
    Watchdog watchdog;
    const EndCase& c = GetParam();
    test::setMessageBoxOpenHook([&](HWND, HWND) { std::raise(c.signal); });
    EXPECT_EQ(MessageBoxA(owner, "Ulo\x9Eit zm\xECny?", "Editor", c.type), c.answer);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_FALSE(ownerSaw(WM_ENDSESSION)) << "the session's end ran inside the box";

    // A box the program opens now, before it hears of the end, answers at once.
    int opened = 0;
    test::setMessageBoxOpenHook([&](HWND, HWND) { ++opened; });
    EXPECT_EQ(MessageBoxA(owner, "Jist\xEC?", "Editor", c.type), c.answer);
    EXPECT_EQ(opened, 0);

    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, owner, WM_ENDSESSION, WM_ENDSESSION, PM_REMOVE));
    EXPECT_NE(msg.wParam, static_cast<WPARAM>(FALSE));
}

INSTANTIATE_TEST_SUITE_P(Table, BoxAtSessionEnd,
                         ::testing::Values(EndCase{SIGTERM, MB_YESNOCANCEL | MB_ICONWARNING, IDCANCEL},
                                           EndCase{SIGTERM, MB_YESNO | MB_ICONQUESTION, IDNO},
                                           EndCase{SIGHUP, MB_YESNO | MB_DEFBUTTON2, IDNO},
                                           EndCase{SIGINT, MB_OKCANCEL, IDCANCEL},
                                           EndCase{SIGTERM, MB_OK | MB_ICONERROR, IDOK}));

// ---- the display's end ----------------------------------------------------------------------

using SdlBackendDeathTest = SdlBackend;

TEST_F(SdlBackendDeathTest, DisplayGoneEndsTheSessionOfEveryWindowAndTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(test::displayLost(), ::testing::ExitedWithCode(1), "the owner ended its session");
}

}  // namespace
