// MoveToEx and LineTo with a 1-pixel solid pen: which pixels a line covers, its clipping, and
// the current position.
#include "tests/platform/gdi_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace gditest;
using Pixels = std::vector<std::pair<int, int>>;

// Draws lines with one-pixel pens and compares the pixels that took the pen's colour with a
// written list, with the same line on a larger surface, or with the same lines drawn one by one.
// The fixture's pixelsOf scans row by row, so lists written in drawing order must first be sorted
// by y and then x; this function does that on its own copy. Single lines go through drawLine,
// which creates, selects and deletes a pen per call. Tests that need the current position to carry
// over, or that call PolyPolyline, select a pen themselves and must put the previous one back
// before deleting theirs.
Pixels sorted(Pixels pixels) {
    std::sort(pixels.begin(), pixels.end(),
              [](auto& a, auto& b) { return std::pair(a.second, a.first) < std::pair(b.second, b.first); });
    return pixels;
}

struct LineCase {
    const char* name;
    // Start point, which is drawn, and end point, which is not. Starts and positive ends must stay
    // within 0 to 15, the range of the test's 16 by 16 surface.
    int x0, y0, x1, y1;
    Pixels expected;  // every pixel of the line, its end point never among them
};

class LineToPixels : public testing::TestWithParam<LineCase> {};

TEST_P(LineToPixels, CoverTheLineUpToItsEndPoint) {
    const LineCase& c = GetParam();
    Dib surface(16, 16);
    ASSERT_TRUE(surface.ready());
    surface.fill(Black);
    drawLine(surface.dc, c.x0, c.y0, c.x1, c.y1, Red);
    EXPECT_EQ(surface.pixelsOf(Red), sorted(c.expected));
    // "shallow up left" ends at x = -1, off the surface, where GetPixel would return CLR_INVALID
    // instead of black, so the check is skipped for negative ends.
    if (c.x1 >= 0 && c.y1 >= 0) {
        EXPECT_EQ(surface.at(c.x1, c.y1), Black) << "the end point is left out";
    }
}

// The longer axis advances one pixel at a time and the other coordinate is rounded. "shallow"
// climbs 2 over 5 columns: y is 6.4, 6.8, 7.2 and 7.6 at x = 7 to 10, giving 6, 7, 7, 8. "shallow
// left" meets halves: y is 6.5 at x = 5 and 7.5 at x = 3, which go to 6 and 7. "steep up" does the
// same in x, where 6.5 and 7.5 become 6 and 7. "nothing" starts on its own excluded end, so its
// list is empty.
INSTANTIATE_TEST_SUITE_P(
    Directions, LineToPixels,
    testing::Values(LineCase{"right", 2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
                    LineCase{"left", 6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
                    LineCase{"down", 4, 1, 4, 5, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
                    LineCase{"up", 4, 5, 4, 1, {{4, 5}, {4, 4}, {4, 3}, {4, 2}}},
                    LineCase{"diagonal down right", 2, 2, 6, 6, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
                    LineCase{"diagonal up left", 6, 6, 2, 2, {{6, 6}, {5, 5}, {4, 4}, {3, 3}}},
                    LineCase{"diagonal down left", 6, 2, 2, 6, {{6, 2}, {5, 3}, {4, 4}, {3, 5}}},
                    LineCase{"diagonal up right", 2, 6, 6, 2, {{2, 6}, {3, 5}, {4, 4}, {5, 3}}},
                    LineCase{"one pixel", 5, 5, 6, 5, {{5, 5}}}, LineCase{"nothing", 5, 5, 5, 5, {}},
                    // Other slopes: the pixel nearest the exact line, halves going to the smaller coordinate.
                    LineCase{"shallow", 6, 6, 11, 8, {{6, 6}, {7, 6}, {8, 7}, {9, 7}, {10, 8}}},
                    LineCase{"shallow left", 6, 6, 2, 8, {{6, 6}, {5, 6}, {4, 7}, {3, 7}}},
                    LineCase{"steep up", 6, 6, 8, 2, {{7, 3}, {7, 4}, {6, 5}, {6, 6}}},
                    LineCase{"steep down", 6, 6, 9, 13, {{6, 6}, {6, 7}, {7, 8}, {7, 9}, {8, 10}, {8, 11}, {9, 12}}},
                    LineCase{"shallow up left", 6, 6, -1, 3, {{0, 3}, {1, 4}, {2, 4}, {3, 5}, {4, 5}, {5, 6}, {6, 6}}},
                    LineCase{
                        "shallow up right", 6, 6, 13, 5, {{10, 5}, {11, 5}, {12, 5}, {6, 6}, {7, 6}, {8, 6}, {9, 6}}},
                    LineCase{"steep down left",
                             6,
                             6,
                             3,
                             15,
                             {{6, 6}, {6, 7}, {5, 8}, {5, 9}, {5, 10}, {4, 11}, {4, 12}, {4, 13}, {3, 14}}}),
    [](const testing::TestParamInfo<LineCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// A line reaching far outside the surface shows the same pixels as the part of the whole line
// drawn on a surface large enough to hold it.
TEST(LineTo, ClippingKeepsThePixelsOfTheWholeLine) {
    // Shifting by 100 brings every coordinate below onto the 200 by 200 surface: the extremes -90
    // and 90 land on 10 and 190. A whole-pixel shift leaves the slope and its rounding unchanged,
    // so the large image is a valid reference. A new line must keep its coordinates between -100
    // and 99.
    const int offset = 100;
    struct Line {
        int x0, y0, x1, y1;
    } lines[] = {
        {-40, -13, 50, 30}, {30, -70, 2, 60}, {-90, 7, 90, 9}, {15, 15, -60, -20}, {-5, 20, 20, -5}, {3, -50, 3, 50},
    };
    for (const Line& l : lines) {
        Dib small(16, 16), large(offset + 100, offset + 100);
        ASSERT_TRUE(small.ready() && large.ready());
        small.fill(Black);
        large.fill(Black);
        drawLine(small.dc, l.x0, l.y0, l.x1, l.y1, Red);
        drawLine(large.dc, l.x0 + offset, l.y0 + offset, l.x1 + offset, l.y1 + offset, Red);
        // Holds the 16 by 16 window of the large image, moved back to the small one's coordinates.
        // The filter keeps the row-by-row order of pixelsOf, so no sorting is needed.
        Pixels expected;
        for (auto [x, y] : large.pixelsOf(Red))
            if (x >= offset && x < offset + 16 && y >= offset && y < offset + 16)
                expected.emplace_back(x - offset, y - offset);
        EXPECT_EQ(small.pixelsOf(Red), expected) << l.x0 << "," << l.y0 << " to " << l.x1 << "," << l.y1;
    }
}

TEST(LineTo, LinesOutsideTheSurfaceDrawNothing) {
    Dib surface(8, 8);
    ASSERT_TRUE(surface.ready());
    surface.fill(Black);
    // The four lines run just past an edge: above at y = -1, right at x = 8, left with x ending at
    // -1, and below from y = 8. The last also checks that a very long line is clipped away.
    drawLine(surface.dc, -5, -1, 20, -1, Red);
    drawLine(surface.dc, 8, -3, 8, 20, Red);
    drawLine(surface.dc, -10, 5, -1, 14, Red);
    drawLine(surface.dc, 3, 8, 3, 100000, Red);
    EXPECT_TRUE(surface.pixelsOf(Red).empty());
}

TEST(LineTo, MovesTheCurrentPositionToItsEnd) {
    Dib surface(8, 8);
    ASSERT_TRUE(surface.ready());
    surface.fill(Black);
    HPEN pen = CreatePen(PS_SOLID, 1, Red);
    HGDIOBJ previous = SelectObject(surface.dc, pen);
    // Starts at a value that neither expected position has, so the checks fail if MoveToEx leaves
    // it unwritten.
    POINT before{-1, -1};
    EXPECT_TRUE(MoveToEx(surface.dc, 1, 1, nullptr));
    EXPECT_TRUE(MoveToEx(surface.dc, 1, 2, &before));
    EXPECT_EQ(before.x, 1);
    EXPECT_EQ(before.y, 1);
    // The first line stops short of (5, 2) but moves the current position there, and the second
    // starts by drawing that pixel. The corner is thus covered without a gap, while (5, 6), the
    // end of the second line, stays black.
    EXPECT_TRUE(LineTo(surface.dc, 5, 2));
    EXPECT_TRUE(LineTo(surface.dc, 5, 6));
    EXPECT_TRUE(MoveToEx(surface.dc, 0, 0, &before));
    EXPECT_EQ(before.x, 5);
    EXPECT_EQ(before.y, 6);
    SelectObject(surface.dc, previous);
    DeleteObject(pen);
    EXPECT_EQ(surface.pixelsOf(Red), (Pixels{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}));
}

TEST(LineTo, DrawsWithTheSelectedPen) {
    Dib surface(4, 4);
    ASSERT_TRUE(surface.ready());
    surface.fill(Black);
    // Ending at x = 4, one past the last column, is what makes the line cover the full width,
    // since the end point is left out.
    drawLine(surface.dc, 0, 0, 4, 0, Blue);
    drawLine(surface.dc, 0, 1, 4, 1, Green);
    EXPECT_EQ(surface.pixelsOf(Blue), (Pixels{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(surface.pixelsOf(Green), (Pixels{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
}

// Many polylines in one call cover the pixels of their lines drawn one by one with MoveToEx and
// LineTo: every slope, lines clipped by the surface's edges, a polyline of several points; the
// current position stays where it was.
TEST(PolyPolyline, CoversThePixelsOfItsLinesDrawnOneByOne) {
    const std::vector<POINT> points = {{2, 2},  {9, 9},   {9, 2},  {2, 9},   {12, 1}, {12, 15}, {15, 14}, {0, 14},
                                       {-3, 5}, {5, -3},  {20, 3}, {10, 13}, {4, 12}, {7, 4},   {1, 10},  {14, 10},
                                       {13, 3}, {15, 11}, {11, 5}, {11, 5},  {14, 6}, {3, 0},   {6, 20}};
    // Splits the points in order: seven pairs, then the three points (1, 10), (14, 10), (13, 3),
    // then three more pairs. The sum, 23, must equal the number of points, or PolyPolyline would
    // use the wrong ones or read past the array.
    const std::vector<DWORD> counts = {2, 2, 2, 2, 2, 2, 2, 3, 2, 2, 2};
    Dib one(16, 16), many(16, 16);
    ASSERT_TRUE(one.ready() && many.ready());
    one.fill(Black);
    many.fill(Black);
    size_t at = 0;
    for (DWORD count : counts) {
        // A polyline of n points has n - 1 lines, so k starts at 1 and joins each point to the one
        // before it. Nothing links the last point of one polyline to the first of the next.
        for (DWORD k = 1; k < count; ++k)
            drawLine(one.dc, points[at + k - 1].x, points[at + k - 1].y, points[at + k].x, points[at + k].y, Red);
        at += count;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, Red);
    HGDIOBJ previous = SelectObject(many.dc, pen);
    MoveToEx(many.dc, 7, 7, nullptr);
    EXPECT_TRUE(PolyPolyline(many.dc, points.data(), counts.data(), static_cast<DWORD>(counts.size())));
    POINT position{};
    // MoveToEx is used here to read the position: it hands back the old one, which must still be
    // the (7, 7) set before the call.
    MoveToEx(many.dc, 0, 0, &position);
    EXPECT_EQ(position.x, 7);
    EXPECT_EQ(position.y, 7);
    SelectObject(many.dc, previous);
    DeleteObject(pen);
    // Without this, two blank surfaces would compare equal and the test would pass with nothing
    // drawn.
    EXPECT_FALSE(one.pixelsOf(Red).empty());
    EXPECT_EQ(many.pixelsOf(Red), one.pixelsOf(Red));
}

}  // namespace
