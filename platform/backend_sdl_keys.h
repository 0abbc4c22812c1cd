// The SDL backend's keys as Windows names them: the virtual key of an SDL key event.
#pragma once

#include "win32.h"

#include <SDL.h>

namespace standin {

// The virtual key of a key with this scan code (its place on the keyboard) and key code (what the
// keyboard layout makes of it), or 0 for a key the program never hears of. Windows names the
// digit row, the keys right of P and the numeric keypad by their place, whatever the layout, and
// the letters by the layout; so does this.
int virtualKeyOf(SDL_Scancode scancode, SDL_Keycode key);

}  // namespace standin
