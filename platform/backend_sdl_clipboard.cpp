// The SDL backend's clipboard: SDL's clipboard text, shared with the desktop's other programs.
// SDL keeps it only while its video is running, which a window of ours has started.
#include "standin_internal.h"

#include <SDL.h>

namespace standin::backend {

bool setClipboardText(const std::string& utf8Text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(utf8Text.c_str()) == 0;
}

// SDL empties it by owning it with an empty text, which other programs read as no text.
bool clearClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText("") == 0; }

// SDL gives an empty text for an empty one, for none and for one too long to come in one piece
// alike: an empty text is none here.
ClipboardHolds clipboardText(std::string& utf8Text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return ClipboardHolds::NoText;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return ClipboardHolds::NoText;
    utf8Text = text;
    SDL_free(text);
    return utf8Text.empty() ? ClipboardHolds::NoText : ClipboardHolds::Text;
}

}  // namespace standin::backend
