// Internal contract between the parts of the stand-in: the software GDI (gdi_*.cpp, text_*.cpp),
// the window manager (window_*.cpp) and the backends (backend_sdl.cpp, backend_headless.cpp).
// Nothing outside platform/ includes this header.
#pragma once

#include "win32.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace standin {

namespace gdi {
// Pixel memory always starts zeroed. Small blocks come from calloc. Large blocks (pictures,
// surfaces) are mapped with all their pages made present in one call: taking a fresh page by a
// fault on first touch costs a trap per 4 KiB, which was most of the time spent reading the map
// pictures at start, and of making a window. `mapped` is the length of such a mapping, 0 for a
// calloc block.
struct FreePixels {
    size_t mapped = 0;
    void operator()(uint8_t* pixels) const;
};
using PixelStorage = std::unique_ptr<uint8_t[], FreePixels>;

// Zeroed pixel memory of `bytes` bytes; empty when memory runs out.
PixelStorage allocateZeroed(size_t bytes);
}  // namespace gdi

// A 32-bit XRGB surface (0x00RRGGBB per pixel), rows top-down, pitch in pixels.
struct Surface {
    int width = 0;
    int height = 0;
    int pitch = 0;
    uint32_t* pixels = nullptr;
    gdi::PixelStorage storage;  // owns the pixels unless they live elsewhere

    // w x h white pixels (none where a side is not positive); an empty surface of no pixels
    // when memory runs out.
    void allocate(int w, int h);
};

// ---- provided by the string services (kernel_strings.cpp) ---------------------------
// Windows-1250 text to UTF-8, with '?' for bytes the code page leaves undefined.
std::string utf8FromCp1250(const char* text);
// UTF-16 text up to its terminating zero to UTF-8, with '?' for a unit that is not a character.
std::string utf8FromUtf16(const WCHAR* text);
// UTF-8 text to UTF-16, with U+FFFD for a byte that does not start a well-formed character.
std::u16string utf16FromUtf8(const std::string& text);
// What GetLastError answers next on this thread.
void setLastError(DWORD error);

// ---- provided by the processes (kernel_process.cpp) ----------------------------------
// Closes a process handle, one OpenProcess or CreateProcessW gave; false when `handle` is none.
bool closeProcessHandle(HANDLE handle);

// ---- provided by the files (file_handles.cpp) -----------------------------------------
// What the file tests ask of the files: a record of the calls that make a file's contents last
// (writes, flushes, renames), and faults that only a failing disk or system would cause.
struct FileTestState {
    bool recording = false;
    std::vector<std::string> calls;  // "write NAME", "flush NAME", "replace NAME", "move NAME"
    // ReplaceFileW fails with this error (0: it works); with ERROR_UNABLE_TO_MOVE_REPLACEMENT it
    // first removes the file it was to replace, as Windows does when that step fails.
    DWORD replaceError = 0;
    bool movesFail = false;  // MoveFileExW fails
};
FileTestState& fileTestState();
// A handle over an open descriptor (a pipe's end), closed with CloseHandle; and the descriptor
// of a file handle, -1 for any other.
HANDLE handleOfDescriptor(int fd, const char* name);
int descriptorOf(HANDLE handle);

// ---- provided by the child processes (kernel_processes.cpp) ---------------------------
// Closes the handle of a child CreateProcessW started; false for any other handle.
bool closeChildProcessHandle(HANDLE handle);
// The exit code of a child CreateProcessW started (STILL_ACTIVE while it runs); false when
// `handle` is no such child.
bool childExitCode(HANDLE handle, DWORD& code);

// ---- provided by the command line (shell_command_line.cpp) ---------------------------
// The arguments main() received; GetCommandLineW answers them as one Windows command line.
void setCommandLine(int count, const char* const* arguments);

// ---- provided by the GDI (gdi_*.cpp) -----------------------------------------------
// A device context that draws onto a window's surface. The window owns the surface.
HDC createWindowDc(HWND window, Surface* surface);
// Deletes a DC made by createWindowDc (DeleteDC refuses window DCs).
void destroyWindowDc(HDC dc);
// The window a DC draws into, or null for a memory DC.
HWND windowOfDc(HDC dc);
// Number of live GDI objects: DCs, bitmaps, brushes, pens.
int liveGdiObjects();
// Bytes of bitmap pixel memory the GDI holds outside the C heap (large blocks are mapped).
size_t mappedPixelMemory();

// ---- provided by the window manager (window_*.cpp) ---------------------------------
// Called by the GDI after it has drawn into a window DC (BitBlt, FillRect, lines, text, ...),
// so the backend can show the window's surface.
void windowSurfaceChanged(HWND window);
// The same for a drawing that changed only that rectangle of the client area.
void windowSurfaceChanged(HWND window, const RECT& changed);

// What the backends report of the native window (window_*.cpp). Focus and minimising send
// WM_ACTIVATE as Windows does, with the minimised flag in the high word of the first parameter;
// an exposed window becomes invalid and gets WM_PAINT.
void windowFocusChanged(HWND window, bool focused);
void windowMinimised(HWND window, bool minimised);
void windowExposed(HWND window);
// The wheel turned over the window: WM_MOUSEWHEEL (or WM_MOUSEHWHEEL, sideways) to it, with the
// delta and the keys held (MK_*) in the first parameter and the mouse's client point (x, y) as a
// screen point in the second, as Windows sends it.
void wheelTurned(HWND window, int delta, bool sideways, int x, int y, WORD keys);
// Files were dropped on the window: WM_DROPFILES with their names (UTF-8), if it takes them.
void filesDropped(HWND window, const std::vector<std::string>& utf8Names);
// Destroys every window and class without calling window procedures and empties the queue.
void resetWindowManager();
// The window a mouse event at client point (x, y) of `window` goes to, as Windows routes it:
// the window that has captured the mouse wherever the point is, else `window` when the point
// lies in its client area, else none.
HWND mouseTarget(HWND window, int x, int y);

// A message box as a window of the stand-in (window_message_box.cpp), for a backend that shows
// real windows: the box disables and deactivates its owner, runs its own message loop (the
// program's other windows are still painted) and gives the owner back its activation at the end.
// Return and Space press the focused button (at first the default one), a button's letter presses
// it, Tab and the arrows move the focus, Escape and the close box answer `escapeId` where the box
// has one. A session's end
// (WM_ENDSESSION with TRUE in the queue) ends the box with `sessionEndId` and leaves the message
// queued for the program. 0 when no window could be made.
struct MessageBoxButton {
    int id = 0;
    std::string utf8Name;
    char mnemonic = 0;  // the key ('A' to 'Z') of its underlined letter, alone or with Alt; 0: none
};
struct MessageBoxForm {
    std::vector<MessageBoxButton> buttons;
    int defaultIndex = 0;
    int escapeId = 0;  // 0: neither Escape nor the close box answers
    int sessionEndId = 0;
    UINT icon = 0;  // MB_ICONERROR, MB_ICONWARNING, MB_ICONQUESTION, MB_ICONINFORMATION or 0
};
int modalMessageBox(HWND owner, const std::string& utf8Text, const std::string& utf8Caption,
                    const MessageBoxForm& form);
// The native window of a box made by modalMessageBox is shown: the backend may tie it to its
// owner's (set by the backend; none by default).
extern void (*messageBoxShown)(HWND box, HWND owner);

// ---- provided by the resources (resource_*.cpp) ------------------------------------
// The resource number of an icon from LoadIconA, or 0 for a system icon or a bad handle.
int iconResourceId(HICON icon);
// The bytes of the embedded .ico file with that resource number.
bool iconResourceBytes(int id, const unsigned char** bytes, size_t* size);
// One image of an .ico file as 0xAARRGGBB pixels, rows top-down.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
};
// Decodes the image of an .ico file whose size is nearest to preferredSize (BMP images of
// 1, 4, 8, 24 or 32 bits with their AND mask).
bool decodeIcon(const unsigned char* bytes, size_t size, int preferredSize, IconImage* out);

// ---- provided by each backend (backend_sdl.cpp or backend_headless.cpp) ------------
namespace backend {
bool createWindow(HWND window, const char* title, int clientWidth, int clientHeight, HINSTANCE instance, int iconId,
                  int smallIconId);
void destroyWindow(HWND window);
void showWindow(HWND window, int command);
// The window's title changed (SetWindowTextA), UTF-8.
void setTitle(HWND window, const char* utf8Title);
// Shows the window's surface; only the rectangle `changed` differs from what was shown before.
void present(HWND window, const Surface& surface, const RECT& changed);
// Turns pending native events into posted window messages; returns without waiting.
void pumpEvents();
// Waits until a native event arrives or timeoutMs passes (INFINITE: no timeout).
// Returns true when an event arrived.
bool waitForEvents(DWORD timeoutMs);
DWORD tickCount();
// Sleep: lets the backend's clock run on by that many milliseconds.
void sleep(DWORD milliseconds);
SHORT asyncKeyState(int virtualKey);
int messageBox(HWND owner, const char* utf8Text, const char* utf8Caption, UINT type);
// While on, the native window receives the mouse outside its client area too.
void captureMouse(bool on);
// Told of every text the GDI draws (the headless backend keeps a record for tests).
void textDrawn(HDC dc, const std::string& utf8Text, const RECT& rect, COLORREF colour, int backgroundMode, UINT format);
UINT joystickCount();
MMRESULT joystickPosition(UINT id, JOYINFO* info);
MMRESULT joystickCaps(UINT id, JOYCAPSA* caps);
int screenWidth();
int screenHeight();
// The system clipboard's text, UTF-8 with LF line ends: replaced, emptied (it then holds no
// text), and read: its text (which may be empty), none, or one too long to be handed over whole.
enum class ClipboardHolds { NoText, Text, TooLong };
bool setClipboardText(const std::string& utf8Text);
bool clearClipboard();
ClipboardHolds clipboardText(std::string& utf8Text);
}  // namespace backend

}  // namespace standin
