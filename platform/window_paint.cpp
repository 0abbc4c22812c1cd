// Painting in the stand-in: the invalid region of each window (one rectangle), UpdateWindow,
// BeginPaint/EndPaint with background erasing, window and screen DCs from GetDC, and handing
// window surfaces to the backend once they have been drawn into.
#include "window_state.h"

#include <algorithm>

namespace standin::wm {
namespace {

// Removes a DC from a list of handed-out DCs; true when it was there.
bool takeDc(std::vector<HDC>& dcs, HDC dc) {
    auto it = std::find(dcs.begin(), dcs.end(), dc);
    if (it == dcs.end()) {
        return false;
    }
    dcs.erase(it);
    return true;
}

// The screen's surface exists only while a screen DC is out.
void dropUnusedScreen() {
    State& s = state();
    // Emptying the surface resets its pixels to null, which makes the next GetDC(nullptr) allocate
    // one at the screen size of that moment.
    if (s.screenDcs.empty()) {
        s.screen = Surface{};
    }
}

COLORREF systemColour(int index) {
    switch (index) {
    case 1:  // desktop
    case 7:  // menu text
    case 8:  // window text
        return RGB(0, 0, 0);
    case 5:  // window
    case 4:  // menu
        return RGB(255, 255, 255);
    default:  // button face and the rest
        return RGB(240, 240, 240);
    }
}

}  // namespace

// Hidden windows and those being destroyed collect no invalid area. The rectangle is clipped to
// the client area and then merged into one bounding box: (0,0,10,10) followed by (50,50,60,60)
// becomes (0,0,60,60), including the untouched area between.
void invalidate(Window& window, const RECT* rect, bool erase) {
    if (!window.visible || window.destroying) {
        return;
    }
    RECT r{0, 0, window.clientWidth, window.clientHeight};
    if (rect != nullptr) {
        r.left = std::max(r.left, rect->left);
        r.top = std::max(r.top, rect->top);
        r.right = std::min(r.right, rect->right);
        r.bottom = std::min(r.bottom, rect->bottom);
    }
    if (r.left >= r.right || r.top >= r.bottom) {
        return;
    }
    if (window.invalid) {
        RECT& u = window.invalidRect;
        u = {std::min(u.left, r.left), std::min(u.top, r.top), std::max(u.right, r.right),
             std::max(u.bottom, r.bottom)};
    } else {
        window.invalidRect = r;
        window.invalid = true;
    }
    // A request to erase sticks: a later call without it does not cancel it, and BeginPaint clears
    // it.
    window.erase = window.erase || erase;
}

void presentIfDirty(HWND handle) {
    Window* w = find(handle);
    if (w != nullptr && w->dirty) {
        w->dirty = false;
        backend::present(handle, w->surface, w->dirtyRect);
    }
}

void presentDirtyWindows() {
    for (auto& [handle, w] : state().windows) {
        if (w->dirty) {
            w->dirty = false;
            backend::present(handle, w->surface, w->dirtyRect);
        }
    }
}

// Null selects the screen's DCs. The list is cleared because its handles are dead after the loop,
// and nothing is presented here, unlike in ReleaseDC.
void releaseAllDcs(Window* window) {
    std::vector<HDC>& dcs = window != nullptr ? window->dcs : state().screenDcs;
    for (HDC dc : dcs) {
        destroyWindowDc(dc);
    }
    dcs.clear();
    dropUnusedScreen();
}

LRESULT eraseBackground(HWND handle, HDC dc) {
    Window* w = find(handle);
    if (w == nullptr || w->windowClass == nullptr || w->windowClass->background == nullptr || dc == nullptr) {
        return 0;
    }
    RECT client{0, 0, w->clientWidth, w->clientHeight};
    auto value = reinterpret_cast<uintptr_t>(w->windowClass->background);
    // Small values are a system colour index plus one, not a brush handle: 6 gives index 5, white.
    // The brush made for it is deleted here, while a real class brush is left alone for the next
    // erase.
    if (value <= 31) {
        HBRUSH brush = CreateSolidBrush(systemColour(static_cast<int>(value) - 1));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
    } else {
        FillRect(dc, &client, w->windowClass->background);
    }
    return 1;
}

}  // namespace standin::wm

using namespace standin::wm;

BOOL UpdateWindow(HWND handle) {
    Window* w = find(handle);
    if (w == nullptr) {
        return FALSE;
    }
    // The message goes straight to the procedure, past the queue, so painting is finished when
    // this returns. With nothing invalid, no message is sent.
    if (w->invalid && w->visible && !w->destroying) {
        send(handle, WM_PAINT, 0, 0);
    }
    return TRUE;
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    // A null handle invalidates the windows in full; the given rectangle is ignored.
    if (handle == nullptr) {
        for (auto& [h, w] : state().windows) {
            invalidate(*w, nullptr, erase != FALSE);
        }
        return TRUE;
    }
    Window* w = find(handle);
    if (w == nullptr) {
        return FALSE;
    }
    invalidate(*w, rect, erase != FALSE);
    return TRUE;
}

HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint) {
    Window* w = find(handle);
    if (w == nullptr || paint == nullptr) {
        return nullptr;
    }
    HDC dc = standin::createWindowDc(handle, &w->surface);
    if (dc == nullptr) {
        return nullptr;
    }
    w->dcs.push_back(dc);
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = w->invalid ? w->invalidRect : RECT{0, 0, 0, 0};
    // Both flags are read and then cleared before WM_ERASEBKGND goes out, so an area the handler
    // invalidates stays pending for another WM_PAINT instead of being lost.
    bool erase = w->invalid && w->erase;
    w->invalid = false;
    w->erase = false;
    if (erase) {
        // A result of 0, as eraseBackground gives for a class without a brush, sets fErase and
        // leaves the background to the painter.
        paint->fErase = send(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0 ? TRUE : FALSE;
        // The handler may have destroyed the window, so the handle is looked up again rather than
        // trusting w.
        if (find(handle) == nullptr) {
            return nullptr;
        }
    }
    return dc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    if (paint != nullptr) {
        // Going through ReleaseDC is what shows the painted surface, since it presents the owner
        // when dirty.
        ReleaseDC(handle, paint->hdc);
    }
    return TRUE;
}

HDC GetDC(HWND handle) {
    if (handle == nullptr) {
        State& s = state();
        // The first screen DC allocates the surface; later ones share it until the last is
        // released.
        if (s.screen.pixels == nullptr) {
            s.screen.allocate(standin::backend::screenWidth(), standin::backend::screenHeight());
        }
        HDC dc = standin::createWindowDc(nullptr, &s.screen);
        if (dc != nullptr) {
            s.screenDcs.push_back(dc);
        }
        return dc;
    }
    Window* w = find(handle);
    if (w == nullptr) {
        return nullptr;
    }
    HDC dc = standin::createWindowDc(handle, &w->surface);
    if (dc != nullptr) {
        w->dcs.push_back(dc);
    }
    return dc;
}

int ReleaseDC(HWND handle, HDC dc) {
    if (dc == nullptr) {
        return 0;
    }
    if (takeDc(state().screenDcs, dc)) {
        standin::destroyWindowDc(dc);
        dropUnusedScreen();
        return 1;
    }
    // Like Windows, the DC counts rather than the window named with it.
    HWND owner = nullptr;
    // takeDc removes the handle as it finds it, so releasing the same DC twice finds no owner the
    // second time and returns 0 without destroying it again.
    if (Window* w = find(handle); w != nullptr && takeDc(w->dcs, dc)) {
        owner = handle;
    } else {
        for (auto& [h, other] : state().windows) {
            if (takeDc(other->dcs, dc)) {
                owner = h;
                break;
            }
        }
    }
    if (owner == nullptr) {
        return 0;
    }
    standin::destroyWindowDc(dc);
    presentIfDirty(owner);
    return 1;
}

namespace standin {

void windowSurfaceChanged(HWND window) {
    if (wm::Window* w = wm::find(window)) {
        windowSurfaceChanged(window, RECT{0, 0, w->surface.width, w->surface.height});
    }
}

// The dirty rectangle has meaning only while dirty is set: the first change after a present
// replaces the old one, and further changes widen it. For example, (0,0,5,5) and then (3,3,9,9)
// gives (0,0,9,9).
void windowSurfaceChanged(HWND window, const RECT& changed) {
    wm::Window* w = wm::find(window);
    if (w == nullptr) {
        return;
    }
    RECT& u = w->dirtyRect;
    if (w->dirty) {
        u = {std::min(u.left, changed.left), std::min(u.top, changed.top), std::max(u.right, changed.right),
             std::max(u.bottom, changed.bottom)};
    } else {
        u = changed;
    }
    w->dirty = true;
}

}  // namespace standin
