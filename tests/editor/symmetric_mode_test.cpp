// The symmetric mode through the input a user gives: M steps through the modes, and each kind of
// change of cells (a stroke of the one-cell and the 3-cell brush, a rectangle, a fill, a stamp,
// Delete, Ctrl+X) is made at the mirrored places too on maps of even and odd sizes, as one undo
// step, the ring untouched. The expected grid comes from the same input with the mode off and a
// mirror written here from the rule: column c to width - 1 - c, row r to height - 1 - r.
#include "editor/selection_drawing.h"
#include "editor/symmetric_editing.h"
#include "tests/editor/editor_helpers.h"
#include "tests/support/held_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using namespace editor_test;

// A map with its ring closed, open inside, and a closed box near each corner: symmetric in
// every mode, so that a change made at a mirrored place (a fill, a toggle) makes there what it
// made at its own.
AreaMapRecord BoxedMap(int32_t width, int32_t height) {
    AreaMapRecord map = UniformMap(width, height);
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column) {
            const bool ring = row == 0 || column == 0 || row == height - 1 || column == width - 1;
            const int32_t r = std::min(row, height - 1 - row), c = std::min(column, width - 1 - column);
            const bool box = r >= 3 && r <= 8 && c >= 3 && c <= 8 && (r == 3 || r == 8 || c == 3 || c == 8);
            MapCell(map, row, column) = ring || box ? NobodyPasses : EveryonePasses;
        }
    return map;
}

class SymmetricModeTest : public support::EditorTest {
protected:
    void TearDown() override {
        support::SetHeldKeys(false, false);
        support::EditorTest::TearDown();
    }
    void load(int32_t width, int32_t height) {
        ASSERT_TRUE(WriteMap(4, BoxedMap(width, height)));
        if (!editor) startEditor();
        ConfirmMap(*editor, 4);
        ASSERT_TRUE(editorState.mapLoaded);
        ASSERT_EQ(editorState.mapWidth, width);
    }
    void modeTo(SymmetryMode mode) {
        for (int guard = 0; CurrentSymmetryMode() != mode && guard < 6; ++guard) editor->key('M');
        ASSERT_EQ(CurrentSymmetryMode(), mode);
    }
    static int X(int32_t column) {
        return (column - editorState.scrollX) * editorState.cellSize + editorState.cellSize / 2;
    }
    static int Y(int32_t row) { return (row - editorState.scrollY) * editorState.cellSize + editorState.cellSize / 2; }
    void drag(int32_t fromRow, int32_t fromColumn, int32_t toRow, int32_t toColumn, bool left = true) {
        editor->mouseDown(X(fromColumn), Y(fromRow), left);
        editor->mouseMove((X(fromColumn) + X(toColumn)) / 2, (Y(fromRow) + Y(toRow)) / 2);
        editor->mouseMove(X(toColumn), Y(toRow));
        editor->mouseUp(X(toColumn), Y(toRow), left);
    }
};

// The grid `plain` (the change made with the mode off over `start`) with every changed cell
// copied to its mirrored places but the ring.
AreaGrid Mirrored(const AreaGrid& start, const AreaGrid& plain, int32_t width, int32_t height, SymmetryMode mode) {
    AreaGrid expected = plain;
    const bool lr = mode == SymmetryMode::LeftRight || mode == SymmetryMode::Both;
    const bool tb = mode == SymmetryMode::TopBottom || mode == SymmetryMode::Both;
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column) {
            const int32_t value = Cell(plain, row, column);
            if (value == Cell(start, row, column)) continue;
            std::vector<std::pair<int32_t, int32_t>> images;
            if (lr) images.emplace_back(row, width - 1 - column);
            if (tb) images.emplace_back(height - 1 - row, column);
            if (mode == SymmetryMode::Both || mode == SymmetryMode::HalfTurn)
                images.emplace_back(height - 1 - row, width - 1 - column);
            for (const auto& [r, c] : images)
                if (r > 0 && c > 0 && r < height - 1 && c < width - 1) Cell(expected, r, c) = value;
        }
    return expected;
}

std::string Difference(const AreaGrid& got, const AreaGrid& expected) {
    int32_t count = 0;
    std::string first;
    for (int32_t row = 0; row < GridRows; ++row)
        for (int32_t column = 0; column < GridColumns; ++column)
            if (Cell(got, row, column) != Cell(expected, row, column) && count++ == 0)
                first = std::to_string(row) + "," + std::to_string(column) + ": " +
                        std::to_string(Cell(got, row, column)) + " instead of " +
                        std::to_string(Cell(expected, row, column));
    return count == 0 ? "" : std::to_string(count) + " cells differ, the first " + first;
}

TEST_F(SymmetricModeTest, EveryKindOfChangeIsMirroredInEachModeAsOneStep) {
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"one-cell stroke across the middle",
         [this] {
             editor->clickControl(NoGroundButton);
             drag(12, 2, 14, 40);
         }},
        {"3-cell stroke along the ring",
         [this] {
             editor->clickControl(NoAirButton);
             editor->key(VK_OEM_6);
             drag(1, 1, 1, 20);
             editor->key(VK_OEM_4);
         }},
        {"rectangle",
         [this] {
             editor->clickControl(NoPassButton);
             support::SetHeldKeys(false, true);
             drag(20, 10, 25, 33);
             support::SetHeldKeys(false, false);
         }},
        {"fill inside the box",
         [this] {
             editor->clickControl(NoGroundButton);
             support::SetHeldKeys(true, false);
             editor->click(X(5), Y(5));
             support::SetHeldKeys(false, false);
         }},
        {"toggle brush stroke",
         [this] {
             editor->clickControl(NoBuildButton);
             drag(30, 5, 30, 9);
         }},
        {"stamp placed",
         [this] {
             drag(2, 2, 5, 6, false);  // the ring, the box and open cells
             editor->key('C', true);
             editor->key('V', true);
             editor->click(X(15), Y(20));
             editor->key(VK_ESCAPE);
         }},
        {"Delete of a selection",
         [this] {
             drag(2, 2, 9, 9, false);
             editor->key(VK_DELETE);
             editor->key(VK_ESCAPE);
         }},
        {"Ctrl+X of a selection",
         [this] {
             drag(3, 3, 8, 5, false);
             editor->key('X', true);
             editor->key(VK_ESCAPE);
         }},
    };
    const SymmetryMode modes[] = {SymmetryMode::LeftRight, SymmetryMode::TopBottom, SymmetryMode::Both,
                                  SymmetryMode::HalfTurn};
    const std::pair<int32_t, int32_t> sizes[] = {{64, 64}, {96, 80}, {65, 79}};
    for (const auto& [width, height] : sizes) {
        load(width, height);
        const AreaGrid start = editorState.grid;
        for (const Change& change : changes) {
            SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height) + ", " + change.name);
            modeTo(SymmetryMode::Off);
            change.make();
            const AreaGrid plain = editorState.grid;
            ASSERT_NE(Difference(plain, start), "") << "the change changes something";
            editor->key('Z', true);
            ASSERT_EQ(Difference(editorState.grid, start), "");
            for (const SymmetryMode mode : modes) {
                SCOPED_TRACE(static_cast<int>(mode));
                modeTo(mode);
                change.make();
                EXPECT_EQ(Difference(editorState.grid, Mirrored(start, plain, width, height, mode)), "");
                editor->key('Z', true);
                ASSERT_EQ(Difference(editorState.grid, start), "") << "one undo step takes all of it back";
            }
        }
        modeTo(SymmetryMode::Off);
    }
}

// A stamp following the mouse shows where a click places it, the mirrored places too.
TEST_F(SymmetricModeTest, TheStampIsShownAtItsMirroredPlacesBeforeTheClick) {
    load(64, 64);
    drag(3, 3, 4, 4, false);
    editor->key('C', true);
    editor->key('V', true);
    modeTo(SymmetryMode::HalfTurn);
    editor->mouseMove(X(20), Y(15));
    const AreaGrid& shown = GridToShow();
    EXPECT_EQ(Cell(shown, 14, 19), NobodyPasses);
    EXPECT_EQ(Cell(shown, 63 - 14, 63 - 19), NobodyPasses) << "the half turn's place";
    EXPECT_EQ(GridCell(63 - 14, 63 - 19), EveryonePasses) << "shown, not placed";
    EXPECT_EQ(editor->pixel(X(63 - 19), Y(63 - 14)), RGB(63, 63, 63));
    editor->key(VK_ESCAPE);
    modeTo(SymmetryMode::Off);
}

// M steps through the five modes and back; the bottom bar names each, and its axes are drawn.
TEST_F(SymmetricModeTest, MStepsThroughTheModesWithTheirAxesAndNames) {
    load(64, 64);
    const COLORREF axis = RGB(255, 0, 255);
    const auto axisAt = [&](int x, int y) { return editor->pixel(x, y) == axis; };
    EXPECT_EQ(SymmetryText(), "");
    EXPECT_FALSE(axisAt(320, 100));
    editor->key('M');
    EXPECT_NE(SymmetryText(), "");
    EXPECT_TRUE(axisAt(320, 100) && axisAt(319, 500)) << "the line between columns 31 and 32";
    EXPECT_FALSE(axisAt(100, 320));
    editor->key('M');
    EXPECT_TRUE(axisAt(100, 320) && axisAt(500, 319));
    EXPECT_FALSE(axisAt(320, 100));
    editor->key('M');
    EXPECT_TRUE(axisAt(320, 100) && axisAt(100, 320));
    editor->key('M');
    EXPECT_TRUE(axisAt(320, 310) && axisAt(310, 320)) << "the cross at the centre";
    EXPECT_FALSE(axisAt(320, 100));
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        names.push_back(SymmetryText());
        editor->key('M');
    }
    EXPECT_EQ(names[0], "Oto\xE8"
                        "en\xED o p\xF9l kruhu");
    EXPECT_EQ(names[1], "");
    EXPECT_EQ(CurrentSymmetryMode(), SymmetryMode::HalfTurn);
    editor->key('M');
    EXPECT_FALSE(axisAt(320, 310));
}

}  // namespace
