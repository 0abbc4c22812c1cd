// The message box catcher on the stand-in: its headless backend records every box and
// answers it on its own.
#include "tests/support/message_box_catcher.h"

#include "platform/standin_test.h"

namespace support {
namespace {

// Turns the backend's own list of message boxes into the records the tests compare, translating
// the type flags into button names and an icon flag. The catcher holds no data: the list and the
// answer live in the backend, which is why only one catcher can be used at a time.
std::string ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return "OK Cancel";
    case MB_ABORTRETRYIGNORE:
        return "Abort Retry Ignore";
    case MB_YESNOCANCEL:
        return "Yes No Cancel";
    case MB_YESNO:
        return "Yes No";
    case MB_RETRYCANCEL:
        return "Retry Cancel";
    default:
        return "OK";
    }
}

}  // namespace

// Clearing here keeps boxes from an earlier test out of this one's count.
MessageBoxCatcher::MessageBoxCatcher() {
    standin::test::setMessageBoxAnswer(IDOK);
    standin::test::clearMessageBoxes();
}

MessageBoxCatcher::~MessageBoxCatcher() {
    standin::test::clearMessageBoxes();
    standin::test::setMessageBoxAnswer(IDOK);
}

std::vector<CaughtMessageBox> MessageBoxCatcher::boxes() const {
    std::vector<CaughtMessageBox> result;
    for (const auto& box : standin::test::messageBoxes())
        result.push_back({box.text, box.caption, box.owner, ButtonsOf(box.type), (box.type & MB_ICONMASK) != 0});
    return result;
}

void MessageBoxCatcher::clear() { standin::test::clearMessageBoxes(); }

// The answer stays in force until changed; clear() leaves it alone.
void MessageBoxCatcher::answerWith(int button) { standin::test::setMessageBoxAnswer(button); }

}  // namespace support
