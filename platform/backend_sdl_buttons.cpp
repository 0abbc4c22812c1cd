// Names of message-box buttons: Windows names them in the language of the system, so a Czech
// user's box asks "Ano", "Ne", "Storno"; elsewhere the English names.
#include "backend_sdl_buttons.h"

#include "win32.h"

#include <cstring>
#include <initializer_list>

namespace standin {

bool czechMessages(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || *value == 0) continue;
        return std::strncmp(value, "cs", 2) == 0 && (value[2] == 0 || value[2] == '_' || value[2] == '.');
    }
    return false;
}

const char* buttonName(int id, bool czech) {
    switch (id) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return czech ? "Storno" : "Cancel";
    case IDYES:
        return czech ? "Ano" : "Yes";
    case IDNO:
        return czech ? "Ne" : "No";
    case IDABORT:
        return czech ? "P\xC5\x99" "eru\xC5\xA1it" : "Abort";
    case IDRETRY:
        return czech ? "Opakovat" : "Retry";
    case IDIGNORE:
        return czech ? "Ignorovat" : "Ignore";
    default:
        return "";
    }
}

int defaultButtonIndex(unsigned type, int buttons) {
    const int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return index < buttons ? index : 0;
}

}  // namespace standin
