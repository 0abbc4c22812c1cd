// The SDL backend's message-box buttons, named as Windows names them in the user's language:
// Czech for a Czech locale, English otherwise.
#pragma once

#include "standin_internal.h"

namespace standin {

// Whether the user's locale for messages is Czech ("cs", "cs_CZ.UTF-8"), the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty deciding, as gettext decides.
bool czechMessages(const char* lcAll, const char* lcMessages, const char* lang);

// The UTF-8 name of the button with this result id (IDOK, IDCANCEL, IDYES, ...).
const char* buttonName(int id, bool czech);

// Which of a box's buttons Return presses, counted from 0: the first, or the second or third
// where the box's type asks for it (MB_DEFBUTTON2, MB_DEFBUTTON3), as Windows does; the first
// where the box has no such button.
int defaultButtonIndex(unsigned type, int buttons);

// The buttons of a box of this type (MB_OK, MB_YESNO, ...) as Windows shows them, named in the
// user's language, each but OK and Cancel with its name's first letter as its key, the default
// one, and the answers of Escape (Cancel, No in a box of Yes and No, OK in a box of OK alone, none
// in a box of Abort, Retry and Ignore) and of a session's end (Cancel, else No, else the first
// button).
MessageBoxForm messageBoxForm(unsigned type, bool czech);

}  // namespace standin
