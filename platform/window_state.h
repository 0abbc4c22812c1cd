// Shared state of the stand-in's window manager (window_*.cpp): classes, windows, the thread's
// message queue. Private to those files; the backends see only standin_internal.h.
#pragma once

#include "standin_internal.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace standin::wm {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HICON smallIcon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
    int windows = 0;  // live windows of this class
};

struct Window {
    HWND handle = nullptr;
    WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    std::string title;  // as given, Windows-1250
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT frame{};          // outer rectangle in screen coordinates
    POINT clientOrigin{};  // top-left corner of the client area in screen coordinates
    int clientWidth = 0;
    int clientHeight = 0;
    Surface surface;
    bool visible = false;
    bool minimised = false;
    bool destroying = false;
    bool dirty = false;  // drawn into since the backend last showed the surface
    RECT dirtyRect{};    // the part drawn into, while dirty
    bool invalid = false;
    bool erase = false;
    RECT invalidRect{};
    std::vector<HDC> dcs;       // window DCs handed out by GetDC and BeginPaint
    bool acceptsFiles = false;  // DragAcceptFiles: dropped files reach it as WM_DROPFILES
    // Disabled by a modal box: it takes no mouse or key input, and activating it activates the
    // box instead.
    HWND modalBox = nullptr;
};

struct State {
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::map<HWND, std::unique_ptr<Window>> windows;
    uintptr_t nextHandle = 0x10010;
    ATOM nextAtom = 0xC001;
    HWND active = nullptr;
    std::deque<MSG> posted;
    bool quitPending = false;
    int quitCode = 0;
    POINT cursor{};
    HWND capture = nullptr;  // the window that gets the mouse wherever it is
    Surface screen;          // what GetDC(nullptr) draws into
    std::vector<HDC> screenDcs;
};

State& state();

// The live window behind a handle, or null; one being destroyed still counts.
Window* find(HWND window);
WindowClass* findClass(LPCSTR name);

// Sends a message straight to the window's procedure; 0 for a window that is gone.
LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Marks the window's whole client area, or part of it, as needing WM_PAINT.
void invalidate(Window& window, const RECT* rect, bool erase);
// Hands every surface drawn into since it was last shown to the backend.
void presentDirtyWindows();
// Shows one window's surface now if it was drawn into.
void presentIfDirty(HWND window);
// What DefWindowProcA does with WM_ERASEBKGND: fills the client area with the class brush.
LRESULT eraseBackground(HWND window, HDC dc);
// A mode of the window ends (a message box opens, another program takes the focus): it gets
// WM_CANCELMODE, and if it still holds the mouse capture after that, the capture is taken away.
void cancelMode(HWND window);
// Makes the window the active one: the one active before hears WM_ACTIVATE (WA_INACTIVE).
void activateWindow(HWND window);
// Releases the window DCs still handed out for a window (or for the screen: null).
void releaseAllDcs(Window* window);

}  // namespace standin::wm
