// The composed screen as the user sees it: background, bars, grid lines, the grey cells and red
// crosses of the overlay, the map picture and its offset when scrolled, and when the overlay is
// shown at all.
#include "editor/layout.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace editor_test;

// A picture whose every 10 x 10 block has its own colour.
COLORREF PictureColour(int32_t x, int32_t y) { return RGB((x / 10) * 2 % 256, (y / 10) * 3 % 256, 200); }

// One flat colour, so callers may pass any coordinates. Its blue of 160 keeps it apart from
// PictureColour, whose blue is 200 everywhere.
COLORREF OtherPictureColour(int32_t, int32_t) { return RGB(20, 40, 160); }

class ScreenTest : public support::EditorTest {
protected:
    // A failed ASSERT here ends only this helper, not the calling test, which goes on without a
    // loaded map.
    void load(int32_t number) {
        ConfirmMap(*editor, number);
        ASSERT_TRUE(editorState.mapLoaded);
    }

    // The pixels a cell's red cross covers: both diagonals of the 7 x 7 square from (2, 2).
    static std::array<POINT, 14> crossPixels(int32_t left, int32_t top) {
        std::array<POINT, 14> points{};
        // The first seven points run down to the right, the last seven down to the left. At t = 3
        // both give (left + 5, top + 5), so the 14 points are 13 different pixels.
        for (int32_t t = 0; t < 7; ++t) {
            points[t] = POINT{left + 2 + t, top + 2 + t};
            points[7 + t] = POINT{left + 8 - t, top + 2 + t};
        }
        return points;
    }

    void expectCross(int32_t left, int32_t top, bool present) {
        for (const POINT& p : crossPixels(left, top)) {
            if (present)
                EXPECT_EQ(editor->pixel(p.x, p.y), CrossColour) << p.x << ", " << p.y;
            else
                EXPECT_NE(editor->pixel(p.x, p.y), CrossColour) << p.x << ", " << p.y;
        }
        // These points stay free of the cross in either case: four lie one pixel beyond the ends
        // of the diagonals, and (5, 2) lies between the upper arms. A cross drawn too long, or a
        // filled square, fails here.
        for (const POINT p : {POINT{left + 1, top + 1}, POINT{left + 9, top + 9}, POINT{left + 1, top + 9},
                              POINT{left + 9, top + 1}, POINT{left + 5, top + 2}})
            EXPECT_NE(editor->pixel(p.x, p.y), CrossColour) << p.x << ", " << p.y;
    }
};

TEST_F(ScreenTest, StartScreenShowsBackgroundGridAndBars) {
    // In a folder with maps: in one without, the view also says how to reach them.
    ASSERT_TRUE(WriteMap(0, UniformMap(64, 64)));
    startEditor();
    // Offsets 1 and 9 are the first and last pixels inside a cell, because offset 0 belongs to the
    // grid line. ASSERT stops at the first wrong pixel instead of reporting up to 8192 of them.
    for (int32_t row = 0; row < 64; ++row) {
        for (int32_t column = 0; column < 64; ++column) {
            ASSERT_EQ(editor->pixel(column * 10 + 1, row * 10 + 1), Background) << column << ", " << row;
            ASSERT_EQ(editor->pixel(column * 10 + 9, row * 10 + 9), Background) << column << ", " << row;
        }
    }
    for (const int k : {0, 1, 32, 63, 64}) {
        for (const int along : {0, 5, 333, 639}) {
            EXPECT_EQ(editor->pixel(along, k * 10), GridColour) << "horizontal line " << k << " at x " << along;
            EXPECT_EQ(editor->pixel(k * 10, along), GridColour) << "vertical line " << k << " at y " << along;
        }
        EXPECT_EQ(editor->pixel(640, k * 10), GridColour) << "horizontal line " << k << " reaches x 640";
        EXPECT_EQ(editor->pixel(641, k * 10), BarColour) << "horizontal line " << k << " ends at x 640";
        EXPECT_EQ(editor->pixel(k * 10, 641), BarColour) << "vertical line " << k;
    }
    // The points lie beside the scroll tracks as well as beyond them: x 642 is between the last
    // grid line at 640 and the vertical track, which starts at 645, and x 668 is past that track's
    // end at 665.
    for (const POINT bar : {POINT{642, 300}, POINT{668, 10}, POINT{668, 700}, POINT{300, 642}, POINT{20, 667},
                            POINT{300, 700}, POINT{655, 700}})
        EXPECT_EQ(editor->pixel(bar.x, bar.y), BarColour) << bar.x << ", " << bar.y;
}

TEST_F(ScreenTest, CellsShowTheirClassGreyAndNoBuildCross) {
    AreaMapRecord map = UniformMap(64, 64);
    // The low two bits of a value pick the fill and the bit worth 4 adds the cross: 7 is 4 + 3, so
    // Grey3 with a cross, while 4 alone keeps the background and gets only the cross.
    const std::array<int32_t, 8> values = {1, 2, 3, 4, 7, 0, 5, 6};
    const std::array<COLORREF, 8> fills = {Grey1, Grey2, Grey3, Background, Grey3, Background, Grey1, Grey2};
    for (size_t i = 0; i < values.size(); ++i) MapCell(map, 10, 10 + static_cast<int32_t>(i)) = values[i];
    ASSERT_TRUE(WriteMap(5, map));
    startEditor();
    load(5);

    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "cell holding " << values[i]);
        const int32_t left = (10 + static_cast<int32_t>(i)) * 10;
        const int32_t top = 100;
        EXPECT_EQ(editor->pixel(left + 1, top + 1), fills[i]);
        EXPECT_EQ(editor->pixel(left + 9, top + 9), fills[i]);
        EXPECT_EQ(editor->pixel(left, top + 5), GridColour);
        EXPECT_EQ(editor->pixel(left + 5, top), GridColour);
        expectCross(left, top, values[i] >= 4);
    }
}

TEST_F(ScreenTest, MapPictureIsDrawnAtTheScrolledOffset) {
    // At 10 pixels a cell, 960 x 800 covers the 96 x 80 map exactly, so every scroll offset within
    // the map has picture under it.
    ASSERT_TRUE(WritePicture("bmp/M05.bmp", 960, 800, PictureColour));
    ASSERT_TRUE(WriteMap(5, UniformMap(96, 80)));
    startEditor();
    EXPECT_EQ(editor->pixel(55, 55), Background) << "no picture before a map is confirmed";
    load(5);

    // The views build on each other: nothing resets the scroll between them, so each drag starts
    // from where the one before left the thumbs, and the order of the table matters.
    for (const ThumbDrag& view : ThumbDrags) {
        // A row with fromX 0 is checked as the view stands, without a drag.
        if (view.fromX) {
            editor->mouseMove(view.fromX, view.fromY);
            editor->mouseDown(view.fromX, view.fromY);
            editor->mouseMove(view.toX, view.toY);
            editor->mouseUp(view.toX, view.toY);
        }
        ASSERT_EQ(editorState.scrollX, view.scrollX);
        ASSERT_EQ(editorState.scrollY, view.scrollY);
        SCOPED_TRACE(testing::Message() << "scroll " << view.scrollX << ", " << view.scrollY);
        for (const POINT p : {POINT{5, 5}, POINT{55, 15}, POINT{333, 444}, POINT{635, 635}}) {
            // A scrolled column moves the picture by 10 pixels: with scrollX 32, window x 55 shows
            // picture x 375.
            EXPECT_EQ(editor->pixel(p.x, p.y), PictureColour(p.x + view.scrollX * 10, p.y + view.scrollY * 10))
                << p.x << ", " << p.y;
        }
    }
}

// The picture shows in every open cell and the greys cover the others, whatever rows and runs
// of closed cells lie around them: a map of irregular patches and of wholly closed rows, at each
// cell size and scrolled.
TEST_F(ScreenTest, PictureShowsInEveryOpenCellAndNowhereElse) {
    // Each pixel of the picture differs from its neighbours, so a picture drawn one cell off or
    // one cell short shows.
    const auto colour = [](int32_t x, int32_t y) { return RGB((x * 7 + y) & 0xFF, (y * 5) & 0xFF, (x ^ y) & 0xFF); };
    ASSERT_TRUE(WritePicture("bmp/M05.bmp", 960, 800, colour));
    AreaMapRecord map = UniformMap(96, 80);
    // A fixed start value gives the same map on each run, so a failure can be repeated. The
    // unsigned product wraps by design, and the shift drops the low bits, which repeat after few
    // steps in such a generator.
    uint32_t state = 12345;
    const auto next = [&state] { return (state = state * 1103515245u + 12345u) >> 16; };
    for (int32_t row = 0; row < 80; ++row) {
        // Closed rows come in pairs (3 and 4, 12 and 13, and so on) and hold only 1 to 3.
        // Elsewhere about a third of the cells get a value from 0 to 7, of which 0 and 4 still
        // leave the cell open.
        const bool closedRow = row % 9 == 3 || row % 9 == 4;
        for (int32_t column = 0; column < 96; ++column) {
            int32_t& cell = map.cells[size_t(row) * 96 + column];
            cell = closedRow ? 1 + int32_t(next() % 3) : (next() % 3 == 0 ? int32_t(next() % 8) : 0);
        }
    }
    ASSERT_TRUE(WriteMap(5, map));
    startEditor();
    load(5);
    // Entry 0 only fills the place: the lookup below is made only when the low two bits are not
    // zero.
    const COLORREF greys[4] = {0, Grey1, Grey2, Grey3};
    // Size and scroll are read from the editor at each call, so the check holds for whatever
    // scroll a zoom step leaves behind.
    const auto check = [&](const char* what) {
        const int32_t size = editorState.cellSize;
        // In a view of 640 pixels, 5 pixels a cell give 128 cells each way, more than the map's 96
        // x 80. The cells beyond the map must then show the background.
        const int32_t cells = ViewPixels / size;
        for (int32_t i = 0; i < cells; ++i) {
            for (int32_t j = 0; j < cells; ++j) {
                const int32_t row = editorState.scrollY + i, column = editorState.scrollX + j;
                // Left of both diagonals of a cross, right of the grid line.
                const int32_t x = j * size + 1, y = i * size + size / 2;
                COLORREF expected = Background;
                if (row < 80 && column < 96) {
                    const int32_t value = map.cells[size_t(row) * 96 + column];
                    // The picture is made for 10 pixels a cell, so the scrolled window position is
                    // scaled back to that size. At 20 pixels a cell with scrollX 2, window x 61
                    // gives (61 + 40) * 10 / 20 = 50.
                    expected = (value & 3) != 0 ? greys[value & 3]
                                                : colour((x + editorState.scrollX * size) * 10 / size,
                                                         (y + editorState.scrollY * size) * 10 / size);
                }
                // A failure leaves only the lambda, so the checks at the other sizes still run.
                ASSERT_EQ(editor->pixel(x, y), expected) << what << ", " << size << " pixels a cell, cell " << column
                                                         << ", " << row;
            }
        }
    };
    check("at the start");
    // One notch for each direction, so that an exchange of row and column offsets can't hide
    // behind a scroll of zero.
    editor->wheel(-WHEEL_DELTA, 300, 300);
    editor->wheel(-WHEEL_DELTA, 300, 300, false, true);
    ASSERT_GT(editorState.scrollX, 0);
    ASSERT_GT(editorState.scrollY, 0);
    check("scrolled");
    editor->wheel(-WHEEL_DELTA, 300, 300, true);
    ASSERT_EQ(editorState.cellSize, 5);
    check("zoomed out");
    // Two notches, because the size has to go from 5 past the starting 10 to 20.
    editor->wheel(WHEEL_DELTA, 300, 300, true);
    editor->wheel(WHEEL_DELTA, 300, 300, true);
    ASSERT_EQ(editorState.cellSize, 20);
    check("zoomed in");
}

TEST_F(ScreenTest, PictureShowsThroughTheStripsNothingCovers) {
    ASSERT_TRUE(WritePicture("bmp/M05.bmp", 960, 800, PictureColour));
    ASSERT_TRUE(WriteMap(5, UniformMap(96, 80)));
    startEditor();
    load(5);
    // Both points lie outside the 640 pixel view but inside the 960 x 800 picture. Nothing is
    // scrolled, so window and picture coordinates are the same.
    EXPECT_EQ(editor->pixel(945, 300), PictureColour(945, 300));
    EXPECT_EQ(editor->pixel(700, 700), PictureColour(700, 700));
}

TEST_F(ScreenTest, OverlayOnlyWhileAMapIsLoaded) {
    // Value 3 closes every cell without a cross, so any pixel off the grid lines tells whether the
    // overlay is drawn. Map 6 gets a picture but no map file, which makes its loading fail below.
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 3)));
    ASSERT_TRUE(WritePicture("bmp/M05.bmp", 640, 640, PictureColour));
    ASSERT_TRUE(WritePicture("bmp/M06.bmp", 640, 640, OtherPictureColour));
    startEditor();
    const POINT inside{305, 305};
    EXPECT_EQ(editor->pixel(inside.x, inside.y), Background);

    load(5);
    EXPECT_EQ(editor->pixel(inside.x, inside.y), Grey3);
    EXPECT_EQ(editor->pixel(1, 1), Grey3);

    ConfirmMap(*editor, 6);
    ASSERT_FALSE(editorState.mapLoaded);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(editor->pixel(inside.x, inside.y), OtherPictureColour(0, 0)) << "the tried map's picture, no overlay";
    EXPECT_EQ(editor->pixel(1, 1), OtherPictureColour(0, 0));
    // The grid lines don't depend on a loaded map: x 300 is still a line.
    EXPECT_EQ(editor->pixel(300, 305), GridColour);

    editor->clickControl(PrevMapButton);
    EXPECT_EQ(editor->pixel(inside.x, inside.y), OtherPictureColour(0, 0)) << "\"<\" changes no picture";
    ConfirmMap(*editor, 5);
    EXPECT_EQ(editor->pixel(inside.x, inside.y), Grey3);
}

// The input keeps the scroll values in range; the composition must not rely on it.
TEST_F(ScreenTest, OverlayNeverReachesOutsideTheGrid) {
    ASSERT_TRUE(WriteMap(5, UniformMap(96, 80, 3)));
    startEditor();
    load(5);
    // Written straight into the state, past the limits of the input: a 96 x 80 map with 64 cells
    // in view scrolls to 32 and 16 at most.
    editorState.scrollX = 40;
    editorState.scrollY = 20;
    // The move gives the editor an event to handle after the direct change, and x 700 keeps the
    // pointer out of the view.
    editor->mouseMove(700, 300);
    // View cell 55 is column 40 + 55 = 95 and row 20 + 55 = 75. Column 96 would start at x 560 and
    // row 80 at y 600, which the next two points probe.
    EXPECT_EQ(editor->pixel(551, 551), Grey3) << "grid column 95, row 75";
    EXPECT_EQ(editor->pixel(561, 301), Background) << "beyond the grid's last column";
    EXPECT_EQ(editor->pixel(301, 601), Background) << "beyond the grid's last row";

    // Negative scroll moves the map's corner inwards: column 0 starts at x 30 and row 0 at y 20.
    // The points at x 21 and y 11 fall on column -1 and row -1.
    editorState.scrollX = -3;
    editorState.scrollY = -2;
    editor->mouseMove(700, 300);
    EXPECT_EQ(editor->pixel(21, 301), Background);
    EXPECT_EQ(editor->pixel(301, 11), Background);
    EXPECT_EQ(editor->pixel(31, 21), Grey3);
}

}  // namespace

namespace {

using namespace editor_test;

class CaptionPixelsTest : public support::EditorTest {};

// What any system shows of the captions: white text on the buttons, black on the selected
// brush's button, whatever the font.
TEST_F(CaptionPixelsTest, SelectedBrushCaptionIsBlackTheOthersWhite) {
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64)));
    startEditor();
    ConfirmMap(*editor, 5);
    // The pointer then leaves the button, so the colours are read with no button under it.
    editor->clickControl(NoAirButton);
    editor->mouseMove(300, 300);
    // The loop relies on the brush buttons having consecutive ids.
    for (int32_t id = AllPassButton; id <= NoBuildButton; ++id) {
        SCOPED_TRACE(testing::Message() << "brush button " << id);
        // The caption's pixels lie inside the skin's outline.
        const Rect r = ControlRect(id);
        const Rect inside(r.left() + 2, r.top() + 2, r.right() - 2, r.bottom() - 2);
        const bool selected = id == NoAirButton;
        // Only presence is compared, since the number of caption pixels changes with the font.
        EXPECT_EQ(CountPixels(*editor, inside, TextBlack) > 0, selected);
        EXPECT_EQ(CountPixels(*editor, inside, TextWhite) > 0, !selected);
    }
    // The position text and the map number are white.
    EXPECT_GT(CountPixels(*editor, Rect(500, 670, 600, 690), TextWhite), 0);
    EXPECT_GT(CountPixels(*editor, ControlRect(MapNumberLabel), TextWhite), 0);
}

}  // namespace
