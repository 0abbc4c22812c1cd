// The painting tools as a user works them: brush sizes painting their squares, a Shift-drag
// rectangle in every direction, a Ctrl-click flood fill, each undone as one step, and the yellow
// outline that shows beforehand what a press will paint.
#include "tests/editor/editor_helpers.h"
#include "tests/support/held_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using namespace editor_test;

constexpr COLORREF Yellow = RGB(255, 255, 0);

class ToolsTest : public PaintingTestBase {
protected:
    static Cells painted() { return PaintedCells(); }

    static Cells block(int32_t firstRow, int32_t firstColumn, int32_t lastRow, int32_t lastColumn) {
        Cells cells;
        for (int32_t row = firstRow; row <= lastRow; ++row)
            for (int32_t column = firstColumn; column <= lastColumn; ++column) cells.insert({row, column});
        return cells;
    }

    void setSize(int32_t size) {
        for (int n = 0; n < 4; ++n) editor->key(VK_OEM_4);  // down to 1
        while (editorState.brushSize < size) editor->key(VK_OEM_6);
        ASSERT_EQ(editorState.brushSize, size);
    }

    // Drags from one cell to another with Shift held at the press.
    void rectangle(int32_t fromRow, int32_t fromColumn, int32_t toRow, int32_t toColumn) {
        support::SetHeldKeys(false, true);
        editor->mouseDown(CellX(fromColumn), CellY(fromRow));
        support::SetHeldKeys(false, false);
        editor->mouseMove(CellX((fromColumn + toColumn) / 2), CellY(fromRow));
        editor->mouseMove(CellX(toColumn), CellY(toRow));
        editor->mouseUp(CellX(toColumn), CellY(toRow));
    }
};

TEST_F(ToolsTest, EachSizePaintsItsSquareClippedToTheMapAndNeverTheRing) {
    struct Case {
        int32_t size;
        int32_t row, column;
        Cells cells;
    };
    const Case
        cases[] =
            {
                {1, 30, 30, block(30, 30, 30, 30)}, {3, 30, 30, block(29, 29, 31, 31)},
                {5, 30, 30, block(28, 28, 32, 32)}, {9, 30, 30, block(26, 26, 34, 34)},
                {9, 2, 61, block(1, 57, 6, 62)},  // clipped by the ring at the top and the right
                {5, 1, 1, block(1, 1, 3, 3)},
            };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " at " << c.row << ", " << c.column);
        setSize(c.size);
        editor->click(CellX(c.column), CellY(c.row));
        EXPECT_EQ(painted(), c.cells);
        editor->key('Z', true);
        EXPECT_TRUE(painted().empty()) << "one click is one undo step";
    }
    setSize(3);
    editor->mouseDown(CellX(10), CellY(10));
    editor->mouseMove(CellX(12), CellY(10));
    editor->mouseUp(CellX(12), CellY(10));
    EXPECT_EQ(painted(), block(9, 9, 11, 13)) << "a stroke paints the square at each position";
}

TEST_F(ToolsTest, ToggleBrushOfSizeThreeTogglesEachCellOncePerEvent) {
    editor->clickControl(NoBuildButton);
    setSize(3);
    editor->mouseDown(CellX(20), CellY(20));
    for (const auto& [row, column] : block(19, 19, 21, 21))
        EXPECT_EQ(GridCell(row, column), 4) << row << ", " << column;
    editor->mouseMove(CellX(20) + 1, CellY(20));
    for (const auto& [row, column] : block(19, 19, 21, 21))
        EXPECT_EQ(GridCell(row, column), 0) << row << ", " << column;
    editor->mouseMove(CellX(21), CellY(20));
    editor->mouseUp(CellX(21), CellY(20));
    EXPECT_EQ(painted(), block(19, 20, 21, 22));
}

TEST_F(ToolsTest, ShiftDragPaintsTheRectangleOnceInEveryDirection) {
    const Cells expected = block(10, 20, 14, 26);
    const int32_t corners[4][4] = {{10, 20, 14, 26}, {14, 26, 10, 20}, {10, 26, 14, 20}, {14, 20, 10, 26}};
    for (const auto& c : corners) {
        SCOPED_TRACE(testing::Message() << "from " << c[0] << ", " << c[1]);
        rectangle(c[0], c[1], c[2], c[3]);
        EXPECT_EQ(painted(), expected);
        editor->key('Z', true);
        EXPECT_TRUE(painted().empty()) << "the rectangle is one undo step";
    }
    // With the toggle brush each cell of the rectangle toggles once, also where the drag passed.
    editor->clickControl(NoBuildButton);
    rectangle(10, 20, 14, 26);
    for (const auto& [row, column] : expected) EXPECT_EQ(GridCell(row, column), 4) << row << ", " << column;
    EXPECT_EQ(painted(), expected);
}

TEST_F(ToolsTest, CtrlClickFillsTheRegionOfOneValueInsideTheRing) {
    // A wall of "air units may not pass" across column 30 splits the map's inside in two.
    for (int32_t row = 0; row < 64; ++row) GridCell(row, 30) = NoAir;
    GridCell(5, 5) = NoGround;  // an island of another value inside the left part
    support::SetHeldKeys(true, false);
    editor->click(CellX(10), CellY(10));
    support::SetHeldKeys(false, false);
    for (int32_t row = 0; row < 64; ++row)
        for (int32_t column = 0; column < 64; ++column) {
            const bool ring = row == 0 || column == 0 || row == 63 || column == 63;
            int32_t expected = column > 30 || ring ? 0 : NobodyPasses;
            if (column == 30) expected = NoAir;
            if (row == 5 && column == 5) expected = NoGround;
            ASSERT_EQ(GridCell(row, column), expected) << row << ", " << column;
        }
    EXPECT_EQ(editor->pixel(CellX(10), CellY(10)), Grey3);
    editor->key('Z', true);
    EXPECT_EQ(GridCell(10, 10), 0) << "the fill is one undo step";
    EXPECT_EQ(GridCell(62, 29), 0);

    // A cell whose neighbours all differ is a region of one.
    support::SetHeldKeys(true, false);
    editor->click(CellX(5), CellY(5));
    support::SetHeldKeys(false, false);
    EXPECT_EQ(GridCell(5, 5), NobodyPasses);
    EXPECT_EQ(GridCell(5, 6), 0);
    EXPECT_EQ(GridCell(4, 5), 0);
}

// The fill is all a Ctrl-click does: the brush does not paint the pressed cell as well (with the
// toggle brush that would take the cross away again).
TEST_F(ToolsTest, CtrlClickWithTheToggleBrushOnlyFills) {
    editor->clickControl(NoBuildButton);
    support::SetHeldKeys(true, false);
    editor->click(CellX(10), CellY(10));
    support::SetHeldKeys(false, false);
    EXPECT_EQ(GridCell(10, 10), 4);
    EXPECT_EQ(GridCell(40, 40), 4);
    EXPECT_EQ(GridCell(0, 0), 0) << "the ring stays";
}

// A larger brush paints only while the mouse is over a cell of the view: a stroke that leaves
// the view to the left or the top (the mouse is captured, so moves there still arrive) does not
// paint around the cell (0, 0) that the position text shows there.
TEST_F(ToolsTest, ABrushLeavingTheViewToTheLeftOrTopPaintsNothingThere) {
    setSize(3);
    for (const auto& [x, y] : {std::pair{-20, CellY(30)}, std::pair{CellX(30), -20}, std::pair{-5, -5}}) {
        SCOPED_TRACE(testing::Message() << "out at " << x << ", " << y);
        editor->mouseDown(CellX(30), CellY(30));
        editor->mouseMove(x, y);
        editor->mouseMove(x - 3, y - 3);
        editor->mouseUp(x - 3, y - 3);
        EXPECT_EQ(painted(), block(29, 29, 31, 31));
        editor->key('Z', true);
    }
}

// The numeric keypad's + and - step the brush size as ] and [ do.
TEST_F(ToolsTest, KeypadPlusAndMinusStepTheBrushSize) {
    const struct {
        int key;
        int32_t size;
    } steps[] = {{VK_ADD, 3},      {VK_ADD, 5},   {VK_ADD, 9},      {VK_ADD, 9},
                 {VK_SUBTRACT, 5}, {VK_OEM_4, 3}, {VK_SUBTRACT, 1}, {VK_SUBTRACT, 1}};
    for (const auto& step : steps) {
        editor->key(step.key);
        EXPECT_EQ(editorState.brushSize, step.size) << "key " << step.key;
    }
}

TEST_F(ToolsTest, OutlineShowsTheCellsTheNextPressPaintsInsideTheViewOnly) {
    // Size 1: the hovered cell's own grid lines turn yellow.
    editor->mouseMove(CellX(20), CellY(20));
    EXPECT_EQ(editor->pixel(200, 205), Yellow) << "left edge";
    EXPECT_EQ(editor->pixel(210, 205), Yellow) << "right edge";
    EXPECT_EQ(editor->pixel(205, 200), Yellow) << "top edge";
    EXPECT_EQ(editor->pixel(205, 210), Yellow) << "bottom edge";
    EXPECT_EQ(editor->pixel(205, 205), editor->pixel(305, 305)) << "inside, the cell as it is";
    EXPECT_EQ(editor->pixel(190, 205), GridColour) << "the next cell's line stays black";
    // Size 3: the square's outline, three cells a side.
    setSize(3);
    editor->mouseMove(CellX(20), CellY(20));
    EXPECT_EQ(editor->pixel(190, 205), Yellow);
    EXPECT_EQ(editor->pixel(220, 195), Yellow);
    EXPECT_EQ(editor->pixel(205, 190), Yellow);
    EXPECT_EQ(editor->pixel(205, 220), Yellow);
    EXPECT_EQ(editor->pixel(200, 205), GridColour) << "no outline inside the square";
    // Over the side panel: no outline at all.
    editor->mouseMove(800, 300);
    EXPECT_EQ(editor->pixel(190, 205), GridColour);
    EXPECT_EQ(editor->pixel(220, 195), GridColour);
    // At the view's edge it stops at the view and never reaches the bars.
    setSize(9);
    editor->mouseMove(CellX(63), CellY(20));
    EXPECT_EQ(editor->pixel(635, 240), GridColour) << "inside the square the grid lines stay black";
    EXPECT_EQ(editor->pixel(590, 160), Yellow);
    EXPECT_EQ(editor->pixel(645, 160), editor->pixel(645, 400)) << "the track beside the view is untouched";
    EXPECT_EQ(CountPixels(*editor, Rect(640, 0, 950, 705), Yellow), 0);
}

TEST_F(ToolsTest, OutlineOfARectangleFollowsTheDrag) {
    support::SetHeldKeys(false, true);
    editor->mouseDown(CellX(10), CellY(10));
    support::SetHeldKeys(false, false);
    editor->mouseMove(CellX(14), CellY(12));
    EXPECT_EQ(editor->pixel(100, 105), Yellow) << "left edge at column 10";
    EXPECT_EQ(editor->pixel(150, 105), Yellow) << "right edge after column 14";
    EXPECT_EQ(editor->pixel(125, 130), Yellow) << "bottom edge after row 12";
    EXPECT_TRUE(painted().empty()) << "nothing painted before the release";
    editor->mouseUp(CellX(14), CellY(12));
    EXPECT_EQ(painted(), block(10, 10, 12, 14));
}

}  // namespace
