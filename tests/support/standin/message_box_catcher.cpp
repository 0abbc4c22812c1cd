// The message box catcher on the stand-in: its headless backend records every box and
// answers it on its own.
#include "tests/support/message_box_catcher.h"

#include "platform/standin_test.h"

namespace support {

MessageBoxCatcher::MessageBoxCatcher() {
    standin::test::setMessageBoxAnswer(IDOK);
    standin::test::clearMessageBoxes();
}

MessageBoxCatcher::~MessageBoxCatcher() { standin::test::clearMessageBoxes(); }

std::vector<CaughtMessageBox> MessageBoxCatcher::boxes() const {
    std::vector<CaughtMessageBox> result;
    for (const auto& box : standin::test::messageBoxes()) {
        result.push_back({box.text, box.caption});
    }
    return result;
}

void MessageBoxCatcher::clear() { standin::test::clearMessageBoxes(); }

}  // namespace support
