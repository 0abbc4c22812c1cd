// Held keys on Windows: the thread's keyboard state, which GetKeyState reads.
#include "tests/support/held_keys.h"

#include "platform/win32.h"

namespace support {

void SetHeldKeys(bool ctrl, bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    const BYTE ctrlState = ctrl ? 0x80 : 0;
    const BYTE shiftState = shift ? 0x80 : 0;
    keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrlState;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shiftState;
    SetKeyboardState(keys);
}

}  // namespace support
