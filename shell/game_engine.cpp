// The engine object: window settings, class registration, window creation and centring,
// and the translation of window messages into calls of the hooks.
#include "shell/game_engine.h"

#include "shell/key_position.h"

#include <vector>

// Connects one Win32 window to the application's hooks. The constructor makes the object the
// current engine, createWindow registers the class and opens the window, and EngineWindowProc
// looks up the current engine and gives it each message. handleMessage then unpacks the parameters
// and calls the matching hook. The engine must therefore exist before createWindow runs, because
// WM_CREATE already arrives inside CreateWindowExA. Activation messages keep sleeping_ in step
// with whether the window is in use.
GameEngine* GameEngine::current_ = nullptr;

namespace {

// WS_POPUPWINDOW brings WS_BORDER, which together with WS_DLGFRAME makes the title bar. There is
// no WS_THICKFRAME, so the user cannot drag the border to another size.
constexpr DWORD MainWindowStyle = WS_POPUPWINDOW | WS_DLGFRAME | WS_MINIMIZEBOX;
static_assert(MainWindowStyle == 0x80CA0000u, "pop-up with caption, close and minimise boxes");

// Copies a text of at least one character into a 32-byte field, cutting it after 31.
template <int Size>
void CopyText(char (&field)[Size], const char* text) {
    // A null or empty text leaves the field as it was. The size given to lstrcpynA counts the
    // closing zero, hence the 31 characters.
    if (text == nullptr || lstrlenA(text) <= 0) return;
    lstrcpynA(field, text, Size);
}

}  // namespace

GameEngine::GameEngine(HINSTANCE instance, const char* windowClass, const char* title, WORD iconId, WORD smallIconId,
                       int width, int height)
    : instance_(instance), iconId_(iconId), smallIconId_(smallIconId), width_(width), height_(height) {
    CopyText(windowClass_, windowClass);
    CopyText(title_, title);
    current_ = this;
}

GameEngine::~GameEngine() {
    // An engine that a newer one has already replaced must not clear the newer one's entry.
    if (current_ == this) current_ = nullptr;
}

GameEngine* GameEngine::currentEngine() { return current_; }

void GameEngine::setFramesPerSecond(int fps) {
    // Whole milliseconds, rounded down: 60 frames give 16 ms, 30 give 33. Zero or less keeps the
    // delay set before.
    if (fps > 0) frameDelay_ = 1000 / fps;
}

bool GameEngine::createWindow(int showCommand) {
    WNDCLASSEXA windowClassRecord = {};
    windowClassRecord.cbSize = sizeof windowClassRecord;
    windowClassRecord.style = CS_HREDRAW | CS_VREDRAW;
    windowClassRecord.lpfnWndProc = EngineWindowProc;
    windowClassRecord.cbClsExtra = 0;
    windowClassRecord.cbWndExtra = 0;
    windowClassRecord.hInstance = instance_;
    windowClassRecord.hIcon = LoadIconA(instance_, MAKEINTRESOURCEA(iconId_));
    windowClassRecord.hIconSm = LoadIconA(instance_, MAKEINTRESOURCEA(smallIconId_));
    windowClassRecord.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // System colours are passed as their index plus one, so that no colour is mistaken for a null
    // brush.
    windowClassRecord.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    windowClassRecord.lpszMenuName = nullptr;
    windowClassRecord.lpszClassName = windowClass_;
    if (!RegisterClassExA(&windowClassRecord)) return false;

    // width_ and height_ are the client area, so the frame and caption are added. With 640 x 480,
    // a frame of 3 and a caption of 19, the window is 646 x 505.
    const int outerWidth = width_ + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int outerHeight = height_ + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
    const int x = (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2;

    HWND created = CreateWindowExA(0, windowClass_, title_, MainWindowStyle, x, y, outerWidth, outerHeight, nullptr,
                                   nullptr, instance_, nullptr);
    // WM_CREATE has already passed the handle to setWindow during the call. Assigning the result
    // also puts null here when the creation failed, so fatalError has no dead owner window.
    window_ = created;
    if (created == nullptr) return false;

    ShowWindow(created, showCommand);
    // Sends WM_PAINT straight to the window procedure, so the first picture is drawn before the
    // message loop starts.
    UpdateWindow(created);
    return true;
}

LRESULT GameEngine::handleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Signed, as a captured mouse left of or above the client area gives negative coordinates.
    const int x = static_cast<int16_t>(LOWORD(lParam));
    const int y = static_cast<int16_t>(HIWORD(lParam));
    switch (message) {
    case WM_CREATE:
        // Comes before the hook, so that OnAppStart finds the engine with its window set.
        setWindow(hwnd);
        OnAppStart(hwnd);
        return 0;
    case WM_DESTROY:
        // OnAppEnd may destroy this engine: nothing of it is touched afterwards.
        OnAppEnd();
        // Ends the loop with code 0, for which WinMain returns OnAppExitCode.
        PostQuitMessage(0);
        return 0;
    case WM_ACTIVATE:
        if (wParam != 0) {
            OnAppActivate(hwnd);
            sleeping_ = FALSE;
        } else {
            OnAppDeactivate(hwnd);
            sleeping_ = TRUE;
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint = {};
        // BeginPaint also marks the area as painted; without it Windows would keep sending
        // WM_PAINT.
        HDC dc = BeginPaint(hwnd, &paint);
        OnAppPaint(dc);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_MOUSEMOVE:
        OnMouseMove(x, y);
        return 0;
    case WM_LBUTTONDOWN:
        OnMouseDown(x, y, true);
        return 0;
    case WM_LBUTTONUP:
        OnMouseUp(x, y, true);
        return 0;
    case WM_RBUTTONDOWN:
        OnMouseDown(x, y, false);
        return 0;
    case WM_RBUTTONUP:
        OnMouseUp(x, y, false);
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        // The point is on the screen; the delta and the keys held share the first parameter.
        POINT point{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
        ScreenToClient(hwnd, &point);
        const WORD keys = LOWORD(wParam);
        // The cast keeps the sign: a high word of 0xFF88 is -120, one notch towards the user.
        OnMouseWheel(static_cast<int16_t>(HIWORD(wParam)), message == WM_MOUSEHWHEEL, point.x, point.y,
                     (keys & MK_CONTROL) != 0, (keys & MK_SHIFT) != 0);
        return 0;
    }
    case WM_DROPFILES: {
        HDROP drop = reinterpret_cast<HDROP>(wParam);
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        std::vector<std::vector<WCHAR>> names;
        for (UINT i = 0; i < count; ++i) {
            const UINT length = DragQueryFileW(drop, i, nullptr, 0);
            // The length leaves out the closing zero, so the buffer has one character more. Names
            // that come back empty or with another length are skipped.
            std::vector<WCHAR> name(length + 1, 0);
            if (length > 0 && DragQueryFileW(drop, i, name.data(), length + 1) == length)
                names.push_back(std::move(name));
        }
        // Frees the drop data, so it must follow the last query; the names are copies by now.
        DragFinish(drop);
        std::vector<LPCWSTR> others;
        // These pointers lead into names, which must stay unchanged until the hook returns.
        for (size_t i = 1; i < names.size(); ++i) others.push_back(names[i].data());
        if (!names.empty())
            OnAppOpenPath(names[0].data(), others.empty() ? nullptr : others.data(), static_cast<UINT>(others.size()));
        return 0;
    }
    case WM_KEYDOWN:
        if (const int key = KeyByPosition(wParam, lParam); key != 0)
            OnKeyDown(key, static_cast<int>(LOWORD(lParam)), GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0);
        return 0;
    case WM_CLOSE:
        if (!OnAppClose()) return 0;
        // The default handling destroys the window, which leads to WM_DESTROY and OnAppEnd.
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_QUERYENDSESSION:
        return OnAppQueryEndSession() ? TRUE : FALSE;
    case WM_ENDSESSION:
        // TRUE: the system may end the process as soon as this returns, so the program ends
        // itself first. FALSE: the session goes on after all.
        if (wParam != FALSE) {
            OnAppEndSession();
            // WM_DESTROY is handled inside this call, so OnAppEnd has run before the system gets
            // its answer.
            DestroyWindow(hwnd);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // The window's own SetCapture tells it too; only a capture that went elsewhere is lost.
        if (reinterpret_cast<HWND>(lParam) != hwnd) OnMouseCaptureLost();
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

void GameEngine::fatalError(const char* text) {
    // The box runs a message loop of its own, so handleMessage can be entered again while it is
    // open.
    MessageBoxA(window_, text, "Critical Error", MB_ICONERROR | MB_OK);
    PostQuitMessage(0);
}

LRESULT CALLBACK EngineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    GameEngine* engine = GameEngine::currentEngine();
    // Covers messages that come when no engine exists, such as WM_NCDESTROY after OnAppEnd has
    // destroyed it.
    if (engine == nullptr) return DefWindowProcA(window, message, wParam, lParam);
    return engine->handleMessage(window, message, wParam, lParam);
}
