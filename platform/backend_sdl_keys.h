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

// The scan code a Windows key message carries in bits 16 to 23 of its lParam (with 0x100 for an
// extended key, bit 24 there) for the keys named by place and the arrows; 0 for the others.
unsigned scanCodeOf(SDL_Scancode scancode);

}  // namespace standin
