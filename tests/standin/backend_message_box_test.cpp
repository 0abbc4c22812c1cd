// Message boxes through the headless backend: Windows-1250 and UTF-16 texts arrive as UTF-8,
// each box is recorded with its owner and type and answered as the test asks, and the owner's
// window shows what was drawn before the box opened.
#include "platform/standin_test.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

namespace {

using namespace standin;

// Opens message boxes on a small owner window and compares what the backend recorded with what was
// passed in. MessageBoxes creates that window before each test, and PlainProc leaves its messages
// to the default handling. The records, the preset answer and the windows are shared by the whole
// process, so the fixture resets them on both sides of a test. A test therefore finds its first
// box at index 0.
LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class MessageBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetWindows();
        test::clearMessageBoxes();
        test::setMessageBoxAnswer(IDOK);
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = "VellBoxOwner";
        // A failed ASSERT in SetUp makes the framework skip the test body, so no test runs with a
        // null owner.
        ASSERT_NE(RegisterClassExA(&wc), 0);
        owner = CreateWindowExA(0, "VellBoxOwner", "", WS_POPUP, 0, 0, 8, 8, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
    }

    void TearDown() override {
        test::resetWindows();
        test::clearMessageBoxes();
        test::setMessageBoxAnswer(IDOK);
    }

    HWND owner = nullptr;
};

TEST_F(MessageBoxes, Windows1250TextArrivesAsUtf8) {
    const char* text = "Informace o \xFA"
                       "vodn\xED obrazovce nelze ulo\x9Eit!";
    // The answer comes from setMessageBoxAnswer, which SetUp left at IDOK, so the call returns
    // without anyone pressing a button.
    EXPECT_EQ(MessageBoxA(owner, text, "Editor", MB_OKCANCEL), IDOK);
    ASSERT_EQ(test::messageBoxes().size(), 1u);
    const test::MessageBoxRecord& box = test::messageBoxes()[0];
    EXPECT_EQ(box.text, "Informace o úvodní obrazovce nelze uložit!");
    EXPECT_EQ(box.caption, "Editor");
    EXPECT_EQ(box.owner, owner);
    EXPECT_EQ(box.type, static_cast<UINT>(MB_OKCANCEL));
}

TEST_F(MessageBoxes, EveryCzechLetterOfTheCodePageConverts) {
    // The bytes from 0x8A to 0x9E set this code page apart from ISO 8859-2, which has Š at 0xA9
    // and not at 0x8A.
    MessageBoxA(owner, "\x8A\x8D\x8E\x9A\x9D\x9E\xC8\xCF\xCC\xD8\xD9\xE8\xEF\xEC\xF2\xF8\xF9\xE1\xE9\xED\xF3\xFA\xFD",
                nullptr, MB_OK);
    ASSERT_EQ(test::messageBoxes().size(), 1u);
    EXPECT_EQ(test::messageBoxes()[0].text, "ŠŤŽšťžČĎĚŘŮčďěňřůáéíóúý");
    EXPECT_EQ(test::messageBoxes()[0].caption, "Error") << "no caption gives the system's own";
}

TEST_F(MessageBoxes, BytesTheCodePageLeavesUndefinedBecomeQuestionMarks) {
    // The literal is split because b is a hexadecimal digit: written together, \x81b would be read
    // as a single escape.
    MessageBoxA(owner,
                "a\x81"
                "b",
                "c", MB_OK);
    ASSERT_EQ(test::messageBoxes().size(), 1u);
    EXPECT_EQ(test::messageBoxes()[0].text, "a?b");
}

TEST_F(MessageBoxes, WideTextArrivesAsUtf8) {
    EXPECT_EQ(MessageBoxW(owner, u"Soubor M.srf \u00FAsp\u011B\u0161n\u011B vytvo\u0159en", u"Editor", MB_OK), IDOK);
    ASSERT_EQ(test::messageBoxes().size(), 1u);
    EXPECT_EQ(test::messageBoxes()[0].text, "Soubor M.srf úspěšně vytvořen");
}

TEST_F(MessageBoxes, TheAnswerIsTheOneTheTestSets) {
    test::setMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(MessageBoxA(owner, "x", "Editor", MB_OKCANCEL), IDCANCEL);
    // A box without an owner is answered and recorded like the first, with a null owner in its
    // record.
    EXPECT_EQ(MessageBoxA(nullptr, "y", "Editor", MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(test::messageBoxes().size(), 2u);
    EXPECT_EQ(test::messageBoxes()[1].owner, nullptr);
    test::clearMessageBoxes();
    EXPECT_TRUE(test::messageBoxes().empty());
}

TEST_F(MessageBoxes, TheOwnerShowsWhatWasDrawnBeforeTheBox) {
    HDC dc = GetDC(owner);
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    RECT all{0, 0, 8, 8};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    // Drawing through the DC does not present the window by itself; the count goes from 0 to 1
    // only when the box opens, with the DC still held.
    EXPECT_EQ(test::presentCount(owner), 0);
    MessageBoxA(owner, "x", "Editor", MB_OK);
    EXPECT_EQ(test::presentCount(owner), 1);
    int width = 0;
    std::vector<uint32_t> pixels = test::windowPixels(owner, &width, nullptr);
    ASSERT_EQ(width, 8);
    // A COLORREF keeps red in its lowest byte, but the window's pixels keep it above green and
    // blue: 10, 20, 30 becomes 0x0A, 0x14, 0x1E.
    EXPECT_EQ(pixels[0], 0x0A141Eu);
    ReleaseDC(owner, dc);
}

}  // namespace
