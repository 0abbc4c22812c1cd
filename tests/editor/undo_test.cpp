// Undo and redo through the keys a user presses: a drag is one step and comes back exactly,
// cells and pixels; "Odstranit vse" is one step; a new stroke drops what could be redone; loading
// a map starts afresh; Ctrl+S saves and the digit keys choose brushes while their buttons show.
// The history's own bounds are tested in tests/maps.
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace editor_test;
using support::Bytes;
using support::ReadFileBytes;

// Keys, clicks and buttons drive a running editor, and the tests then read the grid, the pixels
// and the map file to see what each step of undo or redo gave back. SetUp writes maps 5 and 6 and
// loads map 5, so each test begins with a loaded map and no stroke made. drag() makes the usual
// change on row 20, and row20() and row20Pixels() take snapshots of it to compare before and
// after. The order of the inputs matters throughout, because the expected values follow from what
// the history holds at that moment.
class UndoTest : public support::EditorTest {
protected:
    void SetUp() override {
        AreaMapRecord map = UniformMap(64, 64, 1);
        // One cell already carries flag 4 (5 = 1 + 4), so a toggling stroke must clear it here
        // while setting it in the neighbouring cells.
        MapCell(map, 20, 12) = 5;
        ASSERT_TRUE(WriteMap(5, map));
        ASSERT_TRUE(WriteMap(6, UniformMap(64, 64, 2)));
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
    }

    // Row 20, columns 10 to 15, dragged with the current brush in one stroke.
    void drag() {
        // One move event per column: the toggle brush acts on every event, so a second move inside
        // a cell would turn its flag back.
        editor->mouseDown(CellX(10), CellY(20));
        for (int32_t column = 11; column <= 15; ++column) editor->mouseMove(CellX(column), CellY(20));
        editor->mouseUp(CellX(15), CellY(20));
    }

    // Columns 8 to 17 take in two cells on each side of the stroke, so a change that spills past
    // its ends shows too.
    std::vector<int32_t> row20() const {
        std::vector<int32_t> cells;
        for (int32_t column = 8; column <= 17; ++column) cells.push_back(GridCell(20, column));
        return cells;
    }
    std::vector<COLORREF> row20Pixels() const {
        std::vector<COLORREF> pixels;
        for (int32_t column = 8; column <= 17; ++column) pixels.push_back(editor->pixel(CellX(column), CellY(20)));
        return pixels;
    }
};

TEST_F(UndoTest, ADragIsOneStepUndoneAndRedoneExactlyInCellsAndPixels) {
    const std::vector<int32_t> before = row20();
    const std::vector<COLORREF> pixelsBefore = row20Pixels();
    editor->clickControl(NoBuildButton);
    drag();
    // Columns 8 to 17 held 1 1 1 1 5 1 1 1 1 1 and now hold 1 1 5 5 1 5 5 5 1 1.
    const std::vector<int32_t> after = row20();
    const std::vector<COLORREF> pixelsAfter = row20Pixels();
    ASSERT_NE(after, before);
    EXPECT_EQ(GridCell(20, 12), 1) << "brush 4 toggled the flag away";
    EXPECT_EQ(GridCell(20, 13), 5);

    editor->key('Z', true);
    EXPECT_EQ(row20(), before);
    EXPECT_EQ(row20Pixels(), pixelsBefore) << "the screen shows the undo at once";
    editor->key('Z', true);
    EXPECT_EQ(row20(), before) << "nothing more to undo: nothing changes";
    editor->key('Y', true);
    EXPECT_EQ(row20(), after);
    EXPECT_EQ(row20Pixels(), pixelsAfter);
    editor->key('Z', true);
    editor->key('Z', true, true);
    EXPECT_EQ(row20(), after) << "Ctrl+Shift+Z redoes too";
}

TEST_F(UndoTest, ClearAllIsOneStepAndANewStrokeDropsTheRedo) {
    editor->clickControl(NoPassButton);
    drag();
    const std::vector<int32_t> dragged = row20();
    editor->clickControl(ClearAllButton);
    EXPECT_EQ(GridCell(20, 12), 0);
    // Clearing opens the inside but closes the ring: the corner goes from 1 to 3, and the undo has
    // to bring that 1 back as well.
    EXPECT_EQ(GridCell(0, 0), 3);
    editor->key('Z', true);
    EXPECT_EQ(row20(), dragged);
    EXPECT_EQ(GridCell(0, 0), 1);
    EXPECT_EQ(editor->pixel(CellX(30), CellY(30)), Grey1);

    // This click lands away from row 20, so the row would change only if Ctrl+Y still redid the
    // clear.
    editor->click(CellX(40), CellY(40));
    editor->key('Y', true);
    EXPECT_EQ(row20(), dragged) << "the new stroke dropped the undone clear";
    EXPECT_EQ(GridCell(40, 40), 3);
    // The history now holds the drag and the click. Two undos take back first the click, then the
    // drag, which returns (20, 12) to 5.
    editor->key('Z', true, false, 2);
    EXPECT_EQ(GridCell(40, 40), 1) << "a repeat count of 2 undoes two steps";
    EXPECT_EQ(GridCell(20, 12), 5);
}

TEST_F(UndoTest, ClicksThatPaintNothingAreNoSteps) {
    editor->clickControl(NoPassButton);
    editor->click(CellX(30), CellY(30));
    editor->click(CellX(30), CellY(30));  // paints 3 over 3
    editor->click(CellX(0), CellY(30));   // the ring
    editor->clickControl(NoAirButton);
    // Only the first click changed a cell. Had either later click been recorded, this single undo
    // would use that step up and leave (30, 30) at 3.
    editor->key('Z', true);
    EXPECT_EQ(GridCell(30, 30), 1);
}

TEST_F(UndoTest, UndoWhileTheButtonIsHeldKeepsWhatIsPaintedAfterItUndoable) {
    editor->clickControl(NoPassButton);
    // An earlier, finished step, there to show that an undo during a stroke does not reach past
    // that stroke.
    editor->click(CellX(30), CellY(30));
    editor->mouseDown(CellX(10), CellY(25));
    editor->mouseMove(CellX(11), CellY(25));
    editor->key('Z', true);
    EXPECT_EQ(GridCell(25, 10), 1) << "the stroke so far is undone";
    EXPECT_EQ(GridCell(30, 30), 3) << "one step only";
    editor->mouseMove(CellX(12), CellY(25));
    editor->mouseUp(CellX(12), CellY(25));
    EXPECT_EQ(GridCell(25, 12), 3);
    editor->key('Z', true);
    EXPECT_EQ(GridCell(25, 12), 1) << "what the button painted after the undo is a step";
    EXPECT_EQ(GridCell(30, 30), 3);
    editor->key('Z', true);
    EXPECT_EQ(GridCell(30, 30), 1);
}

TEST_F(UndoTest, LoadingAMapStartsAnEmptyHistory) {
    editor->clickControl(NoPassButton);
    drag();
    // Saved first, so that confirming map 6 does not stop to ask about unsaved changes.
    editor->clickControl(SaveButton);
    ConfirmMap(*editor, 6);
    editor->key('Z', true);
    // A step left over from map 5 would write 5 and 1 here; map 6 holds 2 everywhere.
    EXPECT_EQ(GridCell(20, 12), 2);
    EXPECT_EQ(GridCell(20, 10), 2);
}

TEST_F(UndoTest, CtrlSSavesAndDigitsChooseBrushesWhileTheirButtonsShow) {
    const Bytes original = ReadFileBytes("M05.map");
    editor->key('3');
    EXPECT_EQ(editorState.brush, NoAirBrush);
    // This unsaved change makes the check of S without Ctrl meaningful: a save would now alter the
    // file's bytes.
    editor->click(CellX(30), CellY(30));
    EXPECT_EQ(GridCell(30, 30), 2);
    editor->key('5');
    EXPECT_EQ(editorState.brush, NoBuildBrush);
    editor->key('S');
    EXPECT_EQ(ReadFileBytes("M05.map"), original) << "S without Ctrl saves nothing";
    editor->key('S', true);
    AreaMapRecord back;
    const Bytes saved = ReadFileBytes("M05.map");
    ASSERT_EQ(ReadAreaMap(saved.data(), saved.size(), back), AreaMapResult::Ok);
    // Cells are stored row by row, 64 to a row, so (30, 30) is at index 1950.
    EXPECT_EQ(back.cells[30 * 64 + 30], 2);

    // Without a loaded map the buttons are hidden, and so are their keys.
    std::filesystem::remove("M07.map");
    // The confirm fails because the file is gone. Ctrl+S has just saved map 5, so no unsaved work
    // holds it up, and clearing the messages leaves only what the keys below may cause.
    ConfirmMap(*editor, 7);
    messages.clear();
    editor->key('2');
    EXPECT_EQ(editorState.brush, NoBuildBrush);
    editor->key('S', true);
    EXPECT_TRUE(messages.boxes().empty());
}

}  // namespace
