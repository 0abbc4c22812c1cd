// The headless backend's clipboard: one text in memory for the whole process, as a desktop's
// clipboard outlives the windows that used it.
#include "standin_internal.h"
#include "standin_test.h"

namespace standin::backend {
namespace {

struct HeldText {
    bool has = false;
    bool tooLong = false;
    std::string text;
};

HeldText& held() {
    static HeldText instance;
    return instance;
}

}  // namespace

bool setClipboardText(const std::string& utf8Text) {
    held().has = true;
    held().text = utf8Text;
    return true;
}

bool clearClipboard() {
    held() = HeldText{};
    return true;
}

ClipboardHolds clipboardText(std::string& utf8Text) {
    if (held().tooLong) return ClipboardHolds::TooLong;
    if (!held().has) return ClipboardHolds::NoText;
    utf8Text = held().text;
    return ClipboardHolds::Text;
}

}  // namespace standin::backend

namespace standin::test {

void holdClipboardTextTooLong() { backend::held() = backend::HeldText{false, true, {}}; }

}  // namespace standin::test
