// The control panel and its commands as a user reaches them: the twenty controls at start, the
// map chooser and its limits, "Odstranit vse", clicks that change nothing, reloading, and the
// convert button after a failed and a successful package build.
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace editor_test;

class CommandsTest : public support::EditorTest {};

TEST_F(CommandsTest, TwentyControlsAtStart) {
    startEditor();
    struct Row {
        WidgetKind kind;
        Rect rect;
        bool visible;
        int32_t grey;
        std::string caption;  // Windows-1250 bytes
    };
    const Row rows[] = {
        {Panel, {0, 645, 640, 665}, true, 64, ""},
        {Panel, {645, 0, 665, 640}, true, 64, ""},
        {HorizontalThumb, {0, 645, 640, 665}, true, 127, ""},
        {VerticalThumb, {645, 0, 665, 640}, true, 127, ""},
        {Label, {230, 670, 400, 690}, true, 31, WebAddress},
        {Label, {400, 670, 320, 690}, true, 31, "X"},
        {Button, {5, 670, 25, 690}, true, 127, "<"},
        {Label, {35, 670, 65, 690}, true, 31, ""},
        {Button, {75, 670, 95, 690}, true, 127, ">"},
        {Button, {130, 670, 190, 690}, true, 127, "Potvrdit"},
        {Label, {670, 0, 940, 700}, true, 11, ""},
        {Button, {680, 10, 930, 30}, false, 127, "Mohou v\x9A" "ichni"},
        {Button, {680, 40, 930, 60}, false, 127, "Nemohou pozemn\xED"},
        {Button, {680, 70, 930, 90}, false, 127, "Nemohou leteck\xE9"},
        {Button, {680, 100, 930, 120}, false, 127, "Nem\xF9\x9E" "e nikdo"},
        {Button, {680, 130, 930, 150}, false, 127, "\x8E\xE1" "dn\xE1 budova ani v\xEC\x9E"},
        {Button, {680, 670, 800, 690}, false, 127, "Odstranit vse"},
        {Button, {810, 670, 930, 690}, false, 127, "Ulozit vse"},
        {Button, {680, 10, 930, 30}, true, 127, "Konvertuj soubor M.jpg na M.srf"},
        {Label, {680, 10, 930, 30}, false, 31, "Soubor M.srf \xFA" "sp\xEC\x9A" "n\xEC vytvo\xF8" "en"},
    };
    ASSERT_EQ(widgetList.size(), 20);
    for (int32_t id = 1; id <= 20; ++id) {
        SCOPED_TRACE(testing::Message() << "control " << id);
        const Row& row = rows[id - 1];
        const Widget* widget = widgetList.byId(id);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->id(), id);
        EXPECT_EQ(widget->kind(), row.kind);
        EXPECT_EQ(widget->rect(), row.rect);
        EXPECT_EQ(widget->visible(), row.visible);
        EXPECT_EQ(widget->red(), row.grey);
        EXPECT_EQ(widget->green(), row.grey);
        EXPECT_EQ(widget->blue(), row.grey);
        EXPECT_EQ(std::string(widget->text()), row.caption);
        const Rect bounds = id == HScrollThumb ? rows[0].rect : id == VScrollThumb ? rows[1].rect : Rect();
        EXPECT_EQ(widget->bounds(), bounds);
    }
    EXPECT_FALSE(std::string(WebAddress).empty());
    EXPECT_EQ(editorState.chosenMap, 1);
    for (int x = 300; x <= 420; ++x)
        for (int y = 660; y <= 700; ++y) ASSERT_NE(widgetList.hitTest(x, y), XLabel) << x << ", " << y;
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

TEST_F(CommandsTest, ConfirmingTheSameMapAgainDiscardsUnsavedPainting) {
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 1)));
    startEditor();
    ConfirmMap(*editor, 5);
    editor->clickControl(NoPassButton);
    editor->click(CellX(30), CellY(30));
    ASSERT_EQ(GridCell(30, 30), 3);
    editor->clickControl(ConfirmButton);
    EXPECT_EQ(GridCell(30, 30), 1);
    EXPECT_EQ(editor->pixel(301, 301), Grey1);
}

TEST_F(CommandsTest, ConvertButtonComesBackAfterAFailedBuildOnly) {
    const std::string ownCaption = "Konvertuj soubor M.jpg na M.srf";
    ASSERT_TRUE(support::WriteFileBytes("pref.srf", support::Bytes{1, 2, 3}));
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64)));
    startEditor();

    editor->clickControl(ConvertButton);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].caption, "Editor");
    EXPECT_FALSE(support::FileExists("M.srf"));
    EXPECT_TRUE(Visible(ConvertButton)) << "the user can try again";
    EXPECT_EQ(std::string(widgetList.byId(ConvertButton)->text()), ownCaption);
    EXPECT_FALSE(Visible(ConvertDoneLabel));

    ASSERT_TRUE(support::WriteFileBytes("M.jpg", support::Bytes{0xFF, 0xD8, 0xFF}));
    editor->clickControl(ConvertButton);
    EXPECT_EQ(messages.boxes().size(), 1u);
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
