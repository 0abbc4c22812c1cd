// The system's clipboard, for text: what the editor copies goes there as Unicode text, and a
// paste reads it back, whichever program put it there.
#pragma once

#include "platform/win32.h"

#include <string>

// Puts ASCII text on the clipboard in place of what it held; false when the clipboard could not
// be had or memory ran out.
bool PutClipboardText(HWND owner, const std::string& text);
// The clipboard's Unicode text, one byte a UTF-16 unit: ASCII as it is, anything else as 0x7F,
// so that a reader sees a character it does not take at the same place. False when the
// clipboard holds no text or could not be had.
bool TakeClipboardText(HWND owner, std::string& text, size_t maxUnits);
