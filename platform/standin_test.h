// Test hooks of the stand-in (most of them its headless backend's; the last ones its SDL
// backend's and its message boxes'), for native-only tests. Besides the tests, only the files
// that provide the hooks include this header.
#pragma once

#include "platform/win32.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace standin::test {

// Number of live GDI objects (DCs, bitmaps, brushes, pens).
int liveGdiObjects();
// Bytes of bitmap pixel memory held outside the C heap: large pixel blocks are mapped on their
// own, so heap figures do not show them.
size_t mappedPixelMemory();

// The headless clock: GetTickCount returns this value. It advances only when a test sets or
// advances it, or when MsgWaitForMultipleObjects waits with a finite timeout and nothing is
// queued (it then advances by the timeout, as if the time had passed).
void setTickCount(DWORD ticks);
void advanceTicks(DWORD milliseconds);

// Asynchronous key state: GetAsyncKeyState(vk) is negative while the key is set down.
void setKeyDown(int virtualKey, bool down);
void releaseAllKeys();

// The first joystick: absent by default (joyGetPos answers JOYERR_UNPLUGGED).
struct Joystick {
    bool attached = false;
    UINT xMin = 0, xMax = 65535, yMin = 0, yMax = 65535;
    UINT x = 32767, y = 32767;
    UINT buttons = 0;
    bool capabilitiesFail = false;  // joyGetDevCapsA fails although the device answers
};
void setJoystick(const Joystick& joystick);
void setJoystickDriverCount(UINT devices);  // what joyGetNumDevs answers (default 16)

// Message boxes shown so far (text and caption as UTF-8); each is answered with `answer`.
struct MessageBoxRecord {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
    size_t textsBefore;  // how many texts had been drawn when the box opened (drawnTexts)
    int presentsBefore;  // how often the owner's surface had been shown when the box opened
};
const std::vector<MessageBoxRecord>& messageBoxes();
void clearMessageBoxes();
void setMessageBoxAnswer(int answer);
// The clipboard holds a text too long to be handed over whole (as X hands one over in pieces),
// until the next text is set or the clipboard is emptied.
void holdClipboardTextTooLong();

// While recording is on, every text drawn with DrawTextA or DrawTextW into any device context, in
// order: the text after conversion (UTF-8), the rectangle and format it was drawn with, the
// context's text colour and background mode at that moment. Off at start; switching it on or off
// empties the record.
struct TextRecord {
    HDC dc;
    std::string text;
    RECT rect;
    COLORREF colour;
    int backgroundMode;
    UINT format;
};
void recordDrawnTexts(bool on);
const std::vector<TextRecord>& drawnTexts();
void clearDrawnTexts();

// Input as the backend would deliver it: posts the window message to the window's queue. The
// point is in the window's client coordinates; outside the client area it reaches the window
// only while the window has captured the mouse, as on Windows.
void postMouse(HWND window, UINT message, int x, int y);
// The wheel turned over the window at client point (x, y), as the backend would post it
// (WM_MOUSEWHEEL or, sideways, WM_MOUSEHWHEEL; `keys` are the MK_* flags held).
void postWheel(HWND window, int delta, bool sideways, int x, int y, WORD keys = 0);
// Files or folders (UTF-8 names) dropped on the window: WM_DROPFILES goes to its queue if the
// window takes dropped files (DragAcceptFiles).
void dropFiles(HWND window, const std::vector<std::string>& names);
// The title the window's title bar shows (UTF-8), empty once the window is gone.
std::string windowTitle(HWND window);
// The user clicks the window's close box (WM_CLOSE goes to the window's queue).
void postClose(HWND window);
// Calls made to the backend so far, for the window flow tests.
bool windowShown(HWND window);
// A copy of the window's client surface as 0x00RRGGBB pixels, top-down rows: what the window
// showed when it was last presented (white before that); empty once the window is destroyed.
std::vector<uint32_t> windowPixels(HWND window, int* width, int* height);
// Number of times the window's surface was handed to the backend for display.
int presentCount(HWND window);
// The icon the backend shows for the window (its class's large icon, else the small one,
// decoded from the .ico resource) as 0xAARRGGBB pixels, top-down rows; empty if it has none.
std::vector<uint32_t> windowIcon(HWND window, int* width, int* height);

// While on, the backend refuses every new window: CreateWindowExA fails before any message.
void failWindowCreation(bool on);

// The arguments the process was started with, as main() hands them to the stand-in (UTF-8, the
// program's name first); GetCommandLineW answers them as one command line from then on.
void setCommandLine(const std::vector<std::string>& arguments);

// While on, the stand-in notes each WriteFile, FlushFileBuffers, ReplaceFileW and MoveFileExW
// as "write NAME", "flush NAME", "replace NAME" (the replaced file) and "move NAME" (the
// destination), NAME being the file's name without its folder. Switching it on or off empties
// the record.
void recordFileCalls(bool on);
const std::vector<std::string>& fileCalls();
// ReplaceFileW fails with `error` from now on (0: works again). With
// ERROR_UNABLE_TO_MOVE_REPLACEMENT it removes the replaced file first, as Windows may.
void failReplaceFile(DWORD error);
// MoveFileExW fails from now on, or works again.
void failMoveFile(bool on);

// Destroys every window and class and empties the queue, so a test starts afresh.
void resetWindows();

// Message boxes of the window manager's own (the SDL backend shows them): called once the box
// is on screen, before its message loop runs, with the box and its owner.
void setMessageBoxOpenHook(std::function<void(HWND box, HWND owner)> hook);
// The SDL backend: the id of the SDL window behind a window (0 for none), for SDL events a test
// pushes as the display would send them.
unsigned sdlWindowId(HWND window);
// The SDL backend: what it does when its display is gone (the X server ended or crashed): every
// window hears WM_ENDSESSION (TRUE), as at a session's end, and the process ends (exit code 1).
[[noreturn]] void displayLost();

}  // namespace standin::test
