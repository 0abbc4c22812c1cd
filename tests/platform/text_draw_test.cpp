// DrawTextA and DrawTextW: where the text lands for each placement flag, clipping, measuring and
// the background mode. Glyph shapes differ between fonts, so only bounds and colours are checked.
#include "tests/platform/gdi_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace gditest;

// Every test here draws through GDI onto one 200 by 80 surface and then scans its pixels to find
// the box that changed. The fixture fills the surface, selects white text on a transparent
// background and measures the height of a line; draw() paints a text and returns the box. The scan
// sees everything painted since the last fill, so a test that draws again and wants a box of its
// own has to fill first. The box includes its right and bottom pixel while a RECT excludes them,
// hence the strict less-than on those two sides.
constexpr COLORREF Background = RGB(0, 0, 40);
// "Žádná budova ani věž" in Windows-1250.
const char* const Czech = "\x8E\xE1"
                          "dn\xE1 budova ani v\xEC\x9E";

// The starting values are turned inside out so that the first changed pixel replaces all four. An
// untouched surface keeps right and bottom at -1 and count at 0, and would pass a check like right
// < rect.right, so count has to be tested wherever text must appear.
struct Bounds {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // right and bottom inclusive
    int count = 0;
};

// The box around every pixel that is no longer the background.
Bounds changed(const Dib& surface) {
    Bounds b;
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x)
            if (surface.at(x, y) != Background) {
                // The colour is compared exactly, so even a faintly blended edge pixel widens the
                // box.
                b.left = std::min(b.left, x), b.top = std::min(b.top, y);
                b.right = std::max(b.right, x), b.bottom = std::max(b.bottom, y);
                ++b.count;
            }
    return b;
}

class TextDrawing : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(surface.ready());
        surface.fill(Background);
        SetBkMode(surface.dc, TRANSPARENT);
        SetTextColor(surface.dc, White);
        // DT_CALCRECT only measures: it shrinks this oversized rectangle to the text. Its top is
        // 0, so the bottom it ends with is the height of one line, which the placement checks use.
        RECT probe{0, 0, 1000, 100};
        DrawTextA(surface.dc, "Wy", -1, &probe, DT_SINGLELINE | DT_CALCRECT);
        ASSERT_GT(probe.right, 0) << "no font";
        lineHeight = probe.bottom;
    }
    // The rectangle is taken by value, so whatever DrawTextA writes into it stays away from the
    // caller.
    Bounds draw(const char* text, RECT rect, UINT format) {
        DrawTextA(surface.dc, text, -1, &rect, format);
        return changed(surface);
    }

    Dib surface{200, 80};
    int lineHeight = 0;
};

TEST_F(TextDrawing, CzechTextStaysInsideItsRectangle) {
    // The same sentence as UTF-16 code units; the closing 0 matters because the length is passed
    // as -1.
    const WCHAR wide[] = {0x17D, 0xE1, 'd', 'n', 0xE1, ' ', 'b', 'u',   'd',   'o', 'v',
                          'a',   ' ',  'a', 'n', 'i',  ' ', 'v', 0x11B, 0x17E, 0};
    // The second rectangle is only 70 by 15, so the bounds have to hold whether the text fits or
    // is cut.
    const RECT rects[] = {{20, 20, 180, 60}, {50, 30, 120, 45}, {0, 0, 200, 80}};
    for (const RECT& rect : rects) {
        for (bool narrow : {true, false}) {
            surface.fill(Background);
            // DrawText takes a RECT it may write to, so it gets a copy and the checks compare with
            // the untouched original.
            RECT r = rect;
            UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
            if (narrow)
                DrawTextA(surface.dc, Czech, -1, &r, format);
            else
                DrawTextW(surface.dc, wide, -1, &r, format);
            Bounds b = changed(surface);
            ASSERT_GT(b.count, 0);
            EXPECT_GE(b.left, rect.left);
            EXPECT_LT(b.right, rect.right);
            EXPECT_GE(b.top, rect.top);
            EXPECT_LT(b.bottom, rect.bottom);
        }
    }
}

TEST_F(TextDrawing, PlacementFollowsTheFlags) {
    RECT rect{10, 10, 190, 70};
    // The middle is (100, 40) for this rectangle.
    int midX = (rect.left + rect.right) / 2, midY = (rect.top + rect.bottom) / 2;

    Bounds topLeft = draw("Mm", rect, DT_SINGLELINE | DT_TOP | DT_LEFT);
    // Two pixels of slack allow for the gap a font leaves before its first glyph.
    EXPECT_LE(topLeft.left, rect.left + 2);
    EXPECT_LT(topLeft.bottom, rect.top + lineHeight);
    EXPECT_LT(topLeft.right, midX);

    surface.fill(Background);
    Bounds centred = draw("Mm", rect, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    EXPECT_LE(std::abs((centred.left + centred.right) / 2 - midX), 2);
    EXPECT_LE(centred.top, midY);
    EXPECT_GE(centred.bottom, midY - 2);
    // A line centred on midY reaches half its height each way, so the glyphs must stay within that
    // band.
    EXPECT_GE(centred.top, midY - lineHeight / 2);
    EXPECT_LE(centred.bottom, midY + lineHeight / 2);

    surface.fill(Background);
    Bounds bottomRight = draw("Mm", rect, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT);
    // The last column inside is 189, so the text has to end in columns 187 to 189.
    EXPECT_GE(bottomRight.right, rect.right - 3);
    EXPECT_LT(bottomRight.right, rect.right);
    EXPECT_GE(bottomRight.top, rect.bottom - lineHeight);
    EXPECT_LT(bottomRight.bottom, rect.bottom);
    EXPECT_GT(bottomRight.left, midX);
}

TEST_F(TextDrawing, TextIsClippedToTheRectangleUnlessAskedNotTo) {
    RECT narrow{30, 20, 60, 40};
    Bounds clipped = draw("WWWWWWWWWW", narrow, DT_SINGLELINE | DT_VCENTER);
    ASSERT_GT(clipped.count, 0);
    EXPECT_GE(clipped.left, narrow.left);
    EXPECT_LT(clipped.right, narrow.right);

    surface.fill(Background);
    Bounds whole = draw("WWWWWWWWWW", narrow, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    // The rectangle is 30 pixels wide. Without clipping the ten letters must reach column 80 or
    // beyond, which shows that the first draw really was cut.
    EXPECT_GE(whole.right, narrow.right + 20);

    surface.fill(Background);
    // Only four pixels high: the slice of the line that falls inside may hold no glyph pixels, so
    // an empty result is accepted too.
    RECT flat{30, 20, 60, 24};
    Bounds cut = draw("WWWWWWWWWW", flat, DT_SINGLELINE | DT_VCENTER);
    EXPECT_TRUE(cut.count == 0 || (cut.top >= flat.top && cut.bottom < flat.bottom));
}

TEST_F(TextDrawing, ARectangleWithItsRightBeforeItsLeftShowsNothing) {
    Bounds b = draw("Hello", RECT{100, 10, 40, 50}, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(b.count, 0);
}

TEST_F(TextDrawing, EmptyTextShowsNothing) {
    EXPECT_EQ(draw("", RECT{10, 10, 190, 70}, DT_SINGLELINE | DT_VCENTER | DT_CENTER).count, 0);
}

TEST_F(TextDrawing, MeasuringDrawsNothingAndFitsTheText) {
    RECT rect{10, 10, 190, 70};
    int height = DrawTextA(surface.dc, "Hello", -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(changed(surface).count, 0);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 10);
    EXPECT_EQ(rect.bottom - rect.top, height);
    EXPECT_GE(height, 12);
    EXPECT_LE(height, 20);

    // The measured rectangle is used for drawing as it stands, so the text must fit it and also
    // nearly fill its width.
    Bounds drawn = draw("Hello", rect, DT_SINGLELINE);
    EXPECT_GE(drawn.left, rect.left);
    EXPECT_LT(drawn.right, rect.right);
    EXPECT_GE(drawn.right, rect.right - 3) << "the measured width ends at the text";

    // All three start at 0, so right is the width itself. A length of -1 reads up to the
    // terminator and must match 5, while 2 measures only "He".
    RECT whole{0, 0, 1000, 100}, counted{0, 0, 1000, 100}, part{0, 0, 1000, 100};
    DrawTextA(surface.dc, "Hello", -1, &whole, DT_SINGLELINE | DT_CALCRECT);
    DrawTextA(surface.dc, "Hello", 5, &counted, DT_SINGLELINE | DT_CALCRECT);
    DrawTextA(surface.dc, "Hello", 2, &part, DT_SINGLELINE | DT_CALCRECT);
    EXPECT_EQ(whole.right, counted.right);
    EXPECT_LT(part.right, whole.right);
    EXPECT_GT(part.right, 0);
}

TEST_F(TextDrawing, ReturnsTheOffsetToTheTextsBottomWhenPlacedVertically) {
    RECT rect{10, 10, 190, 70};
    EXPECT_EQ(DrawTextA(surface.dc, "Hi", -1, &rect, DT_SINGLELINE), lineHeight);
    // The result is counted from the rectangle's top: bottom-aligned text ends at 70, and 70 - 10
    // = 60. Centred text ends half a line below the middle, 30 + lineHeight / 2, with one pixel
    // allowed for rounding.
    EXPECT_EQ(DrawTextA(surface.dc, "Hi", -1, &rect, DT_SINGLELINE | DT_BOTTOM), 60);
    int centred = DrawTextA(surface.dc, "Hi", -1, &rect, DT_SINGLELINE | DT_VCENTER);
    EXPECT_NEAR(centred, 30 + lineHeight / 2, 1);
}

TEST_F(TextDrawing, TheBackgroundModeDecidesWhetherTheCellIsFilled) {
    // A new DC's background colour is white, the same as the fixture's text colour. With red text,
    // white pixels can only come from the filled cell.
    SetTextColor(surface.dc, Red);
    SetBkMode(surface.dc, OPAQUE);
    draw("Hi", RECT{10, 10, 190, 70}, DT_SINGLELINE);
    EXPECT_FALSE(surface.pixelsOf(White).empty()) << "an opaque cell is filled with the background colour";
    surface.fill(Background);
    EXPECT_EQ(SetBkMode(surface.dc, TRANSPARENT), OPAQUE);
    Bounds b = draw("Hi", RECT{10, 10, 190, 70}, DT_SINGLELINE);
    EXPECT_GT(b.count, 0);
    EXPECT_TRUE(surface.pixelsOf(White).empty());
    EXPECT_FALSE(surface.pixelsOf(Red).empty()) << "the text colour";
}

TEST_F(TextDrawing, SeparateLinesWithoutSingleLine) {
    RECT rect{0, 0, 200, 80};
    int oneLine = DrawTextA(surface.dc, "ab", -1, &rect, DT_CALCRECT);
    // Measuring has overwritten the rectangle, so it is set anew for the second text.
    rect = RECT{0, 0, 200, 80};
    int twoLines = DrawTextA(surface.dc, "ab\ncd", -1, &rect, DT_CALCRECT);
    EXPECT_EQ(twoLines, 2 * oneLine);
    Bounds b = draw("ab\ncd", RECT{0, 0, 200, 80}, DT_LEFT);
    // Pixels below the first line's height show that the second line was drawn and not only
    // measured.
    EXPECT_GT(b.bottom, oneLine);
}

}  // namespace
