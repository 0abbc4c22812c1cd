// The SDL backend names message-box buttons as Windows does in the user's language: Czech for a
// Czech locale, English for any other.
#include "platform/backend_sdl_buttons.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the choices behind a message box's buttons: the language, the names in it and the button
// that Return presses. The functions get all they need as arguments, so the tests need no window
// and leave the process's environment alone. The language picks the names, while the default
// button depends only on the box's type and button count.
TEST(SdlButtons, TheLocaleForMessagesDecidesTheLanguage) {
    const struct {
        const char *lcAll, *lcMessages, *lang;
        bool czech;
    } cases[] = {
        {nullptr, nullptr, "cs_CZ.UTF-8", true}, {nullptr, nullptr, "cs", true},
        {nullptr, nullptr, "en_US.UTF-8", false}, {nullptr, nullptr, nullptr, false},
        {nullptr, nullptr, "csb_PL.UTF-8", false},  // Kashubian, not Czech
        {"C.UTF-8", nullptr, "cs_CZ.UTF-8", false}, {"", "cs_CZ.UTF-8", "en_GB.UTF-8", true},
        {nullptr, "en_GB.UTF-8", "cs_CZ.UTF-8", false},
    };
    // The first value that is set and not empty decides: an empty lcAll passes the choice on to
    // lcMessages, but C.UTF-8 there overrides a Czech lang.
    for (const auto& c : cases)
        EXPECT_EQ(standin::czechMessages(c.lcAll, c.lcMessages, c.lang), c.czech)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

TEST(SdlButtons, ButtonsAreNamedInCzechOrInEnglish) {
    const struct {
        int id;
        const char *czech, *english;
    } cases[] = {{IDYES, "Ano", "Yes"}, {IDNO, "Ne", "No"}, {IDCANCEL, "Storno", "Cancel"}, {IDOK, "OK", "OK"},
                 {IDRETRY, "Opakovat", "Retry"}};
    for (const auto& c : cases) {
        // Wrapping the name in std::string compares the characters and not the pointers.
        EXPECT_EQ(std::string(standin::buttonName(c.id, true)), c.czech);
        EXPECT_EQ(std::string(standin::buttonName(c.id, false)), c.english);
    }
}

TEST(SdlButtons, ReturnPressesTheDefaultButtonTheBoxAsksFor) {
    EXPECT_EQ(standin::defaultButtonIndex(MB_YESNO, 2), 0);
    // Indexes count from 0, and the icon flag in the same type must not disturb the result.
    EXPECT_EQ(standin::defaultButtonIndex(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, 2), 1);
    EXPECT_EQ(standin::defaultButtonIndex(MB_YESNOCANCEL | 0x200, 3), 2);
    EXPECT_EQ(standin::defaultButtonIndex(MB_OK | MB_DEFBUTTON2, 1), 0) << "no second button";
}

}  // namespace
