// Virtual keys of the SDL backend's key events.
#include "backend_sdl_keys.h"

namespace standin {
namespace {

// Keys Windows names by their place on the keyboard: on a Czech keyboard the digit row types
// "ě", "š", ... and the keys right of P type "ú" and ")", yet they are VK_1, VK_2, ... and
// VK_OEM_4, VK_OEM_6 all the same.
int virtualKeyByPlace(SDL_Scancode scancode) {
    // SDL numbers 1 to 9 in a row but puts 0 after 9, so 0 has its own case below. SDL_SCANCODE_3
    // gives '1' + 2, which is '3'.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return '1' + (scancode - SDL_SCANCODE_1);
    }
    // KP_0 likewise comes after KP_9 in SDL, while VK_NUMPAD0 comes before VK_NUMPAD1; KP_4 gives
    // VK_NUMPAD0 + 1 + 3.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return VK_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1);
    }
    switch (scancode) {
    case SDL_SCANCODE_0:
        return '0';
    case SDL_SCANCODE_KP_0:
        return VK_NUMPAD0;
    case SDL_SCANCODE_LEFTBRACKET:
        return VK_OEM_4;
    case SDL_SCANCODE_RIGHTBRACKET:
        return VK_OEM_6;
    case SDL_SCANCODE_KP_PLUS:
        return VK_ADD;
    case SDL_SCANCODE_KP_MINUS:
        return VK_SUBTRACT;
    // Shares VK_RETURN with the main Return key; only scanCodeOf's 0x11C tells the two apart.
    case SDL_SCANCODE_KP_ENTER:
        return VK_RETURN;
    default:
        return 0;
    }
}

// Asked only for keys virtualKeyByPlace leaves at 0. SDL's letter codes are lower-case ASCII and
// Windows' are upper-case, so SDLK_c gives 'A' + 2, which is 'C'. Left and right Shift, Ctrl and
// Alt each fall together into one virtual key.
int virtualKeyByLayout(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return 'A' + (key - SDLK_a);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return VK_F1 + (key - SDLK_F1);
    }
    switch (key) {
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_DOWN:
        return VK_DOWN;
    case SDLK_RETURN:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_TAB:
        return VK_TAB;
    case SDLK_BACKSPACE:
        return VK_BACK;
    case SDLK_DELETE:
        return VK_DELETE;
    case SDLK_INSERT:
        return VK_INSERT;
    case SDLK_HOME:
        return VK_HOME;
    case SDLK_END:
        return VK_END;
    case SDLK_PAGEUP:
        return VK_PRIOR;
    case SDLK_PAGEDOWN:
        return VK_NEXT;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
        return VK_MENU;
    default:
        return 0;
    }
}

}  // namespace

// Place must be asked first: the Czech digit row has key codes such as that of "ě", which the
// layout table would turn into 0.
int virtualKeyOf(SDL_Scancode scancode, SDL_Keycode key) {
    const int byPlace = virtualKeyByPlace(scancode);
    return byPlace != 0 ? byPlace : virtualKeyByLayout(key);
}

unsigned scanCodeOf(SDL_Scancode scancode) {
    // Here SDL's placing of 0 after 9 fits the scan codes, which also run on from 9 to 0: 1 gives
    // 0x02, 9 gives 0x0A and 0 gives 0x0B.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) return 0x02 + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
    case SDL_SCANCODE_LEFTBRACKET:
        return 0x1A;
    case SDL_SCANCODE_RIGHTBRACKET:
        return 0x1B;
    case SDL_SCANCODE_KP_7:
        return 0x47;
    case SDL_SCANCODE_KP_8:
        return 0x48;
    case SDL_SCANCODE_KP_9:
        return 0x49;
    case SDL_SCANCODE_KP_MINUS:
        return 0x4A;
    case SDL_SCANCODE_KP_4:
        return 0x4B;
    case SDL_SCANCODE_KP_5:
        return 0x4C;
    case SDL_SCANCODE_KP_6:
        return 0x4D;
    case SDL_SCANCODE_KP_PLUS:
        return 0x4E;
    case SDL_SCANCODE_KP_1:
        return 0x4F;
    case SDL_SCANCODE_KP_2:
        return 0x50;
    case SDL_SCANCODE_KP_3:
        return 0x51;
    case SDL_SCANCODE_KP_0:
        return 0x52;
    // From here on the codes carry the 0x100 mark of an extended key. Without it the Up arrow,
    // 0x148, could not be told from keypad 8, 0x48.
    case SDL_SCANCODE_KP_ENTER:
        return 0x11C;
    case SDL_SCANCODE_UP:
        return 0x148;
    case SDL_SCANCODE_LEFT:
        return 0x14B;
    case SDL_SCANCODE_RIGHT:
        return 0x14D;
    case SDL_SCANCODE_DOWN:
        return 0x150;
    default:
        return 0;
    }
}

}  // namespace standin
