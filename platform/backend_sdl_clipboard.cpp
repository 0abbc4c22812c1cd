// The SDL backend's clipboard: SDL's clipboard text, shared with the desktop's other programs.
// SDL keeps it only while its video is running, which a window of ours has started.
#include "standin_internal.h"

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <climits>
#include <cstring>
#include <poll.h>

namespace standin::backend {
namespace {

// Where SDL runs on X11, X itself says what SDL's empty answer stood for. Over a connection of
// our own (SDL's events stay SDL's), with a window of our own that receives the text: no owner is
// no text; an owner that refuses text has none; an owner that sends it in pieces (INCR, which
// SDL does not take) holds one too long to be handed over whole; else its text, empty or not.
// Unknown where X cannot tell within a second.
enum class Probe { Unknown, NoText, Text, TooLong };

Probe askX(std::string& utf8Text) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return Probe::Unknown;
    static Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) return Probe::Unknown;
    static const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom pieces = XInternAtom(display, "INCR", False);
    const Atom property = XInternAtom(display, "VELL_CLIPBOARD", False);
    if (XGetSelectionOwner(display, clipboard) == None) return Probe::NoText;
    XDeleteProperty(display, window, property);
    XConvertSelection(display, clipboard, utf8, property, window, CurrentTime);
    XFlush(display);
    XEvent event;
    const Uint32 start = SDL_GetTicks();
    while (!XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
        // The owner may be SDL itself, which answers as its events are pumped.
        SDL_PumpEvents();
        if (SDL_GetTicks() - start > 1000) return Probe::Unknown;
        pollfd ready{ConnectionNumber(display), POLLIN, 0};
        poll(&ready, 1, 10);
    }
    if (event.xselection.property == None) return Probe::NoText;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type, &format,
                           &items, &after, &data) != Success)
        return Probe::Unknown;
    Probe probe = Probe::Unknown;
    if (type == pieces) {
        probe = Probe::TooLong;
    } else if ((type == utf8 || type == XA_STRING) && format == 8) {
        utf8Text.assign(reinterpret_cast<const char*>(data), items);
        probe = Probe::Text;
    }
    if (data != nullptr) XFree(data);
    return probe;
}

}  // namespace

bool setClipboardText(const std::string& utf8Text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(utf8Text.c_str()) == 0;
}

// SDL empties it by owning it with an empty text, which other programs read as no text.
bool clearClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText("") == 0; }

// SDL gives an empty text for an empty one, for none and for one too long to come in one piece
// alike: X tells them apart where it can, and an empty answer is no text elsewhere.
ClipboardHolds clipboardText(std::string& utf8Text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return ClipboardHolds::NoText;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return ClipboardHolds::NoText;
    utf8Text = text;
    SDL_free(text);
    if (!utf8Text.empty()) return ClipboardHolds::Text;
    switch (askX(utf8Text)) {
    case Probe::Text:
        return ClipboardHolds::Text;
    case Probe::TooLong:
        return ClipboardHolds::TooLong;
    case Probe::NoText:
    case Probe::Unknown:
        break;
    }
    utf8Text.clear();
    return ClipboardHolds::NoText;
}

}  // namespace standin::backend
