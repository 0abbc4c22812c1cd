// Names of message-box buttons: Windows names them in the language of the system, so a Czech
// user's box asks "Ano", "Ne", "Storno"; elsewhere the English names.
#include "backend_sdl_buttons.h"


#include <cctype>
#include <cstring>
#include <initializer_list>

namespace standin {

// Turns a Windows message-box type into the buttons, keys and answers to show for it. The form
// builder picks a row of its table, names each button by the Czech flag, then checks the default
// index against the finished list. Nothing is remembered between calls.
bool czechMessages(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || *value == 0) continue;
        // The first value set decides even when it is not Czech. The third character is checked so
        // that "csb_PL" does not pass.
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
        // The literal is split because the "e" would otherwise be read as another digit of the
        // \x99 escape.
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
    // MB_DEFBUTTON3 is 0x200, which gives 2; a Yes and No box has no index 2, so 0 is returned.
    const int index = static_cast<int>((type & MB_DEFMASK) >> 8);
    return index < buttons ? index : 0;
}

MessageBoxForm messageBoxForm(unsigned type, bool czech) {
    struct Kind {
        unsigned type;
        std::initializer_list<int> ids;
        int escapeId;
    };
    static const Kind kinds[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}, 0},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, 0},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDCANCEL},
    };
    // A type outside the table keeps this row, OK alone.
    const Kind* kind = &kinds[0];
    for (const Kind& k : kinds) {
        if ((type & MB_TYPEMASK) == k.type) kind = &k;
    }
    MessageBoxForm form;
    for (int id : kind->ids) {
        const char* name = buttonName(id, czech);
        const bool lettered = id != IDOK && id != IDCANCEL;
        form.buttons.push_back({id, name, lettered ? static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))) : '\0'});
    }
    form.defaultIndex = defaultButtonIndex(type, static_cast<int>(form.buttons.size()));
    form.escapeId = kind->escapeId;
    form.sessionEndId = form.buttons.front().id;
    // The last match wins, so Cancel must come after No.
    for (int id : {IDNO, IDCANCEL}) {
        for (const MessageBoxButton& button : form.buttons) {
            if (button.id == id) form.sessionEndId = id;
        }
    }
    const unsigned icon = type & MB_ICONMASK;
    // Compared whole, since MB_ICONWARNING (0x30) contains the bits of MB_ICONERROR and
    // MB_ICONQUESTION.
    form.icon = icon == MB_ICONERROR || icon == MB_ICONWARNING || icon == MB_ICONQUESTION || icon == MB_ICONINFORMATION
                    ? icon
                    : 0;
    return form;
}

}  // namespace standin
