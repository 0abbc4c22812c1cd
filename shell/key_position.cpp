// The keys the editor reads by position: Windows gives the layout's virtual key in wParam and the
// key's place, its scan code, in bits 16 to 23 of lParam (bit 24 for the extended keys).
#include "shell/key_position.h"

#include <cstdint>

namespace {

constexpr unsigned LeftOfBrackets = 0x1A;  // right of P: [ on a US keyboard, "ú" on a Czech one
constexpr unsigned RightOfBrackets = 0x1B;

// Whether a keyboard sends this scan code for a key of its own: the main block, the function keys
// to F12 and the numeric pad (0x01 to 0x58), and the Japanese and Brazilian extra keys. Wine hands
// a key its X layout has no place for a spare code past these (0x69 for the key right of P on a
// Czech layout), with the layout's virtual key.
bool IsKeyboardScanCode(unsigned scanCode, bool extended) {
    if (extended) return true;  // a key of the extended block: never one of the two
    if (scanCode >= 0x01 && scanCode <= 0x58) return true;
    switch (scanCode) {
    case 0x70:  // kana
    case 0x73:  // Ro, Brazilian /
    case 0x79:  // convert
    case 0x7B:  // no convert
    case 0x7D:  // yen
    case 0x7E:  // Brazilian keypad .
        return true;
    default:
        return false;
    }
}

}  // namespace

int KeyByPosition(WPARAM virtualKey, LPARAM keyData) {
    const auto data = static_cast<uint32_t>(keyData);
    const unsigned scanCode = (data >> 16) & 0xFF;
    const bool extended = (data & (1u << 24)) != 0;
    const int key = static_cast<int>(virtualKey);
    if (scanCode == 0 || !IsKeyboardScanCode(scanCode, extended)) return key;
    if (!extended && scanCode == LeftOfBrackets) return VK_OEM_4;
    if (!extended && scanCode == RightOfBrackets) return VK_OEM_6;
    if (key == VK_OEM_4 || key == VK_OEM_6) return 0;
    return key;
}
