// The system's clipboard, for text: what the editor copies goes there as Unicode text, and a
// paste reads it back, whichever program put it there.
#pragma once

#include "platform/win32.h"

#include <string>

// Puts ASCII text on the clipboard in place of what it held; false when the clipboard could not
// be had or memory ran out.
bool PutClipboardText(HWND owner, const std::string& text);
// What the clipboard held when it was read for text.
enum class ClipboardRead {
    Text,        // its text, whole
    NoText,      // no text at all
    TooLong,     // a text of more than the units asked for; none of it is taken
    Unreadable,  // text it could not give: held by another program, or not handed over
};
// The clipboard's Unicode text, one byte a UTF-16 unit: ASCII as it is, anything else as 0x7F,
// so that a reader sees a character it does not take at the same place. `text` is set only when
// the answer is Text.
ClipboardRead TakeClipboardText(HWND owner, std::string& text, size_t maxUnits);
