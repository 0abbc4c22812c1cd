// BitBlt and TransparentBlt: plain copies, the colour key, clipping at both surfaces, stretching.
#include "tests/platform/gdi_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace gditest;
using Picture = std::vector<std::string>;

// The letters used in the expected pictures: each string is one row from the top, each character
// one pixel.
const std::vector<std::pair<COLORREF, char>> Legend = {{Black, '.'}, {Red, 'R'}, {Magenta, 'M'}, {Blue, 'B'}};

// A 4 x 4 source: a red frame around a magenta centre of 2 x 2; and an 8 x 8 black target.
class Blit : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(source.ready() && target.ready());
        source.fill(Red);
        // The right and bottom edges of a RECT are not filled, so 1 to 3 covers pixels 1 and 2 in
        // each direction.
        fillRect(source.dc, RECT{1, 1, 3, 3}, Magenta);
        target.fill(Black);
    }
    Picture shown() const { return target.picture(Legend); }

    Dib source{4, 4};
    Dib target{8, 8};
};

TEST_F(Blit, BitBltCopiesTheRectangleUnchanged) {
    EXPECT_TRUE(BitBlt(target.dc, 1, 2, 4, 4, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(shown(), (Picture{"........", "........", ".RRRR...", ".RMMR...", ".RMMR...", ".RRRR...", "........",
                                "........"}));
}

TEST_F(Blit, BitBltCopiesPartOfTheSource) {
    // Starting at source column 1, the top row gives RR from the frame and the two rows below give
    // MM from the centre.
    EXPECT_TRUE(BitBlt(target.dc, 0, 0, 2, 3, source.dc, 1, 0, SRCCOPY));
    EXPECT_EQ(shown(), (Picture{"RR......", "MM......", "MM......", "........", "........", "........", "........",
                                "........"}));
}

// One copy of a 4 x 4 extent: x and y are the target corner, sx and sy the source corner. The name
// becomes part of the test's name, so it must be unique in its suite and hold only letters, digits
// and underscores.
struct ClipCase {
    const char* name;
    int x, y, sx, sy;
    Picture expected;
};

class BitBltClipping : public Blit, public testing::WithParamInterface<ClipCase> {};

TEST_P(BitBltClipping, CopiesOnlyWhatBothSurfacesHave) {
    const ClipCase& c = GetParam();
    // TRUE is expected in every case, even when clipping leaves nothing, as in far_away.
    EXPECT_TRUE(BitBlt(target.dc, c.x, c.y, 4, 4, source.dc, c.sx, c.sy, SRCCOPY));
    EXPECT_EQ(shown(), c.expected);
}

// Clipping one surface moves the other along with it. In target_negative, the corner at -2, -3
// leaves source columns 2 and 3 of row 3, drawn at 0, 0. In source_negative, source pixel 0, 0
// lands on target 4, 3, and the places before it keep their black.
INSTANTIATE_TEST_SUITE_P(
    Edges, BitBltClipping,
    testing::Values(
        ClipCase{"target_negative",
                 -2,
                 -3,
                 0,
                 0,
                 {"RR......", "........", "........", "........", "........", "........", "........", "........"}},
        ClipCase{"target_beyond",
                 6,
                 6,
                 0,
                 0,
                 {"........", "........", "........", "........", "........", "........", "......RR", "......RM"}},
        ClipCase{"source_beyond",
                 2,
                 2,
                 2,
                 2,
                 {"........", "........", "..MR....", "..RR....", "........", "........", "........", "........"}},
        ClipCase{"source_negative",
                 2,
                 2,
                 -2,
                 -1,
                 {"........", "........", "........", "....RR..", "....RM..", "....RM..", "........", "........"}},
        ClipCase{"far_away",
                 -50,
                 40,
                 0,
                 0,
                 {"........", "........", "........", "........", "........", "........", "........", "........"}}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// A negative extent reaches back from the given corner, which it includes, in source and
// target alike; nothing is mirrored.
TEST_F(Blit, BitBltWithNegativeExtentsCopiesThePixelsBeforeTheCorner) {
    // The target range is 3 to 6 and the source range 1 to 4. Source column and row 4 do not
    // exist, so 3 x 3 pixels remain, drawn at 3 to 5 with the magenta at their upper left.
    EXPECT_TRUE(BitBlt(target.dc, 6, 6, -4, -4, source.dc, 4, 4, SRCCOPY));
    EXPECT_EQ(shown(), (Picture{"........", "........", "........", "...MMR..", "...MMR..", "...RRR..", "........",
                                "........"}));
    target.fill(Black);
    // Only the height is negative here: all four columns are copied from left to right, while rows
    // 1 to 3 of the source go to rows 3 to 5.
    EXPECT_TRUE(BitBlt(target.dc, 2, 6, 4, -4, source.dc, 0, 4, SRCCOPY));
    EXPECT_EQ(shown(), (Picture{"........", "........", "........", "..RMMR..", "..RMMR..", "..RRRR..", "........",
                                "........"}));
}

// The two copies shift in opposite directions, so no single fixed loop order gets both right
// without a buffer. Down and right, copying from the top would overwrite rows still to be read; up
// and left, copying from the bottom would.
TEST(BitBltSameSurface, OverlappingCopiesReadTheSourceFirst) {
    Dib surface(6, 6);
    ASSERT_TRUE(surface.ready());
    surface.fill(Black);
    fillRect(surface.dc, RECT{0, 0, 3, 1}, Red);
    fillRect(surface.dc, RECT{0, 1, 3, 2}, Blue);
    fillRect(surface.dc, RECT{0, 2, 3, 3}, Green);
    EXPECT_TRUE(BitBlt(surface.dc, 1, 1, 3, 3, surface.dc, 0, 0, SRCCOPY));
    const std::vector<std::pair<COLORREF, char>> legend = {{Black, '.'}, {Red, 'R'}, {Blue, 'B'}, {Green, 'G'}};
    EXPECT_EQ(surface.picture(legend), (Picture{"RRR...", "BRRR..", "GBBB..", ".GGG..", "......", "......"}));
    // The 4 x 4 extent takes in the black row and column past the moved block, which wipes its old
    // traces at column 3 and row 3.
    EXPECT_TRUE(BitBlt(surface.dc, 0, 0, 4, 4, surface.dc, 1, 1, SRCCOPY));
    EXPECT_EQ(surface.picture(legend), (Picture{"RRR...", "BBB...", "GGG...", "......", "......", "......"}));
}

TEST_F(Blit, TransparentBltSkipsExactlyTheKeyColour) {
    // Colours one step away from the key are drawn like any other.
    SetPixel(source.dc, 1, 1, RGB(254, 0, 255));
    SetPixel(source.dc, 2, 2, RGB(255, 1, 255));
    // Blue does not occur in the source, so a blue pixel inside the drawn area can only be one
    // that was skipped.
    fillRect(target.dc, RECT{0, 0, 8, 8}, Blue);
    EXPECT_TRUE(TransparentBlt(target.dc, 2, 2, 4, 4, source.dc, 0, 0, 4, 4, Magenta));
    EXPECT_EQ(target.at(3, 3), RGB(254, 0, 255));
    EXPECT_EQ(target.at(4, 4), RGB(255, 1, 255));
    // Target 4, 3 and 3, 4 lie over source 2, 1 and 1, 2, the two centre pixels that still have
    // the exact key colour.
    EXPECT_EQ(target.at(4, 3), Blue);
    EXPECT_EQ(target.at(3, 4), Blue);
    EXPECT_EQ(target.at(2, 2), Red);
    EXPECT_EQ(target.at(5, 5), Red);
    EXPECT_EQ(target.at(1, 1), Blue);
    EXPECT_EQ(target.at(6, 6), Blue);
}

TEST_F(Blit, BitBltCopiesTheKeyColourToo) {
    EXPECT_TRUE(BitBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(target.at(1, 1), Magenta);
}

class TransparentBltClipping : public Blit, public testing::WithParamInterface<ClipCase> {};

TEST_P(TransparentBltClipping, DrawsOnlyWhatBothSurfacesHave) {
    const ClipCase& c = GetParam();
    EXPECT_TRUE(TransparentBlt(target.dc, c.x, c.y, 4, 4, source.dc, c.sx, c.sy, 4, 4, Magenta));
    EXPECT_EQ(shown(), c.expected);
}

// Clipping leaves pixels out and does not rescale the rest. In source_negative, source column 0
// falls on target column 2 and only columns 0 to 2 fit the extent, so the frame's right side is
// missing instead of being squeezed in.
INSTANTIATE_TEST_SUITE_P(
    Edges, TransparentBltClipping,
    testing::Values(
        ClipCase{"inside",
                 1,
                 1,
                 0,
                 0,
                 {"........", ".RRRR...", ".R..R...", ".R..R...", ".RRRR...", "........", "........", "........"}},
        ClipCase{"target_negative_and_beyond",
                 -2,
                 6,
                 0,
                 0,
                 {"........", "........", "........", "........", "........", "........", "RR......", ".R......"}},
        ClipCase{"source_beyond",
                 1,
                 1,
                 2,
                 2,
                 {"........", "..R.....", ".RR.....", "........", "........", "........", "........", "........"}},
        ClipCase{"source_negative",
                 1,
                 1,
                 -1,
                 0,
                 {"........", "..RRR...", "..R.....", "..R.....", "..RRR...", "........", "........", "........"}}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

// Unlike BitBlt, a negative extent on either side is an error here, and the target keeps all its
// 64 black pixels.
TEST_F(Blit, TransparentBltRefusesNegativeSizes) {
    EXPECT_FALSE(TransparentBlt(target.dc, 5, 5, -4, -4, source.dc, 0, 0, 4, 4, Magenta));
    EXPECT_FALSE(TransparentBlt(target.dc, 1, 1, 4, 4, source.dc, 4, 4, -4, -4, Magenta));
    EXPECT_EQ(target.pixelsOf(Black).size(), 64u);
}

TEST_F(Blit, TransparentBltStretchesToTheNearestPixel) {
    EXPECT_TRUE(TransparentBlt(target.dc, 0, 0, 8, 8, source.dc, 0, 0, 4, 4, Magenta));
    EXPECT_EQ(shown(), (Picture{"RRRRRRRR", "RRRRRRRR", "RR....RR", "RR....RR", "RR....RR", "RR....RR", "RRRRRRRR",
                                "RRRRRRRR"}));
    target.fill(Black);
    // Target column x takes source column (x + 0.5) * 4 / 7, rounded down: 0, 0, 1, 2, 2, 3, 3,
    // hence RRMMMRR. Rows use 4 / 5 likewise and give 0, 1, 2, 2, 3. The source has no black, so
    // with that key the magenta is drawn as well.
    EXPECT_TRUE(TransparentBlt(target.dc, 0, 0, 7, 5, source.dc, 0, 0, 4, 4, Black));
    EXPECT_EQ(shown(), (Picture{"RRRRRRR.", "RRMMMRR.", "RRMMMRR.", "RRMMMRR.", "RRRRRRR.", "........", "........",
                                "........"}));
}

// An empty extent succeeds without drawing, whereas a missing source context fails; neither may
// touch the target.
TEST_F(Blit, NothingToCopyIsNotAFailure) {
    EXPECT_TRUE(BitBlt(target.dc, 0, 0, 0, 2, source.dc, 0, 0, SRCCOPY));
    EXPECT_TRUE(TransparentBlt(target.dc, 0, 0, 0, 2, source.dc, 0, 0, 4, 4, Magenta));
    EXPECT_FALSE(BitBlt(target.dc, 0, 0, 2, 2, nullptr, 0, 0, SRCCOPY));
    EXPECT_FALSE(TransparentBlt(target.dc, 0, 0, 2, 2, nullptr, 0, 0, 2, 2, Magenta));
    EXPECT_EQ(target.pixelsOf(Black).size(), 64u);
}

}  // namespace
