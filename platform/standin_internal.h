// Internal contract between the parts of the stand-in: the software GDI (gdi_*.cpp, text_*.cpp),
// the window manager (window_*.cpp) and the backends (backend_sdl.cpp, backend_headless.cpp).
// Nothing outside platform/ includes this header.
#pragma once

#include "win32.h"

#include <cstdint>
#include <vector>

namespace standin {

// A 32-bit XRGB surface (0x00RRGGBB per pixel), rows top-down, pitch in pixels.
struct Surface {
    int width = 0;
    int height = 0;
    int pitch = 0;
    uint32_t* pixels = nullptr;
    std::vector<uint32_t> storage;  // owns the pixels unless they live elsewhere

    void allocate(int w, int h) {
        width = w;
        height = h;
        pitch = w;
        storage.assign(static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0), 0xFFFFFFu);
        pixels = storage.data();
    }
};

// ---- provided by the GDI (gdi_*.cpp) -----------------------------------------------
// A device context that draws onto a window's surface. The window owns the surface.
HDC createWindowDc(HWND window, Surface* surface);
// Deletes a DC made by createWindowDc (DeleteDC refuses window DCs).
void destroyWindowDc(HDC dc);
// The window a DC draws into, or null for a memory DC.
HWND windowOfDc(HDC dc);
// Number of live GDI objects: DCs, bitmaps, brushes, pens.
int liveGdiObjects();

// ---- provided by the window manager (window_*.cpp) ---------------------------------
// Called by the GDI after it has drawn into a window DC (BitBlt, FillRect, lines, text, ...),
// so the backend can show the window's surface.
void windowSurfaceChanged(HWND window);

// ---- provided by each backend (backend_sdl.cpp or backend_headless.cpp) ------------
namespace backend {
bool createWindow(HWND window, const char* title, int clientWidth, int clientHeight, HINSTANCE instance,
                  int iconId, int smallIconId);
void destroyWindow(HWND window);
void showWindow(HWND window, int command);
void present(HWND window, const Surface& surface);
// Turns pending native events into posted window messages; returns without waiting.
void pumpEvents();
// Waits until a native event arrives or timeoutMs passes (INFINITE: no timeout).
// Returns true when an event arrived.
bool waitForEvents(DWORD timeoutMs);
DWORD tickCount();
SHORT asyncKeyState(int virtualKey);
int messageBox(HWND owner, const char* utf8Text, const char* utf8Caption, UINT type);
UINT joystickCount();
MMRESULT joystickPosition(UINT id, JOYINFO* info);
MMRESULT joystickCaps(UINT id, JOYCAPSA* caps);
int screenWidth();
int screenHeight();
}  // namespace backend

}  // namespace standin
