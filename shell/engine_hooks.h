// The hooks: free functions with fixed names that the application provides and the shell calls.
#pragma once

#include "platform/win32.h"

#include <cstdint>

// Bits: 1 left, 2 right, 4 up, 8 down, 16 button 1, 32 button 2.
using JoystickState = uint16_t;

// The process's command line, first of all: true when it asked only about the program (its
// help or version), answered on the console; the program then ends with exit code 0.
bool OnAppAnswerCommandLine(LPCWSTR commandLine);
// The process's command line, before anything else runs; false ends the program with exit code 1.
bool OnAppCommandLine(LPCWSTR commandLine);
bool OnAppCreate(HINSTANCE instance);
void OnAppStart(HWND window);
void OnAppEnd();
void OnAppActivate(HWND window);
void OnAppDeactivate(HWND window);
void OnAppPaint(HDC dc);
void OnAppCycle();
void OnKeys();
void OnJoystick(JoystickState state);
void OnMouseDown(int x, int y, bool left);
void OnMouseUp(int x, int y, bool left);
void OnMouseMove(int x, int y);
// The mouse wheel turned by `delta` (120 a notch, less for a smooth wheel; positive away from
// the user, or to the right for a sideways wheel), with the mouse at client point (x, y) and
// Ctrl and Shift held or not.
void OnMouseWheel(int delta, bool sideways, int x, int y, bool ctrl, bool shift);
// A file or folder was dropped on the window: the first of the names dropped together, and how
// many more came with it (`others`, in order, each zero-ended; null when none).
void OnAppOpenPath(LPCWSTR path, const LPCWSTR* others, UINT otherCount);
// A key pressed while the window has the focus (WM_KEYDOWN): its virtual key, the repeat count
// of the message, and whether Ctrl and Shift were held.
void OnKeyDown(int virtualKey, int repeatCount, bool ctrl, bool shift);
// The user asks to close the window (WM_CLOSE: close box, system menu, Alt+F4); true lets the
// window close.
bool OnAppClose();
// The exit code of a program whose window was closed, or whose command line was refused (0 then
// means 1).
int OnAppExitCode();
// The session ends (log off, shut down: WM_QUERYENDSESSION); true lets it end, false refuses.
bool OnAppQueryEndSession();
// The session ends now (WM_ENDSESSION): the program writes what must survive and ends.
void OnAppEndSession();
// The window lost the mouse capture (WM_CAPTURECHANGED): a message box opened, another program
// took the focus, or the program released it. A press under way will see no release.
void OnMouseCaptureLost();
