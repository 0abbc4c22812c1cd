// The keys the editor reads by position: Windows gives the layout's virtual key in wParam and the
// key's place, its scan code, in bits 16 to 23 of lParam (bit 24 for the extended keys).
#include "shell/key_position.h"

#include <cstdint>

namespace {

constexpr unsigned LeftOfBrackets = 0x1A;  // right of P: [ on a US keyboard, "ú" on a Czech one
constexpr unsigned RightOfBrackets = 0x1B;

}  // namespace

int KeyByPosition(WPARAM virtualKey, LPARAM keyData) {
    const auto data = static_cast<uint32_t>(keyData);
    const unsigned scanCode = (data >> 16) & 0xFF;
    const bool extended = (data & (1u << 24)) != 0;
    const int key = static_cast<int>(virtualKey);
    if (scanCode == 0) return key;
    if (!extended && scanCode == LeftOfBrackets) return VK_OEM_4;
    if (!extended && scanCode == RightOfBrackets) return VK_OEM_6;
    if (key == VK_OEM_4 || key == VK_OEM_6) return 0;
    return key;
}
