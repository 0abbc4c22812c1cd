// Held keys on the stand-in: its headless backend's key state.
#include "tests/support/held_keys.h"

#include "platform/standin_test.h"

namespace support {

void SetHeldKeys(bool ctrl, bool shift) {
    standin::test::setKeyDown(VK_CONTROL, ctrl);
    standin::test::setKeyDown(VK_SHIFT, shift);
}

}  // namespace support
