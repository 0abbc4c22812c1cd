// The SDL backend's clipboard: SDL's clipboard text, shared with the desktop's other programs.
// SDL keeps it only while its video is running, which a window of ours has started.
#include "standin_internal.h"

#include <SDL.h>

namespace standin::backend {

bool setClipboardText(const std::string& utf8Text) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(utf8Text.c_str()) == 0;
}

bool clipboardText(std::string& utf8Text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return false;
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return false;
    utf8Text = text;
    SDL_free(text);
    return !utf8Text.empty();
}

}  // namespace standin::backend
