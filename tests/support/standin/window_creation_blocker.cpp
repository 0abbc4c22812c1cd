// Window creation refused by the stand-in's headless backend.
#include "tests/support/window_creation_blocker.h"

#include "platform/standin_test.h"

namespace support {

WindowCreationBlocker::WindowCreationBlocker() { standin::test::failWindowCreation(true); }

WindowCreationBlocker::~WindowCreationBlocker() { standin::test::failWindowCreation(false); }

}  // namespace support
