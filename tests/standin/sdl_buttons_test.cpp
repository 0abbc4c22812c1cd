// The SDL backend names message-box buttons as Windows does in the user's language: Czech for a
// Czech locale, English for any other; and gives each kind of box its buttons, their letters, and
// what Escape and a session's end answer.
#include "platform/backend_sdl_buttons.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three values are LC_ALL, LC_MESSAGES and LANG, and the first one that is set and not empty
// decides alone. So C.UTF-8 in the first gives English although LANG is Czech, while an empty
// first value passes the choice on to the second.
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
    for (const auto& c : cases)
        EXPECT_EQ(standin::czechMessages(c.lcAll, c.lcMessages, c.lang), c.czech)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

// IDOK reads the same in both languages, so its row holds the same text twice.
TEST(SdlButtons, ButtonsAreNamedInCzechOrInEnglish) {
    const struct {
        int id;
        const char *czech, *english;
    } cases[] = {{IDYES, "Ano", "Yes"}, {IDNO, "Ne", "No"}, {IDCANCEL, "Storno", "Cancel"}, {IDOK, "OK", "OK"},
                 {IDRETRY, "Opakovat", "Retry"}};
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(standin::buttonName(c.id, true)), c.czech);
        EXPECT_EQ(std::string(standin::buttonName(c.id, false)), c.english);
    }
}

// The result counts from 0, so MB_DEFBUTTON2 gives 1. The icon bits in the same value must not
// disturb it, and a default beyond the button count falls back to 0.
TEST(SdlButtons, ReturnPressesTheDefaultButtonTheBoxAsksFor) {
    EXPECT_EQ(standin::defaultButtonIndex(MB_YESNO, 2), 0);
    EXPECT_EQ(standin::defaultButtonIndex(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2, 2), 1);
    EXPECT_EQ(standin::defaultButtonIndex(MB_YESNOCANCEL | 0x200, 3), 2);
    EXPECT_EQ(standin::defaultButtonIndex(MB_OK | MB_DEFBUTTON2, 1), 0) << "no second button";
}

// What each kind of box shows and answers: its buttons in order with their letters, the default
// one, Escape's answer (0: none) and the session end's.
TEST(SdlButtons, EachKindOfBoxHasItsButtonsAndAnswers) {
    struct Case {
        UINT type;
        bool czech;
        std::vector<std::string> names;
        // One character for each button, in button order, with '-' for a button without a letter.
        std::string letters;
        int defaultIndex;
        int escapeId;
        int sessionEndId;
        UINT icon;
    };
    // A box without a Cancel or a lone OK has no answer for Escape, yet the session's end still
    // needs one: IDNO for Yes and No, IDABORT for the three-way retry box. The Czech name for
    // Abort is written as two literals because the e after \x99 is a hex digit and would be read
    // as part of the escape.
    const Case cases[] = {
        {MB_OK | MB_ICONERROR, true, {"OK"}, "-", 0, IDOK, IDOK, MB_ICONERROR},
        {MB_OKCANCEL, false, {"OK", "Cancel"}, "--", 0, IDCANCEL, IDCANCEL, 0},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, true, {"Ano", "Ne"}, "AN", 1, 0, IDNO, MB_ICONQUESTION},
        {MB_YESNOCANCEL | MB_ICONWARNING, true, {"Ano", "Ne", "Storno"}, "AN-", 0, IDCANCEL, IDCANCEL,
         MB_ICONWARNING},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, false, {"Yes", "No", "Cancel"}, "YN-", 2, IDCANCEL, IDCANCEL, 0},
        {MB_ABORTRETRYIGNORE, true, {"P\xC5\x99" "eru\xC5\xA1it", "Opakovat", "Ignorovat"}, "POI", 0, 0, IDABORT, 0},
        {MB_RETRYCANCEL | MB_ICONINFORMATION, false, {"Retry", "Cancel"}, "R-", 0, IDCANCEL, IDCANCEL,
         MB_ICONINFORMATION},
    };
    for (const Case& c : cases) {
        // Shows the type in hex when a check fails: MB_YESNO with the question icon and the second
        // default prints as 0x124.
        SCOPED_TRACE(testing::Message() << "type 0x" << std::hex << c.type);
        const standin::MessageBoxForm form = standin::messageBoxForm(c.type, c.czech);
        std::vector<std::string> names;
        std::string letters;
        for (const standin::MessageBoxButton& button : form.buttons) {
            names.push_back(button.utf8Name);
            // The '-' keeps letters and buttons in step; without it, a letter on the wrong button
            // could go unnoticed.
            letters += button.mnemonic != 0 ? button.mnemonic : '-';
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(letters, c.letters);
        EXPECT_EQ(form.defaultIndex, c.defaultIndex);
        EXPECT_EQ(form.escapeId, c.escapeId);
        EXPECT_EQ(form.sessionEndId, c.sessionEndId);
        // Only the icon bits of the type are expected here, 0 when it asks for no icon.
        EXPECT_EQ(form.icon, c.icon);
    }
}

}  // namespace
