// Moving around as in any editor: the wheel scrolls (three cells a notch, partial notches adding
// up, across with Shift or a sideways wheel) and the thumbs follow; Ctrl and the wheel zoom
// between 5, 10 and 20 pixels a cell about the cell under the mouse, Ctrl and the keypad's + and -
// about the view's centre, Ctrl+0 back to 10. At each size the screen shows the cells, crosses,
// grid and picture where the model puts them, and painting lands on the cells under the mouse.
#include "editor/scroll_model.h"
#include "tests/editor/editor_helpers.h"
#include "tests/support/held_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using namespace editor_test;

COLORREF PictureColour(int32_t x, int32_t y) { return RGB(x % 251, (x / 7 + y) % 256, y % 241); }

// Every class with and without the cross, the ring closed.
AreaMapRecord PatternMap(int32_t width, int32_t height) {
    AreaMapRecord map = UniformMap(width, height);
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
            MapCell(map, row, column) = OnRing(row, column, width, height) ? 3 : (row * 3 + column) % 8;
    return map;
}

class ZoomTest : public support::EditorTest {
protected:
    void load(int32_t width, int32_t height, AreaMapRecord map) {
        ASSERT_TRUE(WriteMap(3, map));
        ASSERT_TRUE(WritePicture("bmp/M03.bmp", width * 10, height * 10, PictureColour));
        startEditor();
        ConfirmMap(*editor, 3);
        ASSERT_TRUE(editorState.mapLoaded);
    }
    void load(int32_t width, int32_t height) { load(width, height, UniformMap(width, height)); }
    void TearDown() override {
        support::SetHeldKeys(false, false);
        support::EditorTest::TearDown();
    }

    // Zooms with Ctrl and the wheel at a point until the cell size is `size`.
    void zoomTo(int32_t size, int x = 320, int y = 320) {
        for (int guard = 0; editorState.cellSize != size && guard < 4; ++guard)
            editor->wheel(editorState.cellSize < size ? WHEEL_DELTA : -WHEEL_DELTA, x, y, true);
        ASSERT_EQ(editorState.cellSize, size);
    }

    static std::pair<int32_t, int32_t> scroll() { return {editorState.scrollX, editorState.scrollY}; }
    static Rect thumb(int32_t id) { return ControlRect(id); }
};

TEST_F(ZoomTest, TheWheelScrollsThreeCellsANotchAndPartialNotchesAddUp) {
    load(96, 80);
    editor->mouseMove(300, 300);
    editor->wheel(-WHEEL_DELTA, 300, 300);
    EXPECT_EQ(scroll(), std::make_pair(0, 3)) << "towards the user: down the map";
    EXPECT_EQ(thumb(VScrollThumb).top(), 24) << "the thumb follows: 3 rows of 80 are 24 track pixels";
    EXPECT_EQ(editorState.hoverY, 33) << "the hovered cell follows the view";
    editor->wheel(WHEEL_DELTA, 300, 300);
    EXPECT_EQ(scroll(), std::make_pair(0, 0));
    for (int32_t expected : {1, 2, 3, 4}) {
        editor->wheel(-WHEEL_DELTA / 3, 300, 300);
        EXPECT_EQ(editorState.scrollY, expected) << "a third of a notch is one cell";
    }
    editor->wheel(-WHEEL_DELTA / 4, 300, 300);
    editor->wheel(-WHEEL_DELTA / 4, 300, 300);
    EXPECT_EQ(editorState.scrollY, 5) << "two quarters make one cell and a half";
    editor->wheel(-WHEEL_DELTA, 300, 300, false, true);
    EXPECT_EQ(scroll(), std::make_pair(3, 5)) << "with Shift: across";
    editor->wheel(WHEEL_DELTA, 300, 300, false, false, true);
    EXPECT_EQ(editorState.scrollX, 6) << "a sideways wheel tilted right";
    EXPECT_EQ(thumb(HScrollThumb).left(), 40) << "6 columns of 96 are 40 track pixels";
    for (int n = 0; n < 40; ++n) editor->wheel(-WHEEL_DELTA, 300, 300);
    EXPECT_EQ(editorState.scrollY, 16) << "the view stops at the map's last rows";
    EXPECT_EQ(thumb(VScrollThumb).bottom(), 640);
}

TEST_F(ZoomTest, TheWheelDoesNothingOnAMapThatFitsTheView) {
    load(64, 64);
    editor->wheel(-WHEEL_DELTA * 3, 300, 300);
    editor->wheel(WHEEL_DELTA, 300, 300, false, true);
    EXPECT_EQ(scroll(), std::make_pair(0, 0));
    EXPECT_EQ(thumb(HScrollThumb), Rect(0, 645, 640, 665));
}

TEST_F(ZoomTest, CtrlAndTheWheelZoomAboutTheCellUnderTheMouseBetween5And20) {
    load(96, 80);
    for (int n = 0; n < 4; ++n) editor->wheel(-WHEEL_DELTA, 300, 300);               // 12 rows down
    for (int n = 0; n < 3; ++n) editor->wheel(-WHEEL_DELTA, 300, 300, false, true);  // 9 columns across
    ASSERT_EQ(scroll(), std::make_pair(9, 12));
    editor->mouseMove(305, 205);
    ASSERT_EQ(std::make_pair(editorState.hoverX, editorState.hoverY), std::make_pair(39, 32));

    editor->wheel(WHEEL_DELTA, 305, 205, true);
    EXPECT_EQ(editorState.cellSize, 20);
    EXPECT_EQ(std::make_pair(editorState.hoverX, editorState.hoverY), std::make_pair(39, 32)) << "same cell";
    EXPECT_EQ(scroll(), std::make_pair(39 - 305 / 20, 32 - 205 / 20));
    editor->wheel(WHEEL_DELTA, 305, 205, true);
    EXPECT_EQ(editorState.cellSize, 20) << "20 is the largest";
    editor->wheel(-WHEEL_DELTA, 305, 205, true);
    EXPECT_EQ(editorState.cellSize, 10);
    EXPECT_EQ(std::make_pair(editorState.hoverX, editorState.hoverY), std::make_pair(39, 32));
    editor->wheel(-WHEEL_DELTA / 2, 305, 205, true);
    EXPECT_EQ(editorState.cellSize, 10) << "half a notch zooms not yet";
    editor->wheel(-WHEEL_DELTA / 2, 305, 205, true);
    EXPECT_EQ(editorState.cellSize, 5);
    EXPECT_EQ(scroll(), std::make_pair(0, 0)) << "at 5 pixels the whole map shows";
    EXPECT_EQ(thumb(HScrollThumb), Rect(0, 645, 640, 665));
    editor->wheel(-WHEEL_DELTA, 305, 205, true);
    EXPECT_EQ(editorState.cellSize, 5) << "5 is the smallest";
    editor->wheel(-WHEEL_DELTA, 300, 300);
    EXPECT_EQ(scroll(), std::make_pair(0, 0)) << "the whole map in view does not scroll";
}

TEST_F(ZoomTest, CtrlAndTheKeypadZoomAboutTheCentreAndCtrl0GoesBackTo10) {
    load(96, 80);
    editor->key(VK_ADD, true);
    EXPECT_EQ(editorState.cellSize, 20);
    EXPECT_EQ(scroll(), std::make_pair(16, 16)) << "the centre cell (32, 32) stays in the centre";
    editor->key(VK_SUBTRACT, true);
    editor->key(VK_SUBTRACT, true);
    EXPECT_EQ(editorState.cellSize, 5);
    editor->key('0', true);
    EXPECT_EQ(editorState.cellSize, 10);
    editor->key(VK_ADD, true);
    editor->key(VK_NUMPAD0, true);
    EXPECT_EQ(editorState.cellSize, 10);
    editor->key(VK_ADD);
    EXPECT_EQ(editorState.cellSize, 10) << "without Ctrl the keypad's + is the brush size";
    EXPECT_EQ(editorState.brushSize, 3);
}

// At 20 pixels the thumbs stand for 32 of the map's cells, and the view reaches the map's end.
TEST_F(ZoomTest, ThumbsAndTrackJumpsFollowTheCellsInView) {
    load(96, 80);
    zoomTo(20, 1, 1);
    EXPECT_EQ(thumb(HScrollThumb).right() - thumb(HScrollThumb).left(), 409600 / (20 * 96));
    EXPECT_EQ(thumb(VScrollThumb).bottom() - thumb(VScrollThumb).top(), 409600 / (20 * 80));
    editor->mouseMove(100, 655);
    editor->mouseDown(100, 655);
    editor->mouseMove(900, 655);
    editor->mouseUp(900, 655);
    EXPECT_EQ(editorState.scrollX, 96 - 32);
    editor->mouseMove(655, 630);
    editor->click(655, 630);
    EXPECT_EQ(editorState.scrollY, 80 - 32) << "a click on the track's end";
    // A load keeps the size and starts at the map's top left.
    ConfirmMap(*editor, 3);
    EXPECT_EQ(editorState.cellSize, 20);
    EXPECT_EQ(scroll(), std::make_pair(0, 0));
    EXPECT_EQ(thumb(HScrollThumb).left(), 0);
}

// The screen against the model of the cells: greys, crosses, the grid and the picture at the
// cell size, and beyond a map that the view overreaches, the background as where no map is.
TEST_F(ZoomTest, TheScreenShowsTheCellsAtEachSize) {
    struct Case {
        int32_t width, height, size;
    };
    for (const Case& c : {Case{96, 80, 5}, Case{96, 80, 20}, Case{64, 64, 5}, Case{64, 64, 20}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.size);
        load(c.width, c.height, PatternMap(c.width, c.height));
        zoomTo(c.size, 1, 1);
        ASSERT_EQ(scroll(), std::make_pair(0, 0));
        const int32_t cells = 640 / c.size;
        for (int32_t row = 0; row < std::min(cells, c.height); row += 3)
            for (int32_t column = 0; column < std::min(cells, c.width); column += 5) {
                SCOPED_TRACE(testing::Message() << "cell " << column << ", " << row);
                const int32_t value = GridCell(row, column);
                const int left = column * c.size, top = row * c.size;
                const COLORREF greys[4] = {0, Grey1, Grey2, Grey3};
                // A pixel inside the cell away from the cross: the class's grey or the picture.
                const int x = left + c.size - 1, y = top + 1;
                const COLORREF expected =
                    (value & 3) ? greys[value & 3] : PictureColour(x * 10 / c.size, y * 10 / c.size);
                ASSERT_EQ(editor->pixel(x, y), expected);
                ASSERT_EQ(editor->pixel(left, top + c.size / 2), GridColour) << "the cell's left grid line";
                ASSERT_EQ(editor->pixel(left + 2, top + 2) == CrossColour, value >= 4) << "the cross's first pixel";
                ASSERT_EQ(editor->pixel(left + c.size - 2, top + 2) == CrossColour, value >= 4) << "the other diagonal";
            }
        if (c.width * c.size < 640) {
            EXPECT_EQ(editor->pixel(c.width * c.size + 7, 100), Background) << "right of the map";
            EXPECT_EQ(editor->pixel(100, c.height * c.size + 7), Background) << "under the map";
            EXPECT_EQ(editor->pixel(c.width * c.size, 100), GridColour) << "the map's last grid line";
            EXPECT_EQ(editor->pixel(c.width * c.size + 5, c.height * c.size), Background) << "no grid beyond";
        }
        stopEditor();
    }
}

// A press, a rectangle and a fill land on the cells under the mouse at 5 and at 20 pixels.
TEST_F(ZoomTest, PaintingRectanglesAndFillsLandOnTheCellsUnderTheMouse) {
    for (int32_t size : {5, 20}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        load(96, 80);
        editor->clickControl(NoPassButton);
        zoomTo(size, 1, 1);
        const auto at = [size](int32_t cell) { return cell * size + size / 2; };
        editor->click(at(30), at(20));
        EXPECT_EQ(GridCell(20, 30), NobodyPasses);
        EXPECT_EQ(GridCell(20, 31), 0);
        support::SetHeldKeys(false, true);
        editor->mouseDown(at(2), at(3));
        support::SetHeldKeys(false, false);
        editor->mouseMove(at(4), at(5));
        editor->mouseUp(at(4), at(5));
        EXPECT_EQ(GridCell(3, 2), NobodyPasses);
        EXPECT_EQ(GridCell(5, 4), NobodyPasses);
        EXPECT_EQ(GridCell(6, 4), 0);
        editor->clickControl(NoAirButton);
        support::SetHeldKeys(true, false);
        editor->click(at(10), at(10));
        support::SetHeldKeys(false, false);
        EXPECT_EQ(GridCell(10, 10), NoAir);
        EXPECT_EQ(GridCell(20, 30), NobodyPasses) << "the fill stops at other values";
        editor->key('Z', true);
        EXPECT_EQ(GridCell(10, 10), 0) << "the fill is one step at any size";
        stopEditor();
    }
    // Beyond a map that the view overreaches the mouse hovers no cell and paints nothing, though
    // the grid has cells there.
    load(64, 64);
    editor->clickControl(NoPassButton);
    zoomTo(5, 1, 1);
    editor->click(70 * 5 + 2, 30 * 5 + 2);
    EXPECT_EQ(std::make_pair(editorState.hoverX, editorState.hoverY), std::make_pair(0, 0));
    EXPECT_EQ(GridCell(30, 70), 0);
}

}  // namespace
