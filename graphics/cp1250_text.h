// The editor's texts are Windows-1250 bytes. They are shown through these helpers, which
// convert them from code page 1250, so Czech letters come out right on any system.
#pragma once

#include "platform/win32.h"

// DrawTextA's contract (length -1 = up to the terminating zero), for a Windows-1250 text.
int DrawText1250(HDC dc, const char* text, RECT* rect, UINT format);
// MessageBoxA's contract for Windows-1250 text and caption.
int MessageBox1250(HWND owner, const char* text, const char* caption, UINT type);
