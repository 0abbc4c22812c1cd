// Top-level windows of the stand-in: creation (WM_NCCREATE, WM_CREATE inside the call), showing
// and activation, minimising, destruction (WM_DESTROY, WM_NCDESTROY), window queries, system
// metrics, and what the backend reports of the native window.
#include "window_state.h"

#include <algorithm>
#include <strings.h>

namespace standin::wm {
namespace {

// Keeps every top-level window in a table keyed by handle and turns API calls and backend reports
// into the messages a window procedure expects. A send can run application code that destroys the
// window, so the code here looks the handle up again after sending instead of trusting an old
// pointer. Changes of activation go through activate and deactivate, which share state().active.
// Destruction sets the destroying flag first and ends in removeWindow, which frees the Window.
constexpr int kDialogFrame = 3;
constexpr int kCaption = 23;
constexpr int kBorder = 1;
constexpr int kMaxClientSide = 16384;

struct FrameSize {
    int x = 0;
    int y = 0;
    int caption = 0;
};

// The non-client frame the window style asks for, the metrics GetSystemMetrics reports.
FrameSize frameFor(DWORD style) {
    // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask must match; a plain
    // non-zero test would give a caption to a window that has only one of the two bits.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        return {kDialogFrame, kDialogFrame, kCaption};
    }
    if (style & WS_DLGFRAME) {
        return {kDialogFrame, kDialogFrame, 0};
    }
    if (style & WS_BORDER) {
        return {kBorder, kBorder, 0};
    }
    return {};
}

int iconIdOf(HICON icon) { return icon != nullptr ? iconResourceId(icon) : 0; }

void sendActivate(HWND window, WORD how, bool minimised, HWND other) {
    send(window, WM_ACTIVATE, MAKEWPARAM(how, minimised ? 1 : 0), reinterpret_cast<LPARAM>(other));
}

// The window loses activation; `next` is the window that takes it, if any.
void deactivate(HWND window, HWND next, bool minimisedFlag) {
    // Only the active window can lose activation, so a second call for the same window sends
    // nothing.
    if (state().active != window) {
        return;
    }
    // Stored before the messages go out, so a handler that calls GetActiveWindow already sees the
    // successor.
    state().active = next;
    sendActivate(window, WA_INACTIVE, minimisedFlag, next);
    // WM_ACTIVATEAPP is sent only when no window of this program takes over; a switch between two
    // of its own windows leaves the program active.
    if (next == nullptr) {
        send(window, WM_ACTIVATEAPP, FALSE, 0);
    }
    send(window, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0);
}

void activate(HWND window) {
    HWND previous = state().active;
    if (previous == window) {
        return;
    }
    // The previous window's handlers run in here and may destroy the window being activated, hence
    // the lookup that follows.
    if (previous != nullptr && find(previous) != nullptr) {
        deactivate(previous, window, false);
    }
    Window* w = find(window);
    if (w == nullptr || w->destroying) {
        return;
    }
    // deactivate has stored this already if there was a previous window; with none before, this is
    // where it is set.
    state().active = window;
    if (previous == nullptr) {
        send(window, WM_ACTIVATEAPP, TRUE, 0);
    }
    w = find(window);
    sendActivate(window, WA_ACTIVE, w != nullptr && w->minimised, previous);
    send(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

// Removes a window whose last message has been sent.
void removeWindow(HWND handle) {
    Window* w = find(handle);
    if (w == nullptr) {
        return;
    }
    releaseAllDcs(w);
    auto& posted = state().posted;
    // Messages still queued for the handle go too, so none is dispatched to a window that no
    // longer exists.
    posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == handle; }),
                 posted.end());
    if (state().active == handle) {
        state().active = nullptr;
    }
    if (state().capture == handle) {
        state().capture = nullptr;
        backend::captureMouse(false);
    }
    backend::destroyWindow(handle);
    if (w->windowClass != nullptr) {
        --w->windowClass->windows;
    }
    // Frees the Window, so w dangles from here on; everything that needs it, such as the DC
    // release and the class count, comes before.
    state().windows.erase(handle);
}

// Minimising deactivates the window (or, with `activates`, activates it minimised), with the
// minimised flag in WM_ACTIVATE; restoring makes it invalid. Activation on restore is the caller's.
void setMinimised(HWND handle, bool minimised, bool activates) {
    Window* w = find(handle);
    // An unchanged state sends nothing, so a change made by ShowWindow and then reported by the
    // backend is not announced twice.
    if (w == nullptr || w->minimised == minimised) {
        return;
    }
    // Set before any message, so that activate below passes the minimised flag and IsIconic
    // answers correctly inside the handlers.
    w->minimised = minimised;
    if (!minimised) {
        // Minimising leaves clientWidth and clientHeight alone, so the size from before is
        // reported again.
        send(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->clientWidth, w->clientHeight));
        if (Window* again = find(handle)) {
            invalidate(*again, nullptr, true);
        }
        return;
    }
    if (activates) {
        bool wasActive = state().active == handle;
        activate(handle);
        // activate returns at once for a window that is already active, so the message with the
        // minimised flag has to be sent here.
        if (wasActive && find(handle) != nullptr) {
            sendActivate(handle, WA_ACTIVE, true, nullptr);
        }
    } else {
        deactivate(handle, nullptr, true);
    }
    send(handle, WM_SIZE, SIZE_MINIMIZED, 0);
}

}  // namespace

void activateWindow(HWND window) { activate(window); }

// The table holds each Window by unique_ptr, so the pointer survives other windows coming and
// going, but not the removal of its own.
Window* find(HWND window) {
    if (window == nullptr) {
        return nullptr;
    }
    auto it = state().windows.find(window);
    return it == state().windows.end() ? nullptr : it->second.get();
}

}  // namespace standin::wm

using namespace standin::wm;
namespace backend = standin::backend;

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, int x, int y, int width, int height,
                     HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    WindowClass* windowClass = findClass(className);
    if (windowClass == nullptr) {
        return nullptr;
    }
    FrameSize frame = frameFor(style);
    auto window = std::make_unique<Window>();
    // Handles are counter values, not pointers: 0x10010 first, then 0x10014. resetWindowManager
    // does not rewind the counter, so an old handle does not match a window created later.
    HWND handle = reinterpret_cast<HWND>(state().nextHandle);
    state().nextHandle += 4;
    window->handle = handle;
    window->windowClass = windowClass;
    window->procedure = windowClass->procedure;
    // A title may be a resource number packed into the pointer, which must not be read as a
    // string.
    window->title = (title != nullptr && !IS_INTRESOURCE(title)) ? title : "";
    // WS_VISIBLE is left out because the window starts hidden; ShowWindow at the end of creation
    // acts on the caller's style.
    window->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    window->exStyle = exStyle;
    window->frame = {x, y, x + std::max(width, 0), y + std::max(height, 0)};
    // With a caption, a 640 x 480 window at (100, 50) gets its client origin at (103, 76) and a
    // client area of 634 x 451: 640 - 2 * 3 and 480 - 2 * 3 - 23.
    window->clientOrigin = {x + frame.x, y + frame.y + frame.caption};
    window->clientWidth = std::clamp(width - 2 * frame.x, 0, kMaxClientSide);
    window->clientHeight = std::clamp(height - 2 * frame.y - frame.caption, 0, kMaxClientSide);
    window->surface.allocate(window->clientWidth, window->clientHeight);
    // Copied out because the Window is moved into the table below and may be destroyed by a
    // handler before the sizes are used.
    int clientWidth = window->clientWidth;
    int clientHeight = window->clientHeight;
    std::string utf8Title = standin::utf8FromCp1250(window->title.c_str());
    // The window must be in the table before the first message, since send and find go by the
    // handle.
    state().windows.emplace(handle, std::move(window));
    ++windowClass->windows;

    HICON smallIcon = windowClass->smallIcon != nullptr ? windowClass->smallIcon : windowClass->icon;
    if (!backend::createWindow(handle, utf8Title.c_str(), clientWidth, clientHeight, instance,
                               iconIdOf(windowClass->icon), iconIdOf(smallIcon))) {
        // No message has been sent yet, so undoing the entry and the class count is enough.
        --windowClass->windows;
        state().windows.erase(handle);
        return nullptr;
    }

    // The structure lists height before width and y before x. Parent and menu are only passed on
    // here, not stored in the Window.
    CREATESTRUCTA create{param, instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                         title, className, exStyle};
    // A result of 0 refuses the window. A window destroyed inside this message can also give 0;
    // then the two calls below find nothing and do nothing.
    if (send(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
        send(handle, WM_NCDESTROY, 0, 0);
        removeWindow(handle);
        return nullptr;
    }
    // -1 from WM_CREATE refuses the window. As above, it then gets WM_NCDESTROY but no WM_DESTROY.
    if (find(handle) != nullptr && send(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        send(handle, WM_NCDESTROY, 0, 0);
        removeWindow(handle);
        return nullptr;
    }
    if (find(handle) == nullptr) {
        return nullptr;
    }
    send(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(clientWidth, clientHeight));
    // WM_MOVE carries the corner of the client area, not that of the frame.
    send(handle, WM_MOVE, 0, MAKELPARAM(x + frame.x, y + frame.y + frame.caption));
    if ((style & WS_VISIBLE) && find(handle) != nullptr) {
        ShowWindow(handle, SW_SHOW);
    }
    return find(handle) != nullptr ? handle : nullptr;
}

BOOL DestroyWindow(HWND handle) {
    Window* w = find(handle);
    if (w == nullptr || w->destroying) {
        return FALSE;
    }
    // Set before any message: a nested DestroyWindow or ShowWindow from a handler now returns
    // FALSE and activate refuses the window, while find still returns it so that the last messages
    // arrive.
    w->destroying = true;
    if (w->visible) {
        w->visible = false;
        w->invalid = false;
        backend::showWindow(handle, SW_HIDE);
    }
    // Activation is given up before WM_DESTROY, while the window can still handle the messages.
    deactivate(handle, nullptr, false);
    send(handle, WM_DESTROY, 0, 0);
    send(handle, WM_NCDESTROY, 0, 0);
    removeWindow(handle);
    return TRUE;
}

BOOL IsWindow(HWND window) { return find(window) != nullptr ? TRUE : FALSE; }

BOOL ShowWindow(HWND handle, int command) {
    Window* w = find(handle);
    if (w == nullptr || w->destroying) {
        return FALSE;
    }
    // The answer is the visibility before the call, not success.
    BOOL wasVisible = w->visible ? TRUE : FALSE;
    if (command == SW_HIDE) {
        if (w->visible) {
            send(handle, WM_SHOWWINDOW, FALSE, 0);
            if (Window* again = find(handle)) {
                again->visible = false;
                again->invalid = false;
                backend::showWindow(handle, SW_HIDE);
                deactivate(handle, nullptr, false);
            }
        }
        return wasVisible;
    }
    if (!w->visible) {
        send(handle, WM_SHOWWINDOW, TRUE, 0);
        w = find(handle);
        if (w == nullptr) {
            return wasVisible;
        }
        w->visible = true;
        invalidate(*w, nullptr, true);
    }
    backend::showWindow(handle, command);
    switch (command) {
    // These three give activation up, whereas SW_SHOWMINIMIZED below takes it while minimised.
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        setMinimised(handle, true, false);
        break;
    case SW_SHOWMINIMIZED:
        setMinimised(handle, true, true);
        break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
        setMinimised(handle, false, false);
        break;
    // Every other command, SW_SHOW and SW_RESTORE among them, ends a minimised state and activates
    // the window.
    default:
        setMinimised(handle, false, false);
        activate(handle);
        break;
    }
    return wasVisible;
}

BOOL GetClientRect(HWND handle, LPRECT rect) {
    Window* w = find(handle);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = {0, 0, w->clientWidth, w->clientHeight};
    return TRUE;
}

BOOL GetWindowRect(HWND handle, LPRECT rect) {
    Window* w = find(handle);
    if (w == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = w->frame;
    return TRUE;
}

BOOL ScreenToClient(HWND handle, LPPOINT point) {
    Window* w = find(handle);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    point->x -= w->clientOrigin.x;
    point->y -= w->clientOrigin.y;
    return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point) {
    Window* w = find(handle);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    point->x += w->clientOrigin.x;
    point->y += w->clientOrigin.y;
    return TRUE;
}

BOOL SetWindowTextA(HWND handle, LPCSTR text) {
    Window* w = find(handle);
    if (w == nullptr) {
        return FALSE;
    }
    // The title is kept in Windows-1250, as GetWindowTextA returns it; only the backend gets
    // UTF-8.
    w->title = text != nullptr ? text : "";
    backend::setTitle(handle, standin::utf8FromCp1250(w->title.c_str()).c_str());
    return TRUE;
}

// Copies the title (up to size - 1 bytes) and answers its length.
int GetWindowTextA(HWND handle, LPSTR text, int size) {
    Window* w = find(handle);
    if (w == nullptr || text == nullptr || size <= 0) {
        return 0;
    }
    // One byte is kept for the terminator: a 10-byte title with size 5 copies and returns 4.
    const int length = std::min(static_cast<int>(w->title.size()), size - 1);
    w->title.copy(text, static_cast<size_t>(length));
    text[length] = '\0';
    return length;
}

// A null class or title matches anything, and titles compare without regard to case. The loop runs
// on after a match, so the highest matching handle wins.
HWND FindWindowA(LPCSTR className, LPCSTR title) {
    WindowClass* wanted = nullptr;
    if (className != nullptr) {
        wanted = findClass(className);
        if (wanted == nullptr) {
            return nullptr;
        }
    }
    HWND found = nullptr;
    for (auto& [handle, w] : state().windows) {
        if ((wanted == nullptr || w->windowClass == wanted) &&
            (title == nullptr || strcasecmp(w->title.c_str(), title) == 0)) {
            found = handle;
        }
    }
    return found;
}

HWND GetActiveWindow() { return state().active; }

BOOL IsIconic(HWND handle) {
    const Window* w = find(handle);
    return w != nullptr && w->minimised ? TRUE : FALSE;
}

// Frame and caption come from the constants frameFor uses, so a caller adding them to a client
// size gets the outer size CreateWindowExA expects. An index not listed gives 0.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXSCREEN:
        return backend::screenWidth();
    case SM_CYSCREEN:
        return backend::screenHeight();
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
        return kDialogFrame;
    case SM_CYCAPTION:
        return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return kBorder;
    default:
        return 0;
    }
}

namespace standin {

void windowFocusChanged(HWND window, bool focused) {
    Window* w = find(window);
    if (w == nullptr || w->destroying) {
        return;
    }
    if (focused) {
        // A window a modal box disabled passes its activation on to the box, as on Windows.
        if (w->modalBox != nullptr && find(w->modalBox) != nullptr) {
            // Copied because handlers run by activate may free w.
            const HWND box = w->modalBox;
            activate(box);
            backend::showWindow(box, SW_SHOW);
            return;
        }
        activate(window);
        return;
    }
    deactivate(window, nullptr, w->minimised);
    // Another program took the focus, and with it the mouse: a press under way ends here, since
    // its release goes to that program.
    if (state().capture != nullptr) {
        cancelMode(state().capture);
    }
}

void windowMinimised(HWND window, bool minimised) {
    Window* w = find(window);
    if (w == nullptr || w->destroying || w->minimised == minimised) {
        return;
    }
    if (minimised) {
        // Like Windows, the minimised window hears of it as a deactivation with the
        // minimised flag, even when it had already lost the focus.
        bool wasActive = state().active == window;
        setMinimised(window, true, false);
        // If the window was active, deactivate inside setMinimised has already sent this message.
        if (!wasActive && find(window) != nullptr) {
            sendActivate(window, WA_INACTIVE, true, nullptr);
        }
    } else {
        setMinimised(window, false, false);
    }
}

void wheelTurned(HWND window, int delta, bool sideways, int x, int y, WORD keys) {
    Window* w = find(window);
    if (w == nullptr || w->destroying) {
        return;
    }
    // The position comes in relative to the client area, but wheel messages carry screen
    // coordinates.
    const int screenX = x + w->clientOrigin.x;
    const int screenY = y + w->clientOrigin.y;
    // The cast keeps the sign in 16 bits: -120 travels as 0xFF88.
    PostMessageA(window, sideways ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)),
                 MAKELPARAM(screenX, screenY));
}

void windowExposed(HWND window) {
    if (Window* w = find(window)) {
        invalidate(*w, nullptr, true);
    }
}

void resetWindowManager() {
    State& s = state();
    // Handles are collected first because removeWindow erases from the map this loop walks.
    std::vector<HWND> handles;
    for (auto& [handle, w] : s.windows) {
        handles.push_back(handle);
    }
    for (HWND handle : handles) {
        // Windows are dropped without WM_DESTROY or WM_NCDESTROY, so no application code runs
        // during the reset.
        removeWindow(handle);
    }
    releaseAllDcs(nullptr);
    // Classes go after the windows, since removeWindow still counts down through each window's
    // class pointer.
    s.classes.clear();
    s.posted.clear();
    s.active = nullptr;
    s.quitPending = false;
    s.quitCode = 0;
}

}  // namespace standin
