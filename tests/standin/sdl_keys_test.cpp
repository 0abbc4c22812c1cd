// The SDL backend names keys as Windows does: the digit row, the keys right of P and the numeric
// keypad by their place on the keyboard, the letters by the layout. The key events are those a
// Czech layout gives (the place's scan code, the character the layout puts there as key code).
#include "platform/backend_sdl_keys.h"

#include <gtest/gtest.h>

namespace {

struct KeyCase {
    const char* what;
    SDL_Scancode scancode;
    SDL_Keycode key;
    int virtualKey;
};

// Key codes of characters beyond ASCII are their Unicode code points.
constexpr SDL_Keycode CzechUAcute = 0xFA;   // ú
constexpr SDL_Keycode CzechECaron = 0x11B;  // ě
constexpr SDL_Keycode CzechSCaron = 0x161;  // š
constexpr SDL_Keycode CzechZCaron = 0x17E;  // ž
constexpr SDL_Keycode CzechSection = 0xA7;  // §

TEST(SdlKeys, KeysAreNamedAsWindowsNamesThemOnACzechAndAUsLayout) {
    const KeyCase cases[] = {
        {"Czech: the key right of P types u with an acute", SDL_SCANCODE_LEFTBRACKET, CzechUAcute, VK_OEM_4},
        {"Czech: the next key types )", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTPAREN, VK_OEM_6},
        {"US: [", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, VK_OEM_4},
        {"US: ]", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, VK_OEM_6},
        {"Czech: 1 types e with a caron", SDL_SCANCODE_1, CzechECaron, '1'},
        {"Czech: 3 types s with a caron", SDL_SCANCODE_3, CzechSCaron, '3'},
        {"Czech: 6 types z with a caron", SDL_SCANCODE_6, CzechZCaron, '6'},
        {"Czech: 0 types e with an acute", SDL_SCANCODE_0, 0xE9, '0'},
        {"US: 5", SDL_SCANCODE_5, SDLK_5, '5'},
        {"keypad +", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, VK_ADD},
        {"keypad -", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, VK_SUBTRACT},
        {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, VK_NUMPAD0},
        {"keypad 7", SDL_SCANCODE_KP_7, SDLK_KP_7, VK_NUMPAD0 + 7},
        {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, VK_RETURN},
        {"Czech QWERTZ: the key where US has Y types z", SDL_SCANCODE_Y, SDLK_z, 'Z'},
        {"Czech QWERTZ: the key where US has Z types y", SDL_SCANCODE_Z, SDLK_y, 'Y'},
        {"US: Z", SDL_SCANCODE_Z, SDLK_z, 'Z'},
        {"X, on either layout", SDL_SCANCODE_X, SDLK_x, 'X'},
        {"Delete", SDL_SCANCODE_DELETE, SDLK_DELETE, VK_DELETE},
        {"the key left of 1 types a section sign", SDL_SCANCODE_GRAVE, CzechSection, 0},
        {"arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, VK_LEFT},
        {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, VK_ESCAPE},
        {"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, VK_RETURN},
        {"right Ctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, VK_CONTROL},
        {"left Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, VK_SHIFT},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(standin::virtualKeyOf(c.scancode, c.key), c.virtualKey) << c.what;
}

// Key messages carry the key's place as Windows does, so that the program can read it there.
TEST(SdlKeys, KeysNamedByPlaceCarryTheScanCodeOfThatPlace) {
    const struct {
        SDL_Scancode scancode;
        unsigned scanCode;
    } cases[] = {{SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_1, 0x02},
                 {SDL_SCANCODE_0, 0x0B},           {SDL_SCANCODE_KP_PLUS, 0x4E},      {SDL_SCANCODE_KP_MINUS, 0x4A},
                 {SDL_SCANCODE_UP, 0x148},         {SDL_SCANCODE_KP_ENTER, 0x11C},    {SDL_SCANCODE_A, 0}};
    for (const auto& c : cases) EXPECT_EQ(standin::scanCodeOf(c.scancode), c.scanCode) << c.scancode;
}

}  // namespace
