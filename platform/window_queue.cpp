// The thread's message queue of the stand-in and message dispatch: posted messages first, then
// WM_QUIT once nothing else is posted, then WM_PAINT for invalid windows (the order Windows
// keeps); sending, default handling, waiting for input, the clock, the key state and mouse
// capture, which the window that loses it hears of (WM_CAPTURECHANGED).
#include "window_state.h"

namespace standin::wm {
namespace {

bool inRange(UINT message, UINT first, UINT last) {
    return (first == 0 && last == 0) || (message >= first && message <= last);
}

// A window filter of (HWND)-1 asks for the messages posted to no window.
bool forWindow(HWND target, HWND filter) {
    if (filter == nullptr) {
        return true;
    }
    if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) {
        return target == nullptr;
    }
    return target == filter;
}

HWND invalidWindow(HWND filter) {
    for (auto& [handle, w] : state().windows) {
        if (w->invalid && w->visible && !w->destroying && forWindow(handle, filter)) {
            return handle;
        }
    }
    return nullptr;
}

bool anythingPending() { return !state().posted.empty() || state().quitPending || invalidWindow(nullptr) != nullptr; }

POINT screenPoint(HWND handle, LPARAM lParam) {
    POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    if (Window* w = find(handle)) {
        pt.x += w->clientOrigin.x;
        pt.y += w->clientOrigin.y;
    }
    return pt;
}

}  // namespace

LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = find(window);
    if (w == nullptr || w->procedure == nullptr) {
        return 0;
    }
    WNDPROC procedure = w->procedure;
    return procedure(window, message, wParam, lParam);
}

void cancelMode(HWND window) {
    send(window, WM_CANCELMODE, 0, 0);
    if (state().capture != nullptr) {
        ReleaseCapture();
    }
}

}  // namespace standin::wm

using namespace standin::wm;
namespace backend = standin::backend;

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && find(window) == nullptr) {
        return FALSE;
    }
    MSG msg{window, message, wParam, lParam, backend::tickCount(), state().cursor};
    if (window != nullptr && message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP) {
        msg.pt = screenPoint(window, lParam);
        state().cursor = msg.pt;
    }
    state().posted.push_back(msg);
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    state().quitPending = true;
    state().quitCode = exitCode;
}

BOOL PeekMessageA(LPMSG msg, HWND window, UINT first, UINT last, UINT remove) {
    if (msg == nullptr) {
        return FALSE;
    }
    presentDirtyWindows();
    backend::pumpEvents();
    State& s = state();
    for (auto it = s.posted.begin(); it != s.posted.end(); ++it) {
        if (forWindow(it->hwnd, window) && inRange(it->message, first, last)) {
            *msg = *it;
            if (remove & PM_REMOVE) {
                s.posted.erase(it);
            }
            return TRUE;
        }
    }
    // WM_QUIT comes whatever the filters ask for, as on Windows.
    if (s.quitPending) {
        *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(s.quitCode), 0, backend::tickCount(), s.cursor};
        if (remove & PM_REMOVE) {
            s.quitPending = false;
        }
        return TRUE;
    }
    if (inRange(WM_PAINT, first, last)) {
        if (HWND invalid = invalidWindow(window)) {
            // WM_PAINT stays pending until the window is validated (BeginPaint).
            *msg = MSG{invalid, WM_PAINT, 0, 0, backend::tickCount(), s.cursor};
            return TRUE;
        }
    }
    return FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND window, UINT first, UINT last) {
    if (msg == nullptr) {
        return -1;
    }
    for (;;) {
        if (PeekMessageA(msg, window, first, last, PM_REMOVE)) {
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        // A backend that can never deliver anything (headless) ends the wait with an error
        // rather than blocking for ever.
        if (!backend::waitForEvents(INFINITE)) {
            return -1;
        }
    }
}

BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr) {
        return FALSE;
    }
    switch (msg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        return TRUE;
    default:
        return FALSE;
    }
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    return send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return send(window, message, wParam, lParam);
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        if (BeginPaint(window, &paint) != nullptr) {
            EndPaint(window, &paint);
        }
        return 0;
    }
    case WM_ERASEBKGND:
        return eraseBackground(window, reinterpret_cast<HDC>(wParam));
    case WM_CANCELMODE:
        // A mode the window was in ends: it gives up the mouse capture.
        if (state().capture == window) {
            ReleaseCapture();
        }
        return 0;
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            send(window, WM_CLOSE, 0, 0);
            break;
        case SC_MINIMIZE:
            ShowWindow(window, SW_MINIMIZE);
            break;
        default:
            break;
        }
        return 0;
    case WM_SYSKEYDOWN:
        // Alt+F4 asks the window to close.
        if (wParam == VK_F4 && (lParam & (1 << 29))) {
            send(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    default:
        return 0;
    }
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD milliseconds, DWORD) {
    // The stand-in has no waitable objects: only the message queue can wake the caller.
    if (count != 0) {
        return WAIT_FAILED;
    }
    presentDirtyWindows();
    backend::pumpEvents();
    if (anythingPending()) {
        return WAIT_OBJECT_0;
    }
    if (backend::waitForEvents(milliseconds)) {
        return WAIT_OBJECT_0;
    }
    return milliseconds == INFINITE ? WAIT_FAILED : WAIT_TIMEOUT;
}

DWORD GetTickCount() { return backend::tickCount(); }

void Sleep(DWORD milliseconds) { backend::sleep(milliseconds); }

SHORT GetAsyncKeyState(int virtualKey) { return backend::asyncKeyState(virtualKey); }

// The state of a key as of the keyboard message being handled, as on Windows: a Ctrl+Y whose
// Ctrl is already let go when its Y is handled still reads Ctrl as held. While a keyboard message
// of that key still waits in the queue, the state is the one that message says the key had before
// it (bit 30); with none waiting, the state now. The mouse buttons are the state now.
SHORT GetKeyState(int virtualKey) {
    if (virtualKey >= 0 && virtualKey < 256) {
        for (const MSG& msg : state().posted) {
            const bool keyMessage = msg.message == WM_KEYDOWN || msg.message == WM_KEYUP ||
                                    msg.message == WM_SYSKEYDOWN || msg.message == WM_SYSKEYUP;
            if (keyMessage && msg.wParam == static_cast<WPARAM>(virtualKey)) {
                return (msg.lParam & (1L << 30)) != 0 ? static_cast<SHORT>(0x8000) : 0;
            }
        }
    }
    return backend::asyncKeyState(virtualKey);
}

// Whichever window loses the capture hears of it (WM_CAPTURECHANGED, with the window that takes
// it), as on Windows.
HWND SetCapture(HWND window) {
    State& s = state();
    const HWND previous = s.capture;
    if (find(window) == nullptr) {
        return previous;
    }
    s.capture = window;
    backend::captureMouse(true);
    // Also a window that takes the capture again from itself hears of it, as on Windows.
    if (previous != nullptr) {
        send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
    }
    return previous;
}

BOOL ReleaseCapture() {
    const HWND previous = state().capture;
    if (previous != nullptr) {
        state().capture = nullptr;
        backend::captureMouse(false);
        send(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND GetCapture() { return state().capture; }

namespace standin {

HWND mouseTarget(HWND window, int x, int y) {
    wm::State& s = wm::state();
    if (s.capture != nullptr) {
        return s.capture;
    }
    const wm::Window* w = wm::find(window);
    const bool inside = w != nullptr && x >= 0 && y >= 0 && x < w->clientWidth && y < w->clientHeight;
    return inside ? window : nullptr;
}

}  // namespace standin
