// Sets which of Ctrl and Shift the program sees held (GetKeyState) when it handles the next key
// messages, as a user holding them would.
#pragma once

namespace support {

void SetHeldKeys(bool ctrl, bool shift);

}  // namespace support
