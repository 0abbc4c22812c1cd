// Cells picked from the map's picture through the input a user gives: Ctrl + right click picks
// the cells joined to the clicked one of a colour within the tolerance, Ctrl + Shift + right click
// every such cell; Page Up and Page Down move the tolerance and the selection follows; the set is
// outlined, copied with its bounding rows (the cells outside marked), pasted, cleared, and Enter
// paints it with each brush as one step. A map without a picture is picked by the cells' values.
#include "editor/colour_pick.h"
#include "editor/picked_cells.h"
#include "maps/cell_text.h"
#include "tests/editor/editor_helpers.h"
#include "tests/support/held_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace editor_test;

constexpr COLORREF Grass = RGB(0, 150, 0);
constexpr COLORREF Water = RGB(0, 0, 200);
constexpr COLORREF Shore = RGB(0, 0, 180);  // 20 from the water: within 24, not within 16

// The lake: water in rows 10 to 14, columns 10 to 16, its shore the ring of cells around it; a
// pond of the same water in rows 40 to 41, columns 40 to 44; grass elsewhere.
COLORREF CellColour(int32_t row, int32_t column) {
    if (row >= 10 && row <= 14 && column >= 10 && column <= 16) return Water;
    if (row >= 9 && row <= 15 && column >= 9 && column <= 17) return Shore;
    if (row >= 40 && row <= 41 && column >= 40 && column <= 44) return Water;
    return Grass;
}

using CellSet = std::set<std::pair<int32_t, int32_t>>;

CellSet Block(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn) {
    CellSet cells;
    for (int32_t row = firstRow; row <= lastRow; ++row)
        for (int32_t column = firstColumn; column <= lastColumn; ++column) cells.insert({row, column});
    return cells;
}

CellSet Joined(CellSet a, const CellSet& b) {
    a.insert(b.begin(), b.end());
    return a;
}

CellSet Selected() {
    CellSet cells;
    for (int32_t row = 0; row < GridRows; ++row)
        for (int32_t column = 0; column < GridColumns; ++column)
            if (HasSelection() && SelectionHolds(editorState.selection, row, column)) cells.insert({row, column});
    return cells;
}

class ColourPickTest : public support::EditorTest {
protected:
    void SetUp() override {
        AreaMapRecord map = UniformMap(64, 64);
        for (int32_t i = 0; i < 64; ++i) {
            MapCell(map, 0, i) = MapCell(map, 63, i) = MapCell(map, i, 0) = MapCell(map, i, 63) = NobodyPasses;
        }
        ASSERT_TRUE(WriteMap(7, map));
        ASSERT_TRUE(
            WritePicture("bmp/M07.bmp", 640, 640, [](int32_t x, int32_t y) { return CellColour(y / 10, x / 10); }));
        ASSERT_TRUE(WriteMap(8, map));  // no picture
        startEditor();
        ConfirmMap(*editor, 7);
        ASSERT_TRUE(editorState.mapLoaded);
    }
    void TearDown() override {
        support::SetHeldKeys(false, false);
        support::EditorTest::TearDown();
    }
    void pick(int32_t row, int32_t column, bool wholeMap = false) {
        support::SetHeldKeys(true, wholeMap);
        editor->click(CellX(column), CellY(row), false);
        support::SetHeldKeys(false, false);
    }
    const CellSet lake = Block(10, 10, 14, 16);
    const CellSet shore = Joined(lake, Block(9, 9, 15, 17));
    const CellSet pond = Block(40, 40, 41, 44);
};

TEST_F(ColourPickTest, ContiguousAndWholeMapPicksFollowTheTolerance) {
    pick(12, 12);
    EXPECT_EQ(Selected(), shore) << "the shore is within the tolerance of the water, the pond not joined";
    EXPECT_NE(PickText().find("24"), std::string::npos) << PickText();
    editor->key(VK_NEXT);
    EXPECT_EQ(Selected(), lake) << "narrower: the shore drops out";
    EXPECT_NE(PickText().find("16"), std::string::npos);
    editor->key(VK_PRIOR);
    EXPECT_EQ(Selected(), shore);
    pick(12, 12, true);
    EXPECT_EQ(Selected(), Joined(shore, pond));
    editor->key(VK_NEXT);
    EXPECT_EQ(Selected(), Joined(lake, pond));
    // Wide enough for every colour: the whole map.
    for (int i = 0; i < 40; ++i) editor->key(VK_PRIOR);
    EXPECT_EQ(Selected().size(), 64u * 64u);
    for (int i = 0; i < 40; ++i) editor->key(VK_NEXT);
    EXPECT_EQ(Selected(), Joined(lake, pond)) << "tolerance 0: the same colour only";
    editor->key(VK_ESCAPE);
    EXPECT_EQ(PickText(), "");
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(ColourPickTest, TheSetIsOutlinedAroundItsEdges) {
    pick(12, 12);
    editor->key(VK_NEXT);
    const auto outlined = [&](int x, int y) {
        const COLORREF c = editor->pixel(x, y);
        return c == RGB(0, 0, 0) || c == RGB(255, 255, 255);
    };
    // The lake's top edge on the grid line at y 100 and its right edge at x 170; none inside.
    int top = 0, right = 0, inside = 0;
    for (int x = 101; x < 170; ++x) top += outlined(x, 100);
    for (int y = 101; y < 150; ++y) right += outlined(170, y);
    for (int x = 111; x < 160; ++x) inside += editor->pixel(x, 120) == RGB(255, 255, 255);
    EXPECT_EQ(top, 69);
    EXPECT_EQ(right, 49);
    EXPECT_EQ(inside, 0);
}

TEST_F(ColourPickTest, EnterPaintsTheSetWithEachBrushAsOneStep) {
    pick(12, 12, true);
    editor->key(VK_NEXT);
    const CellSet water = Joined(lake, pond);
    const auto values = [&](int32_t value) {
        CellSet cells;
        for (int32_t row = 0; row < 64; ++row)
            for (int32_t column = 0; column < 64; ++column)
                if (GridCell(row, column) == value) cells.insert({row, column});
        return cells;
    };
    editor->clickControl(NoGroundButton);
    editor->key(VK_RETURN);
    EXPECT_EQ(values(NoGround), water);
    // The cross brush: on every selected cell, then off again once all have it.
    editor->clickControl(NoBuildButton);
    GridCell(12, 12) = NoGround | NoBuildFlag;
    editor->key(VK_RETURN);
    EXPECT_EQ(values(NoGround | NoBuildFlag), water);
    editor->key(VK_RETURN);
    EXPECT_EQ(values(NoGround), water);
    editor->key('Z', true);
    EXPECT_EQ(values(NoGround | NoBuildFlag), water) << "each Enter one step";
    editor->key('Z', true);
    editor->key('Z', true);
    EXPECT_TRUE(values(NoGround).empty());
    // Within the symmetric mode: the lake is painted in the other half too.
    editor->clickControl(NoPassButton);
    pick(12, 12);
    editor->key(VK_NEXT);
    editor->key('M');
    editor->key(VK_RETURN);
    editor->key('M');
    editor->key('M');
    editor->key('M');
    editor->key('M');
    CellSet mirrored = lake;
    for (const auto& [row, column] : lake) mirrored.insert({row, 63 - column});
    CellSet closed = values(NobodyPasses);
    for (int32_t i = 0; i < 64; ++i)
        for (const auto& ring : {std::pair{0, i}, {63, i}, {i, 0}, {i, 63}}) closed.erase(ring);
    EXPECT_EQ(closed, mirrored);
}

TEST_F(ColourPickTest, CopyAndDeleteTakeTheSetOnly) {
    for (const auto& [row, column] : lake) GridCell(row, column) = NoAir;
    GridCell(9, 9) = NoAir;  // a corner of the shore
    pick(12, 12);
    editor->key(VK_NEXT);
    ASSERT_EQ(Selected(), lake);
    editor->key('C', true);
    const std::string row = "2222222\r\n";
    EXPECT_EQ(CellBlockText(editorState.selection.copied), row + row + row + row + row);
    editor->key(VK_DELETE);
    for (const auto& [r, c] : lake) EXPECT_EQ(GridCell(r, c), 0);
    EXPECT_EQ(GridCell(9, 9), NoAir) << "outside the set";
    editor->key('Z', true);
    for (const auto& [r, c] : lake) EXPECT_EQ(GridCell(r, c), NoAir) << "one step";
}

// An L-shaped set picked by values on a map without a picture, which is said once: copied with
// the cells of its box outside it marked, and a stamp of it places only its own cells.
TEST_F(ColourPickTest, WithoutAPictureCellsArePickedByValueAndASetPastesOnlyItsCells) {
    ConfirmMap(*editor, 8);
    ASSERT_EQ(editorState.loadedMap, 8);
    for (int32_t c = 40; c <= 44; ++c) GridCell(40, c) = NoAir;
    GridCell(41, 40) = NoAir;
    pick(40, 42);
    ASSERT_EQ(messages.boxes().size(), 1u) << "said once";
    messages.clear();
    EXPECT_EQ(Selected(), Joined(Block(40, 40, 40, 44), {{41, 40}}));
    EXPECT_NE(PickText().find("hodnot"), std::string::npos);
    editor->key('C', true);
    EXPECT_EQ(CellBlockText(editorState.selection.copied), "22222\r\n2....\r\n");
    editor->key('V', true);
    editor->click(CellX(22), CellY(20));  // the stamp's centre is its cell 1, 2
    editor->key(VK_ESCAPE);
    for (int32_t c = 20; c <= 24; ++c) EXPECT_EQ(GridCell(19, c), NoAir) << c;
    EXPECT_EQ(GridCell(20, 20), NoAir);
    for (int32_t c = 21; c <= 24; ++c) EXPECT_EQ(GridCell(20, c), 0) << "not part of the set: " << c;
    pick(40, 42);
    EXPECT_TRUE(messages.boxes().empty()) << "said only once";
}

}  // namespace
