// The message box catcher the editor tests rely on tells boxes apart: their buttons, their icon,
// their owner, and the answer it gives.
#include "tests/support/message_box_catcher.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxCatcher, SeesButtonsIconOwnerAndGivesTheChosenAnswer) {
    support::MessageBoxCatcher catcher;
    struct Case {
        UINT type;
        int answer;
        const char* buttons;
        bool icon;
    };
    const Case cases[] = {
        {MB_OK, IDOK, "OK", false},
        {MB_OKCANCEL, IDCANCEL, "OK Cancel", false},
        {MB_YESNOCANCEL | MB_ICONWARNING, IDNO, "Yes No Cancel", true},
        {MB_YESNO | MB_ICONERROR, IDYES, "Yes No", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buttons);
        catcher.clear();
        catcher.answerWith(c.answer);
        EXPECT_EQ(MessageBoxA(nullptr, "Text", "Caption", c.type), c.answer);
        const auto boxes = catcher.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "Text");
        EXPECT_EQ(boxes[0].caption, "Caption");
        EXPECT_EQ(boxes[0].owner, nullptr);
        EXPECT_EQ(boxes[0].buttons, c.buttons);
        EXPECT_EQ(boxes[0].icon, c.icon);
    }
}

}  // namespace
