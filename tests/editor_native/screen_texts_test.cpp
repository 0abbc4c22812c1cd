// The texts the user reads, as the screen draws them: the position text of the hovered cell,
// the chosen map's number, every caption in its colour and alignment (black on the selected
// brush's button, none on the thumbs), and the waiting caption shown while the package is built.
// Read from the stand-in's record of drawn texts.
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/layout.h"
#include "platform/standin_test.h"
#include "tests/editor/editor_helpers.h"
#include "tests/support/editor_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace editor_test;
using standin::test::TextRecord;

constexpr UINT CentredLine = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
constexpr UINT LeftLine = DT_SINGLELINE | DT_VCENTER;

bool SameRect(const RECT& a, const Rect& b) {
    return a.left == b.left() && a.top == b.top() && a.right == b.right() && a.bottom == b.bottom();
}

class ScreenTextsTest : public support::EditorTest {
protected:
    void SetUp() override { standin::test::recordDrawnTexts(true); }
    void TearDown() override {
        standin::test::recordDrawnTexts(false);
        support::EditorTest::TearDown();
    }

    // The texts of the screen composed last: those drawn into the offscreen surface since the
    // last position text began a composition's texts.
    static std::vector<TextRecord> lastScreen() {
        std::vector<TextRecord> screen;
        for (const TextRecord& text : standin::test::drawnTexts()) {
            if (text.dc != editorState.offscreenDc) continue;
            if (SameRect(text.rect, Rect(PositionTextArea.left, PositionTextArea.top, PositionTextArea.right,
                                         PositionTextArea.bottom)))
                screen.clear();
            screen.push_back(text);
        }
        return screen;
    }

    // The one text of the last screen drawn in `area`; fails the test when there is not exactly one.
    static TextRecord textIn(const Rect& area) {
        std::vector<TextRecord> found;
        for (const TextRecord& text : lastScreen())
            if (SameRect(text.rect, area)) found.push_back(text);
        EXPECT_EQ(found.size(), 1u) << "texts drawn in (" << area.left() << ", " << area.top() << ")";
        return found.empty() ? TextRecord{} : found.front();
    }

    static Rect positionArea() {
        return Rect(PositionTextArea.left, PositionTextArea.top, PositionTextArea.right, PositionTextArea.bottom);
    }
};

TEST_F(ScreenTextsTest, PositionTextNamesTheHoveredCellOfTheMap) {
    ASSERT_TRUE(WriteMap(3, UniformMap(96, 80)));
    startEditor();
    ConfirmMap(*editor, 3);
    // Drag the horizontal thumb to scroll 5 columns, the vertical one 3 rows.
    editor->mouseDown(20, 655);
    editor->mouseMove(20 + 34, 655);
    editor->mouseUp(20 + 34, 655);
    editor->mouseDown(655, 20);
    editor->mouseMove(655, 20 + 24);
    editor->mouseUp(655, 20 + 24);
    ASSERT_EQ(editorState.scrollX, 5);
    ASSERT_EQ(editorState.scrollY, 3);
    struct Case {
        int x, y;
        const char* text;
    };
    const Case cases[] = {
        {3, 15, "5 x 4"},  {639, 639, "68 x 66"}, {1, 1, "5 x 3"},
        {0, 100, "0 x 0"}, {640, 100, "0 x 0"},   {700, 300, "0 x 0"},
    };
    for (const Case& c : cases) {
        editor->mouseMove(c.x, c.y);
        const TextRecord text = textIn(positionArea());
        EXPECT_EQ(text.text, c.text) << "mouse at " << c.x << ", " << c.y;
        EXPECT_EQ(text.colour, TextWhite);
        EXPECT_EQ(text.backgroundMode, TRANSPARENT);
        EXPECT_EQ(text.format, CentredLine);
    }
}

TEST_F(ScreenTextsTest, MapNumberShowsTheChosenNumberBetweenTheArrows) {
    // The start's whole composition: a move over the view would compose only what it changed.
    startEditor();
    EXPECT_EQ(textIn(ControlRect(MapNumberLabel)).text, "1");
    for (int n = 0; n < 5; ++n) editor->clickControl(NextMapButton);
    TextRecord number = textIn(ControlRect(MapNumberLabel));
    EXPECT_EQ(number.text, "6");
    EXPECT_EQ(number.colour, TextWhite);
    EXPECT_EQ(number.format, CentredLine);
    for (int n = 0; n < 10; ++n) editor->clickControl(PrevMapButton);
    EXPECT_EQ(textIn(ControlRect(MapNumberLabel)).text, "0");
}

TEST_F(ScreenTextsTest, CaptionsAreWhiteCentredOnButtonsLeftOnLabelsAndBlackOnTheSelectedBrush) {
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64)));
    startEditor();
    ConfirmMap(*editor, 5);
    editor->clickControl(NoAirButton);
    editor->mouseMove(300, 300);
    struct Caption {
        int32_t id;
        const char* text;
        COLORREF colour;
        UINT format;
    };
    const Caption captions[] = {
        {WebAddressLabel, "www.vellmark.cz", TextWhite, LeftLine},
        {XLabel, "X", TextWhite, LeftLine},
        {PrevMapButton, "<", TextWhite, CentredLine},
        {NextMapButton, ">", TextWhite, CentredLine},
        {ConfirmButton, "Potvrdit", TextWhite, CentredLine},
        {AllPassButton, "Mohou všichni", TextWhite, CentredLine},
        {NoGroundButton, "Nemohou pozemní", TextWhite, CentredLine},
        {NoAirButton, "Nemohou letecké", TextBlack, CentredLine},
        {NoPassButton, "Nemůže nikdo", TextWhite, CentredLine},
        {NoBuildButton, "Žádná budova ani věž", TextWhite, CentredLine},
        {ClearAllButton, "Odstranit vse", TextWhite, CentredLine},
        {SaveButton, "Ulozit vse", TextWhite, CentredLine},
    };
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.text);
        const TextRecord text = textIn(ControlRect(c.id));
        EXPECT_EQ(text.text, c.text);
        EXPECT_EQ(text.colour, c.colour);
        EXPECT_EQ(text.backgroundMode, TRANSPARENT);
        EXPECT_EQ(text.format, c.format);
    }
    // Hidden controls and the thumbs draw no text; the hovered button's caption turns black.
    for (const TextRecord& text : lastScreen()) {
        EXPECT_FALSE(SameRect(text.rect, ControlRect(ConvertButton)) && text.text != "Mohou všichni") << text.text;
        EXPECT_FALSE(SameRect(text.rect, ControlRect(HScrollThumb))) << text.text;
        EXPECT_FALSE(SameRect(text.rect, ControlRect(VScrollThumb))) << text.text;
    }
    const Rect save = ControlRect(SaveButton);
    editor->mouseMove(save.left() + 5, save.top() + 5);
    EXPECT_EQ(textIn(save).colour, TextBlack);
    EXPECT_EQ(textIn(ControlRect(NoAirButton)).colour, TextBlack);
    EXPECT_EQ(textIn(ControlRect(AllPassButton)).colour, TextWhite);
}

// The waiting caption is on the screen the user sees while the package is built: here the build
// fails (no "M.jpg"), and the message, shown after the build, finds it drawn and presented.
TEST_F(ScreenTextsTest, WaitingCaptionIsPresentedBeforeThePackageIsBuilt) {
    ASSERT_TRUE(support::WriteFileBytes("pref.srf", support::Bytes{1}));
    startEditor();
    editor->mouseMove(300, 300);
    standin::test::clearDrawnTexts();
    const int presentsBefore = standin::test::presentCount(editor->window());
    editor->clickControl(ConvertButton);

    const auto& boxes = standin::test::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, support::MissingPictureMessage);
    EXPECT_GT(boxes[0].presentsBefore, presentsBefore) << "the screen was presented before the build";
    const auto& texts = standin::test::drawnTexts();
    ASSERT_LE(boxes[0].textsBefore, texts.size());
    std::string lastCaption;
    for (size_t i = 0; i < boxes[0].textsBefore; ++i)
        if (texts[i].dc == editorState.offscreenDc && SameRect(texts[i].rect, ControlRect(ConvertButton)))
            lastCaption = texts[i].text;
    EXPECT_EQ(lastCaption, "Čekejte prosím...");
    // After the message the button is back with its own caption.
    EXPECT_EQ(textIn(ControlRect(ConvertButton)).text, "Konvertuj soubor M.jpg na M.srf");
}

}  // namespace
