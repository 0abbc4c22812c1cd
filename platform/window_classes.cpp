// Window classes of the stand-in: registration by name (compared without regard to case, as
// Windows does), lookup by name or atom, and unregistration once no window uses the class.
#include "window_state.h"

#include <strings.h>

namespace standin::wm {

State& state() {
    static State instance;
    return instance;
}

// A name pointer whose value is small enough for IS_INTRESOURCE carries an atom and is compared as
// a number; anything else is read as a string. Entries are held by unique_ptr, so the returned
// pointer stays good while the list grows, until UnregisterClassA erases that class.
WindowClass* findClass(LPCSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    for (auto& entry : state().classes) {
        if (IS_INTRESOURCE(name) ? entry->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name))
                                 : strcasecmp(entry->name.c_str(), name) == 0) {
            return entry.get();
        }
    }
    return nullptr;
}

}  // namespace standin::wm

using namespace standin::wm;

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    // Because findClass ignores case, "Main" is refused once "MAIN" is registered. An atom in
    // place of the class name is refused too, before its first character would be read.
    if (wc == nullptr || wc->cbSize != sizeof(WNDCLASSEXA) || wc->lpfnWndProc == nullptr ||
        wc->lpszClassName == nullptr || IS_INTRESOURCE(wc->lpszClassName) || wc->lpszClassName[0] == '\0' ||
        findClass(wc->lpszClassName) != nullptr) {
        return 0;
    }
    auto entry = std::make_unique<WindowClass>();
    entry->name = wc->lpszClassName;
    // The counter never steps back on unregistration: the first class gets 0xC001, the next
    // 0xC002.
    entry->atom = state().nextAtom++;
    entry->style = wc->style;
    entry->procedure = wc->lpfnWndProc;
    entry->instance = wc->hInstance;
    entry->icon = wc->hIcon;
    entry->smallIcon = wc->hIconSm;
    entry->cursor = wc->hCursor;
    entry->background = wc->hbrBackground;
    ATOM atom = entry->atom;
    state().classes.push_back(std::move(entry));
    return atom;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    WindowClass* found = findClass(className);
    // Windows keep a plain pointer to their class, so erasing one still in use would leave them
    // pointing at freed memory.
    if (found == nullptr || found->windows > 0) {
        return FALSE;
    }
    auto& classes = state().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it) {
        if (it->get() == found) {
            classes.erase(it);
            break;
        }
    }
    return TRUE;
}
