// Scrolling the map view with the mouse: thumb lengths for the map size, dragging the thumbs,
// clicks on the tracks that centre the thumb, and the hover cell and painting when scrolled.
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_test;

class ScrollingTest : public support::EditorTest {
protected:
    // The editor starts only once, so a second call in the same test loads into the running editor
    // with the scroll it had. The file must be written before the map is confirmed.
    void load(int32_t width, int32_t height, int32_t number = 5) {
        ASSERT_TRUE(WriteMap(number, UniformMap(width, height)));
        if (!editor) startEditor();
        ConfirmMap(*editor, number);
        ASSERT_TRUE(editorState.mapLoaded);
    }

    // A press where the pointer already is, as a user's press always comes after a move.
    void press(int x, int y) {
        editor->mouseMove(x, y);
        editor->mouseDown(x, y);
    }

    // ControlRect gives the thumb as it now lies. The widget's own bounds are the whole track, as
    // the first test checks.
    static Rect hThumb() { return ControlRect(HScrollThumb); }
    static Rect vThumb() { return ControlRect(VScrollThumb); }
};

TEST_F(ScrollingTest, ThumbLengthsFollowTheLoadedMap) {
    load(96, 80, 5);
    // The thumb's share of the track is the visible share of the map: 640 * 64 / 96 = 426 across
    // and 640 * 64 / 80 = 512 down, fractions dropped.
    EXPECT_EQ(hThumb(), Rect(0, 645, 426, 665));
    EXPECT_EQ(vThumb(), Rect(645, 0, 665, 512));
    EXPECT_EQ(widgetList.byId(HScrollThumb)->bounds(), Rect(0, 645, 640, 665));
    EXPECT_EQ(widgetList.byId(VScrollThumb)->bounds(), Rect(645, 0, 665, 640));

    // The scroll must be away from zero first, or the return to zero after the second load would
    // prove nothing.
    press(100, 655);
    editor->mouseMove(300, 655);
    editor->mouseUp(300, 655);
    ASSERT_GT(editorState.scrollX, 0);
    load(64, 80, 6);
    EXPECT_EQ(hThumb(), Rect(0, 645, 640, 665));
    EXPECT_EQ(vThumb(), Rect(645, 0, 665, 512));
    EXPECT_EQ(editorState.scrollX, 0);
    EXPECT_EQ(editorState.scrollY, 0);
}

TEST_F(ScrollingTest, DraggingTheHorizontalThumbScrollsWithinTheMap) {
    load(96, 80);
    press(200, 655);
    EXPECT_EQ(editorState.dragMode, DragMode::HorizontalThumb);
    struct Step {
        int x, y;
        int32_t left, scrollX;
    };
    // The scroll is the thumb's left edge * 96 / 640, rounded down: 10 gives 1 and 20 gives 3.
    // Each move adds its distance from the previous one, so overshoot is forgotten: x 940 stops
    // the thumb at 214, its last place, and going back 10 to 930 gives 204 at once. A change of y
    // alone moves nothing.
    const Step steps[] = {{210, 655, 10, 1},   {220, 655, 20, 3},   {940, 655, 214, 32},
                          {930, 655, 204, 30}, {930, 300, 204, 30}, {934, 655, 208, 31}};
    for (const Step& step : steps) {
        editor->mouseMove(step.x, step.y);
        EXPECT_EQ(hThumb(), Rect(step.left, 645, step.left + 426, 665)) << step.x << ", " << step.y;
        EXPECT_EQ(editorState.scrollX, step.scrollX) << step.x << ", " << step.y;
        EXPECT_EQ(editorState.scrollY, 0);
    }
    editor->mouseUp(934, 655);
    EXPECT_EQ(editorState.dragMode, DragMode::None);
    editor->mouseMove(500, 655);
    EXPECT_EQ(hThumb().left(), 208) << "the drag ends with the release";
}

TEST_F(ScrollingTest, DraggingTheVerticalThumbScrollsWithinTheMap) {
    load(96, 80);
    press(655, 200);
    EXPECT_EQ(editorState.dragMode, DragMode::VerticalThumb);
    editor->mouseMove(655, 300);
    EXPECT_EQ(vThumb(), Rect(645, 100, 665, 612));
    EXPECT_EQ(editorState.scrollY, 12);
    // 400 pixels further would put the top at 500, but it stops at 640 - 512 = 128, which is row
    // 16, the last scroll position.
    editor->mouseMove(655, 700);
    EXPECT_EQ(vThumb().top(), 128);
    EXPECT_EQ(editorState.scrollY, 16);
    editor->mouseMove(655, 0);
    EXPECT_EQ(vThumb().top(), 0);
    EXPECT_EQ(editorState.scrollY, 0);
    EXPECT_EQ(editorState.scrollX, 0);
    editor->mouseUp(655, 0);
}

TEST_F(ScrollingTest, TrackClickCentresTheThumbOnTheLastRecordedPosition) {
    load(96, 80);
    editor->mouseMove(600, 655);
    // Centring on 600 would put the left edge at 600 - 213 = 387, so it is held at 214.
    editor->click(600, 655);
    EXPECT_EQ(hThumb(), Rect(214, 645, 640, 665)) << "stops with its right edge at the track's end";
    EXPECT_EQ(editorState.scrollX, 32);

    // The click itself is recorded only after its command: the thumb centres on x 300.
    editor->mouseMove(300, 100);
    // The click comes without a move of its own, so the recorded x is still 300 and the left edge
    // becomes 300 - 213 = 87. Pressing at 100 matters only because it hits the track left of the
    // thumb.
    editor->click(100, 655);
    EXPECT_EQ(hThumb(), Rect(87, 645, 513, 665));
    EXPECT_EQ(editorState.scrollX, 13);

    editor->mouseMove(655, 600);
    editor->click(655, 600);
    EXPECT_EQ(vThumb(), Rect(645, 128, 665, 640));
    EXPECT_EQ(editorState.scrollY, 16);
    editor->mouseMove(300, 330);
    // The same downwards: the recorded y of 330 less half the thumb, 256, gives 74.
    editor->click(655, 50);
    EXPECT_EQ(vThumb(), Rect(645, 74, 665, 586));
    EXPECT_EQ(editorState.scrollY, 9);
    EXPECT_EQ(editorState.scrollX, 13);
}

TEST_F(ScrollingTest, ThumbFillingItsTrackCannotMove) {
    load(64, 64);
    // With 64 cells on a side the thumb is as long as its track, so there is no free track to
    // click and a drag has no room.
    for (const POINT point : {POINT{300, 655}, POINT{655, 300}}) {
        press(point.x, point.y);
        EXPECT_NE(editorState.dragMode, DragMode::None) << "the click lands on the thumb";
        editor->mouseMove(point.x + 50, point.y + 50);
        editor->mouseUp(point.x + 50, point.y + 50);
    }
    EXPECT_EQ(hThumb(), Rect(0, 645, 640, 665));
    EXPECT_EQ(vThumb(), Rect(645, 0, 665, 640));
    EXPECT_EQ(editorState.scrollX, 0);
    EXPECT_EQ(editorState.scrollY, 0);
}

TEST_F(ScrollingTest, HoverAndPaintingUseMapCellsWhenScrolled) {
    load(96, 80);
    press(100, 655);
    // 34 pixels across give 34 * 96 / 640 = 5 columns, and the 24 pixels down below give 24 * 80 /
    // 640 = 3 rows.
    editor->mouseMove(134, 655);
    editor->mouseUp(134, 655);
    press(655, 100);
    editor->mouseMove(655, 124);
    editor->mouseUp(655, 124);
    ASSERT_EQ(editorState.scrollX, 5);
    ASSERT_EQ(editorState.scrollY, 3);

    // The point is in view column 0 and row 1, which the scroll turns into map column 5 and row 4.
    editor->mouseMove(3, 15);
    EXPECT_EQ(editorState.hoverX, 5);
    EXPECT_EQ(editorState.hoverY, 4);
    editor->clickControl(NoPassButton);
    editor->click(3, 25);
    EXPECT_EQ(GridCell(5, 5), 3);
    // GridCell takes the row first. This is the cell the click would have painted if the scroll
    // were ignored.
    EXPECT_EQ(GridCell(2, 0), 0);
    EXPECT_EQ(editor->pixel(1, 21), Grey3) << "view cell (0, 2) shows map cell (5, 5)";
}

TEST_F(ScrollingTest, RingAtTheFarEndIsKeptWhenScrolledThere) {
    load(96, 80);
    editor->mouseMove(600, 655);
    editor->click(600, 655);
    editor->mouseMove(655, 600);
    editor->click(655, 600);
    ASSERT_EQ(editorState.scrollX, 32);
    ASSERT_EQ(editorState.scrollY, 16);
    editor->clickControl(NoAirButton);

    // View column 63 is map column 32 + 63 = 95, the outermost one, which painting leaves alone.
    // The last click, one cell further in on both axes, shows that the brush does work there.
    editor->click(635, 300);
    EXPECT_EQ(GridCell(46, 95), 0) << "column 95 is the ring";
    editor->click(300, 635);
    EXPECT_EQ(GridCell(79, 62), 0) << "row 79 is the ring";
    editor->click(625, 625);
    EXPECT_EQ(GridCell(78, 94), 2);
    EXPECT_EQ(editor->pixel(621, 621), Grey2);
}

TEST_F(ScrollingTest, DraggingAThumbIntoTheViewPaints) {
    load(96, 80);
    editor->clickControl(NoGroundButton);
    press(100, 655);
    // The drag began on the thumb, yet the moves inside the view paint column 10 in rows 30 and
    // 31. The x stays at 100, so the thumb has no distance to follow and the scroll stays at 0.
    editor->mouseMove(100, 300);
    editor->mouseMove(100, 310);
    editor->mouseUp(100, 310);
    EXPECT_EQ(editorState.scrollX, 0);
    EXPECT_EQ(GridCell(30, 10), 1);
    EXPECT_EQ(GridCell(31, 10), 1);
}

}  // namespace
