// FillRect, single pixels and object selection: the edges the editor's drawing relies on.
#include "tests/platform/gdi_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace gditest;

// Paints small 32-bit surfaces through GDI and reads them back, either as rows of letters through
// this legend or one pixel at a time. Surfaces that a drawing test compares are first filled with
// a known colour, so a pixel that should have stayed untouched is as visible as one that should
// have changed; a colour missing from the legend shows as '?'. The selection tests move a Dib's
// bitmap between device contexts, which first requires taking it out of the Dib's own one by
// selecting `kept` there. They then give the bitmap back or take over its ownership, because the
// Dib destructor deselects and deletes whatever its members still hold.
const std::vector<std::pair<COLORREF, char>> Legend = {{Black, '.'}, {Red, 'R'}, {Blue, 'B'}};

TEST(FillRect, LeavesOutTheRightAndBottomEdges) {
    Dib surface(6, 5);
    ASSERT_TRUE(surface.ready());
    surface.fill(Black);
    // Right and bottom are exclusive: {1, 1, 4, 3} covers columns 1 to 3 and rows 1 to 2, so 3 by
    // 2 pixels.
    fillRect(surface.dc, RECT{1, 1, 4, 3}, Red);
    EXPECT_EQ(surface.picture(Legend), (std::vector<std::string>{
                                           "......",
                                           ".RRR..",
                                           ".RRR..",
                                           "......",
                                           "......",
                                       }));
}

struct ClipCase {
    const char* name;
    RECT rect;
    // Top row first, one letter per pixel; must have four strings of four letters to match the 4
    // by 4 surface of the test.
    std::vector<std::string> expected;
};

class FillRectClipping : public testing::TestWithParam<ClipCase> {};

TEST_P(FillRectClipping, FillsOnlyWhatLiesOnTheSurface) {
    Dib surface(4, 4);
    ASSERT_TRUE(surface.ready());
    surface.fill(Black);
    HBRUSH red = CreateSolidBrush(Red);
    // Calls FillRect directly because the fixture's fillRect drops the result. Success is expected
    // even where nothing gets painted, as with the empty rectangle or those wholly outside.
    EXPECT_NE(FillRect(surface.dc, &GetParam().rect, red), 0);
    DeleteObject(red);
    EXPECT_EQ(surface.picture(Legend), GetParam().expected);
}

// Swapped edges still paint: the fill includes left or top and runs back to just before right or
// bottom. {3, 1, 1, 2} therefore gives columns 3 and 2, not 1 and 2, and {0, 3, 1, 0} gives rows
// 3, 2 and 1, leaving row 0 black. Ordinary rectangles are cut to the surface, so {-3, -3, 2, 1}
// keeps columns 0 and 1 of row 0.
INSTANTIATE_TEST_SUITE_P(Edges, FillRectClipping,
                         testing::Values(ClipCase{"negative", {-3, -3, 2, 1}, {"RR..", "....", "....", "...."}},
                                         ClipCase{"oversized", {2, 3, 100, 100}, {"....", "....", "....", "..RR"}},
                                         ClipCase{
                                             "wider both ways", {-100, 1, 100, 2}, {"....", "RRRR", "....", "...."}},
                                         ClipCase{"outside right", {4, 0, 9, 4}, {"....", "....", "....", "...."}},
                                         ClipCase{"outside above", {-5, -5, 3, 0}, {"....", "....", "....", "...."}},
                                         ClipCase{"empty", {1, 1, 1, 3}, {"....", "....", "....", "...."}},
                                         ClipCase{"right before left", {3, 1, 1, 2}, {"....", "..RR", "....", "...."}},
                                         ClipCase{"bottom above top", {0, 3, 1, 0}, {"....", "R...", "R...", "R..."}}),
                         [](const testing::TestParamInfo<ClipCase>& info) {
                             // GoogleTest rejects spaces in the name of a parameterised test, so
                             // "outside right" becomes "outside_right". Two cases must not end up
                             // with the same name.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

TEST(Pixels, OutsideTheSurfaceReadAsInvalid) {
    Dib surface(3, 2);
    ASSERT_TRUE(surface.ready());
    surface.fill(Blue);
    EXPECT_EQ(GetPixel(surface.dc, 0, 0), Blue);
    EXPECT_EQ(GetPixel(surface.dc, 2, 1), Blue);
    // On a 3 by 2 surface the last pixel is (2, 1), so (3, 0) and (0, 2) are the first ones past
    // the right and bottom edges.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {-100000, 5}})
        EXPECT_EQ(GetPixel(surface.dc, x, y), CLR_INVALID) << x << "," << y;
}

TEST(Pixels, SetPixelChangesOnePixel) {
    Dib surface(3, 3);
    ASSERT_TRUE(surface.ready());
    surface.fill(Black);
    EXPECT_EQ(SetPixel(surface.dc, 1, 2, Red), Red);
    // Neither call may leave a mark. A row of three 32-bit pixels is 12 bytes with no padding, so
    // an unchecked write at (3, 0) would turn up at (0, 1) in the picture.
    SetPixel(surface.dc, 3, 0, Red);
    SetPixel(surface.dc, -1, 0, Red);
    EXPECT_EQ(surface.picture(Legend), (std::vector<std::string>{"...", "...", ".R."}));
}

TEST(Pixels, TheUnusedByteOfA32BitPixelIsIgnored) {
    Dib surface(2, 1);
    ASSERT_TRUE(surface.ready());
    // Memory order is blue, green, red, unused. The 0xAB must not leak into the top byte of the
    // COLORREF that GetPixel returns, or the comparison with RGB, whose top byte is zero, would
    // fail.
    const uint8_t bgrx[4] = {0x56, 0x34, 0x12, 0xAB};
    std::memcpy(surface.row(0), bgrx, 4);
    EXPECT_EQ(surface.at(0, 0), RGB(0x12, 0x34, 0x56));
}

TEST(Selection, SelectObjectReturnsWhatItReplaced) {
    Dib first(2, 2), second(2, 2);
    ASSERT_TRUE(first.ready() && second.ready());
    // Both bitmaps have to leave their own DCs first; otherwise selecting them into `dc` below
    // would fail.
    SelectObject(first.dc, first.kept);
    SelectObject(second.dc, second.kept);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ original = SelectObject(dc, first.bitmap);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(SelectObject(dc, second.bitmap), first.bitmap);
    EXPECT_EQ(SelectObject(dc, original), second.bitmap);
    // With `dc` holding its original bitmap again, both bitmaps can go home, which restores the
    // state the Dib destructors expect.
    SelectObject(first.dc, first.bitmap);
    SelectObject(second.dc, second.bitmap);

    HBRUSH red = CreateSolidBrush(Red), blue = CreateSolidBrush(Blue);
    HGDIOBJ defaultBrush = SelectObject(dc, red);
    EXPECT_NE(defaultBrush, nullptr);
    EXPECT_EQ(SelectObject(dc, blue), red);
    // Putting the default brush back leaves neither coloured brush selected, so both can be
    // deleted below while `dc` still exists.
    EXPECT_EQ(SelectObject(dc, defaultBrush), blue);

    HPEN pen = CreatePen(PS_SOLID, 1, Red);
    HGDIOBJ defaultPen = SelectObject(dc, pen);
    EXPECT_NE(defaultPen, nullptr);
    EXPECT_EQ(SelectObject(dc, defaultPen), pen);

    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(blue));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(Selection, ABitmapSitsInOneDcAtATime) {
    Dib surface(2, 2);
    ASSERT_TRUE(surface.ready());
    HDC dc = CreateCompatibleDC(nullptr);
    // The bitmap is still selected in surface.dc, so the second selection is refused with null.
    // The fill that follows shows that the refusal did not detach it from its first DC.
    EXPECT_EQ(SelectObject(dc, surface.bitmap), nullptr);
    fillRect(surface.dc, RECT{0, 0, 2, 2}, Red);
    EXPECT_EQ(surface.at(1, 1), Red);
    DeleteDC(dc);
}

TEST(Selection, AFreshMemoryDcHoldsAOnePixelBitmap) {
    HDC dc = CreateCompatibleDC(nullptr);
    Dib other(2, 2);
    ASSERT_TRUE(other.ready());
    SelectObject(other.dc, other.kept);
    HGDIOBJ initial = SelectObject(dc, other.bitmap);
    BITMAP info{};
    // GetObjectA returns the number of bytes it wrote, so a full BITMAP confirms that the handle
    // SelectObject gave back is a bitmap.
    ASSERT_EQ(GetObjectA(initial, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, 1);
    EXPECT_EQ(info.bmHeight, 1);
    SelectObject(dc, initial);
    EXPECT_EQ(GetPixel(dc, 1, 0), CLR_INVALID);
    SelectObject(other.dc, other.bitmap);
    DeleteDC(dc);
}

TEST(Selection, ABitmapDeletedWhileSelectedGoesWhenItIsDeselected) {
    HDC dc = CreateCompatibleDC(nullptr);
    Dib source(2, 2);
    ASSERT_TRUE(source.ready());
    SelectObject(source.dc, source.kept);
    HBITMAP bitmap = source.bitmap;
    // Ownership passes to this test: with the member cleared, the Dib destructor will not delete
    // the same handle again.
    source.bitmap = nullptr;
    HGDIOBJ initial = SelectObject(dc, bitmap);

    // The call reports success although `dc` still holds the bitmap. Destruction waits for the
    // deselection below, and until then the bitmap can be queried and drawn on.
    EXPECT_TRUE(DeleteObject(bitmap));
    BITMAP info{};
    EXPECT_NE(GetObjectA(bitmap, sizeof info, &info), 0) << "still selected, still alive";
    fillRect(dc, RECT{0, 0, 2, 2}, Red);
    EXPECT_EQ(GetPixel(dc, 1, 1), Red);

    // Deselecting still returns the old handle, but from here on it is good for comparison only,
    // as the next check shows.
    EXPECT_EQ(SelectObject(dc, initial), bitmap);
    EXPECT_EQ(GetObjectA(bitmap, sizeof info, &info), 0) << "deleted once deselected";
    DeleteDC(dc);
}

}  // namespace
