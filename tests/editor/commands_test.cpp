// The control panel and its commands as a user reaches them: the twenty controls at start, the
// map chooser and its limits, "Odstranit vse", clicks that change nothing, reloading, and the
// convert button after a failed and a successful package build.
#include "tests/editor/editor_helpers.h"
#include "tests/support/editor_messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace editor_test;

class CommandsTest : public support::EditorTest {};

// The controls as the user meets them right after start: which are drawn where (a skinned
// button's outline, a caption's white text), which hide, and what a click on each does.
TEST_F(CommandsTest, ControlsAtStartAsTheUserSeesAndClicksThem) {
    ASSERT_TRUE(WriteMap(1, UniformMap(64, 64, 2)));
    startEditor();
    editor->mouseMove(300, 300);
    struct Control {
        int32_t id;
        bool skinned;  // drawn as a button: its outline along the top, right of the corner
        bool caption;  // white text shows in its place
    };
    const Control shown[] = {
        {WebAddressLabel, false, true}, {PrevMapButton, true, true}, {MapNumberLabel, false, true},
        {NextMapButton, true, true},    {ConfirmButton, true, true}, {ConvertButton, true, true},
    };
    for (const Control& c : shown) {
        SCOPED_TRACE(testing::Message() << "control " << c.id);
        const Rect r = ControlRect(c.id);
        EXPECT_EQ(editor->pixel(r.left() + 1, r.top()) == SkinOutline, c.skinned);
        EXPECT_EQ(CountPixels(*editor, r, TextWhite) > 0, c.caption);
    }
    // The brush, clear and save buttons and the success label are not there yet: the side
    // panel shows where they will be, without a button's outline or any text.
    for (int32_t id : {NoGroundButton, NoAirButton, NoPassButton, NoBuildButton, ClearAllButton, SaveButton}) {
        SCOPED_TRACE(testing::Message() << "hidden control " << id);
        const Rect r = ControlRect(id);
        EXPECT_NE(editor->pixel(r.left() + 1, r.top()), SkinOutline);
        EXPECT_EQ(CountPixels(*editor, r, TextWhite), 0);
    }
    // Both thumbs fill their tracks: the thumbs' skins from end to end.
    EXPECT_EQ(editor->pixel(1, 645), SkinOutline);
    EXPECT_EQ(editor->pixel(638, 645), SkinOutline);
    EXPECT_EQ(editor->pixel(645, 1), SkinOutline);
    EXPECT_EQ(editor->pixel(645, 638), SkinOutline);

    // What the clicks do.
    editor->clickControl(NextMapButton);
    EXPECT_EQ(editorState.chosenMap, 2);
    editor->clickControl(PrevMapButton);
    EXPECT_EQ(editorState.chosenMap, 1);
    for (const Rect& r : {ControlRect(WebAddressLabel), ControlRect(MapNumberLabel), ControlRect(NoGroundButton),
                          ControlRect(SidePanelArea), Rect(400, 670, 420, 690)}) {
        editor->click((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
        EXPECT_EQ(editorState.chosenMap, 1);
        EXPECT_FALSE(editorState.mapLoaded);
        EXPECT_EQ(editorState.brush, AllPassBrush);
    }
    EXPECT_TRUE(messages.boxes().empty());
    // "X" lies right of its own right edge: no point is ever in it.
    for (int x = 300; x <= 420; ++x)
        for (int y = 660; y <= 700; ++y) ASSERT_NE(widgetList.hitTest(x, y), XLabel) << x << ", " << y;
    editor->clickControl(ConfirmButton);
    EXPECT_TRUE(editorState.mapLoaded);
    EXPECT_EQ(editor->pixel(305, 305), Grey2);
    EXPECT_EQ(editor->pixel(ControlRect(SaveButton).left() + 1, ControlRect(SaveButton).top()), SkinOutline);
}

// Every message of the editor is owned by its window and offers OK and Cancel; answering
// Cancel does exactly what OK does.
TEST_F(CommandsTest, AnsweringCancelChangesNothingAnAnswerOfOkWouldNot) {
    ASSERT_TRUE(WriteMap(2, UniformMap(64, 64, 1)));
    ASSERT_TRUE(support::WriteFileBytes("pref.srf", support::Bytes{1}));
    startEditor();
    messages.answerWith(IDCANCEL);
    editor->clickControl(ConvertButton);  // no M.jpg
    expectOneMessage(support::MissingPictureMessage);
    EXPECT_TRUE(Visible(ConvertButton));
    EXPECT_FALSE(support::FileExists("M.srf"));

    ConfirmMap(*editor, 2);
    ASSERT_TRUE(editorState.mapLoaded);
    std::filesystem::remove("M02.map");
    messages.answerWith(IDNO);
    editor->clickControl(SaveButton);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].buttons, "Yes No") << "whether to write the removed file anew";
    messages.clear();
    messages.answerWith(IDCANCEL);
    EXPECT_TRUE(editorState.mapLoaded);
    EXPECT_FALSE(support::FileExists("M02.map"));

    ConfirmMap(*editor, 3);  // no M03.map
    expectOneMessage(support::MissingMapMessage);
    EXPECT_FALSE(editorState.mapLoaded);
    EXPECT_EQ(editorState.mapWidth, 0);
    EXPECT_EQ(GridCell(30, 30), 1) << "the grid as it was";
    for (int32_t id = AllPassButton; id <= ConvertButton; ++id) EXPECT_FALSE(Visible(id)) << id;
}

TEST_F(CommandsTest, ChooserStaysWithinZeroAndTwentyThreeAndLoadsNothing) {
    ASSERT_TRUE(WriteMap(0, UniformMap(64, 64, 1)));
    ASSERT_TRUE(WriteMap(23, UniformMap(64, 64, 2)));
    startEditor();
    for (int n = 0; n < 3; ++n) editor->clickControl(PrevMapButton);
    EXPECT_EQ(editorState.chosenMap, 0);
    for (int n = 0; n < 30; ++n) editor->clickControl(NextMapButton);
    EXPECT_EQ(editorState.chosenMap, 23);
    EXPECT_EQ(editorState.loadedMap, 24);
    EXPECT_FALSE(editorState.mapLoaded);
    EXPECT_FALSE(Visible(AllPassButton));
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(editor->pixel(305, 305), Background);

    editor->clickControl(ConfirmButton);
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_EQ(editorState.loadedMap, 23);
    EXPECT_EQ(GridCell(30, 30), 2);
    for (int n = 0; n < 30; ++n) editor->clickControl(PrevMapButton);
    EXPECT_EQ(editorState.chosenMap, 0);
    EXPECT_EQ(editorState.loadedMap, 23) << "the chooser alone changes no loaded map";
    EXPECT_EQ(GridCell(30, 30), 2);
    EXPECT_EQ(editor->pixel(305, 305), Grey2);
    editor->clickControl(ConfirmButton);
    EXPECT_EQ(editorState.loadedMap, 0);
    EXPECT_EQ(GridCell(30, 30), 1);
}

TEST_F(CommandsTest, ClearAllSetsTheRingAndEmptiesTheInsideOfTheMapOnly) {
    ASSERT_TRUE(WriteMap(4, UniformMap(96, 80, 5)));
    AreaMapRecord small = UniformMap(64, 64);
    for (size_t i = 0; i < small.cells.size(); ++i) small.cells[i] = static_cast<int32_t>(i * 5 % 8);
    ASSERT_TRUE(WriteMap(5, small));
    startEditor();
    ConfirmMap(*editor, 4);
    ConfirmMap(*editor, 5);
    ASSERT_TRUE(editorState.mapLoaded);
    ASSERT_EQ(editorState.mapWidth, 64);

    editor->clickControl(ClearAllButton);
    int ring = 0;
    int inside = 0;
    for (int32_t row = 0; row < 64; ++row) {
        for (int32_t column = 0; column < 64; ++column) {
            const bool onRing = row == 0 || column == 0 || row == 63 || column == 63;
            ASSERT_EQ(GridCell(row, column), onRing ? 3 : 0) << column << ", " << row;
            ++(onRing ? ring : inside);
        }
    }
    EXPECT_EQ(ring, 252);
    EXPECT_EQ(inside, 3844);
    EXPECT_EQ(GridCell(10, 70), 5) << "cells beyond the map's width are not touched";
    EXPECT_EQ(GridCell(70, 10), 5) << "cells beyond the map's height are not touched";
    EXPECT_EQ(editor->pixel(1, 301), Grey3);
    EXPECT_EQ(editor->pixel(305, 305), Background);

    editor->clickControl(SaveButton);
    AreaMapRecord back;
    const support::Bytes saved = support::ReadFileBytes("M05.map");
    ASSERT_EQ(ReadAreaMap(saved.data(), saved.size(), back), AreaMapResult::Ok);
    EXPECT_EQ(back.cells[0], 3);
    EXPECT_EQ(back.cells[65], 0);
    EXPECT_EQ(back.cells[64 * 64 - 1], 3);
}

TEST_F(CommandsTest, ClicksBetweenPanelButtonsChangeNothing) {
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64)));
    startEditor();
    editor->click(805, 50);  // where the hidden ground brush lies
    EXPECT_EQ(editorState.brush, 0);
    ConfirmMap(*editor, 5);
    editor->clickControl(NoAirButton);
    for (const POINT point : {POINT{805, 35}, POINT{805, 300}, POINT{675, 20}, POINT{805, 665}}) {
        editor->click(point.x, point.y);
        EXPECT_EQ(editorState.brush, 2) << point.x << ", " << point.y;
    }
    for (int32_t id = AllPassButton; id <= SaveButton; ++id) EXPECT_TRUE(Visible(id)) << "control " << id;
    EXPECT_EQ(GridCell(30, 30), 0);
}

// A second "Potvrdit" of the same number reloads the file; with unsaved painting it asks
// first, and "No" gives the painting up.
TEST_F(CommandsTest, ConfirmingTheSameMapAgainReloadsItOnceTheUserGivesUpThePainting) {
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 1)));
    startEditor();
    ConfirmMap(*editor, 5);
    editor->clickControl(NoPassButton);
    editor->click(CellX(30), CellY(30));
    ASSERT_EQ(GridCell(30, 30), 3);
    messages.answerWith(IDNO);
    editor->clickControl(ConfirmButton);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(GridCell(30, 30), 1);
    EXPECT_EQ(editor->pixel(301, 301), Grey1);
}

TEST_F(CommandsTest, ConvertButtonComesBackAfterAFailedBuildOnly) {
    const std::string ownCaption = "Konvertuj soubor M.jpg na M.srf";
    ASSERT_TRUE(support::WriteFileBytes("pref.srf", support::Bytes{1, 2, 3}));
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64)));
    startEditor();

    editor->clickControl(ConvertButton);
    expectOneMessage(support::MissingPictureMessage);
    EXPECT_FALSE(support::FileExists("M.srf"));
    EXPECT_TRUE(Visible(ConvertButton)) << "the user can try again";
    EXPECT_EQ(std::string(widgetList.byId(ConvertButton)->text()), ownCaption);
    EXPECT_FALSE(Visible(ConvertDoneLabel));

    ASSERT_TRUE(support::WriteFileBytes("M.jpg", support::Bytes{0xFF, 0xD8, 0xFF}));
    editor->clickControl(ConvertButton);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(support::ReadFileBytes("M.srf"), (support::Bytes{1, 2, 3, 0xFF, 0xD8, 0xFF}));
    EXPECT_FALSE(Visible(ConvertButton));
    EXPECT_TRUE(Visible(ConvertDoneLabel));
    editor->clickControl(ConvertDoneLabel);
    EXPECT_TRUE(Visible(ConvertDoneLabel)) << "the label takes the click and does nothing";

    ConfirmMap(*editor, 5);
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_FALSE(Visible(ConvertButton));
    EXPECT_FALSE(Visible(ConvertDoneLabel));
    EXPECT_TRUE(Visible(AllPassButton));
    ConfirmMap(*editor, 6);
    EXPECT_FALSE(Visible(ConvertButton)) << "a failed load does not bring it back";
}

}  // namespace
