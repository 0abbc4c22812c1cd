// Painting cells with the mouse: what each brush does to a cell, the map's outer ring that never
// changes, brush 4 toggling on every event, the right button, the hover cell, and painting while
// no map is loaded.
#include "editor/commands.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace editor_test;

// A map with its outer ring at class 3 (as "Odstranit vse" leaves it) and 0 inside.
AreaMapRecord RingedMap(int32_t width, int32_t height) {
    AreaMapRecord map = UniformMap(width, height);
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            if (row == 0 || column == 0 || row == height - 1 || column == width - 1) MapCell(map, row, column) = 3;
        }
    }
    return map;
}

// Row by row, so a cell sits at row * width + column, the order of AreaMapRecord's cells; that
// lets the tests compare the whole grid with map.cells in one go.
std::vector<int32_t> GridBlock(int32_t width, int32_t height) {
    std::vector<int32_t> cells;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) cells.push_back(GridCell(row, column));
    }
    return cells;
}

// There is no SetUp: each test builds its own map and hands it to load, which must come before any
// click because it starts the editor.
class PaintingTest : public support::EditorTest {
protected:
    void load(const AreaMapRecord& map) {
        ASSERT_TRUE(WriteMap(5, map));
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
    }

    // A press, moves through the points, and a release at the last one.
    void stroke(const std::vector<POINT>& points) {
        // The first point gets two events, the press and a move on the same spot, so a toggling
        // brush would flip that cell twice. The list must not be empty.
        editor->mouseDown(points.front().x, points.front().y);
        for (const POINT& point : points) editor->mouseMove(point.x, point.y);
        editor->mouseUp(points.back().x, points.back().y);
    }
};

TEST_F(PaintingTest, EachBrushSetsOrTogglesTheCell) {
    struct Case {
        int32_t before;
        int32_t brushButton;
        int32_t after;
    };
    // Three brushes here overwrite the whole value, as does NoPassButton: 7 becomes 0, with
    // nothing left of the 4. NoBuildButton flips only the 4 and keeps the rest: 3 to 7, 7 to 3, 1
    // to 5.
    const Case cases[] = {
        {7, AllPassButton, 0}, {6, NoGroundButton, 1}, {5, NoAirButton, 2},   {4, NoPassButton, 3},
        {0, NoPassButton, 3},  {3, NoBuildButton, 7},  {7, NoBuildButton, 3}, {1, NoBuildButton, 5},
    };
    AreaMapRecord map = RingedMap(64, 64);
    // Each case has its own cell in row 30, from column 2 on, clear of the ring that would refuse
    // the brush.
    for (size_t i = 0; i < std::size(cases); ++i) MapCell(map, 30, 2 + static_cast<int32_t>(i)) = cases[i].before;
    load(map);

    for (size_t i = 0; i < std::size(cases); ++i) {
        editor->clickControl(cases[i].brushButton);
        const int32_t column = 2 + static_cast<int32_t>(i);
        editor->click(CellX(column), CellY(30));
        EXPECT_EQ(GridCell(30, column), cases[i].after) << "case " << i;
    }
}

TEST_F(PaintingTest, OuterRingNeverChanges) {
    const AreaMapRecord map = RingedMap(64, 64);
    load(map);
    // Points are view pixels, ten to a cell, so 631 to 639 all fall in cell 63. Each stroke runs
    // from end to end and varies its depth within the ring's cells.
    const std::vector<std::vector<POINT>> edges = {
        {{1, 1}, {320, 5}, {639, 9}},        // row 0
        {{5, 1}, {9, 320}, {1, 639}},        // column 0
        {{631, 1}, {635, 320}, {639, 639}},  // column 63
        {{1, 631}, {320, 635}, {639, 639}},  // row 63
    };
    // One brush that sets and one that toggles. Under the toggling one a stroke's first point
    // could cancel itself out, but its middle point gets a single event and would show a change.
    for (const int32_t button : {NoGroundButton, NoBuildButton}) {
        editor->clickControl(button);
        for (const auto& edge : edges) stroke(edge);
    }
    EXPECT_EQ(GridBlock(64, 64), map.cells);
    for (const POINT corner : {POINT{1, 1}, POINT{631, 1}, POINT{1, 631}, POINT{631, 631}})
        EXPECT_EQ(editor->pixel(corner.x, corner.y), Grey3) << corner.x << ", " << corner.y;
}

TEST_F(PaintingTest, BrushFourTogglesOnEveryEventWithTheButtonHeld) {
    AreaMapRecord map = RingedMap(64, 64);
    MapCell(map, 20, 20) = 1;
    load(map);
    editor->clickControl(NoBuildButton);
    const int x = CellX(20);
    const int y = CellY(20);

    editor->click(x, y);
    EXPECT_EQ(GridCell(20, 20), 5) << "one click toggles once";
    EXPECT_EQ(editor->pixel(20 * 10 + 2, 20 * 10 + 2), CrossColour);

    // Still the same cell throughout: the press takes 5 to 1, the first move 1 to 5, the second 5
    // to 1. A drag does not remember which cells it has already painted.
    editor->mouseDown(x, y);
    EXPECT_EQ(GridCell(20, 20), 1);
    editor->mouseMove(x + 1, y);
    EXPECT_EQ(GridCell(20, 20), 5);
    editor->mouseMove(x + 2, y + 1);
    EXPECT_EQ(GridCell(20, 20), 1);
    editor->mouseUp(x + 2, y + 1);
    editor->mouseMove(x, y);
    EXPECT_EQ(GridCell(20, 20), 1) << "release and moves without the button paint nothing";
    EXPECT_EQ(editor->pixel(20 * 10 + 2, 20 * 10 + 2), Grey1);
}

TEST_F(PaintingTest, RightButtonAloneNeverPaints) {
    load(RingedMap(64, 64));
    editor->clickControl(NoPassButton);
    editor->click(CellX(12), CellY(12), false);
    editor->mouseDown(CellX(13), CellY(12), false);
    editor->mouseMove(CellX(14), CellY(12));
    editor->mouseUp(CellX(14), CellY(12), false);
    for (int32_t column = 12; column <= 14; ++column) EXPECT_EQ(GridCell(12, column), 0) << column;

    // A toggling brush makes each further event visible; one that sets a value would hide the
    // repeats. The cell goes 0, 4, 0, 4: left press, right press, right release. The left release
    // then leaves it at 4.
    editor->clickControl(NoBuildButton);
    editor->mouseDown(CellX(15), CellY(12));
    EXPECT_EQ(GridCell(12, 15), 4);
    editor->mouseDown(CellX(15), CellY(12), false);
    EXPECT_EQ(GridCell(12, 15), 0) << "a right press while the left is held paints again";
    editor->mouseUp(CellX(15), CellY(12), false);
    EXPECT_EQ(GridCell(12, 15), 4);
    editor->mouseUp(CellX(15), CellY(12));
    EXPECT_EQ(GridCell(12, 15), 4);
}

TEST_F(PaintingTest, HoverCellAndPaintingFollowTheViewInterior) {
    // Larger than the 64 cells the view shows, so cell (63, 63) at the view's far corner is inside
    // the map and can be painted.
    load(RingedMap(96, 80));
    editor->clickControl(NoAirButton);
    struct Case {
        int x, y;
        int32_t hoverX, hoverY;
        bool paints;
    };
    // Pixels 1 to 639 count as the view: 325 gives column 32 and 77 gives row 7. At 0 or 640 the
    // hover cell falls back to (0, 0). The point (1, 1) is in the view, but its cell belongs to
    // the ring.
    const Case cases[] = {
        {639, 639, 63, 63, true}, {1, 1, 0, 0, false},     {640, 100, 0, 0, false}, {0, 100, 0, 0, false},
        {100, 0, 0, 0, false},    {100, 640, 0, 0, false}, {11, 639, 1, 63, true},  {325, 77, 32, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        // Taken anew for each case, since cells painted by earlier cases stay in the grid.
        const std::vector<int32_t> before = GridBlock(96, 80);
        editor->mouseMove(c.x, c.y);
        EXPECT_EQ(editorState.hoverX, c.hoverX);
        EXPECT_EQ(editorState.hoverY, c.hoverY);
        EXPECT_EQ(GridBlock(96, 80), before) << "a move without the button paints nothing";
        editor->click(c.x, c.y);
        std::vector<int32_t> expected = before;
        // hoverX is the column and hoverY the row, so (325, 77) changes index 7 * 96 + 32 = 704.
        if (c.paints) expected[c.hoverY * 96 + c.hoverX] = 2;
        EXPECT_EQ(GridBlock(96, 80), expected);
    }
}

TEST_F(PaintingTest, PaintingAfterAFailedLoadIsNeitherShownNorSaved) {
    const AreaMapRecord map = RingedMap(64, 64);
    load(map);
    const support::Bytes file = support::ReadFileBytes("M05.map");
    editor->clickControl(NoPassButton);
    // No M06.map was written, so this load fails with one message; the brush chosen before it
    // stays in effect.
    ConfirmMap(*editor, 6);
    ASSERT_FALSE(editorState.mapLoaded);
    ASSERT_EQ(messages.boxes().size(), 1u);

    editor->click(CellX(20), CellY(20));
    EXPECT_EQ(GridCell(20, 20), 3) << "the grid changes unseen";
    EXPECT_EQ(editor->pixel(20 * 10 + 1, 20 * 10 + 1), Background);
    EXPECT_EQ(editor->pixel(1, 1), Background) << "no overlay over the old ring either";
    // Calls the command itself, without going through the button. The file must stay as it was and
    // the message count must stay at one.
    OnCommand(SaveButton);
    EXPECT_EQ(support::ReadFileBytes("M05.map"), file);
    EXPECT_EQ(messages.boxes().size(), 1u);

    // Loading again takes the cells from the file, so the unseen 3 at (20, 20) is replaced by the
    // 0 stored there.
    ConfirmMap(*editor, 5);
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_EQ(GridBlock(64, 64), map.cells);
}

}  // namespace
