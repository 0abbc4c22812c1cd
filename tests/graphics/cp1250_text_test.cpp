// Windows-1250 text drawing: the text is measured as its UTF-16 equivalent would be.
#include "graphics/cp1250_text.h"
#include "tests/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Measures one Czech text twice, through DrawText1250 and through DrawTextW with the UTF-16
// characters, and expects equal rectangles; a second test checks that empty text leaves a black
// surface black.
RECT measureWide(HDC dc, const std::vector<WCHAR>& text) {
    RECT r{0, 0, 1000, 100};
    DrawTextW(dc, text.data(), int(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    return r;
}

TEST(Cp1250Text, CzechLettersAreMeasuredAsTheirUnicodeCharacters) {
    gfxtest::Surface surface(64, 16, RGB(0, 0, 0));
    // "Žádná budova ani věž" in Windows-1250, and the same text in UTF-16.
    const char* text = "\x8E\xE1"
                       "dn\xE1 budova ani v\xEC\x9E";
    // Ž, ě and ž change their numbers, for instance 0x8E to 0x17D, while á stays 0xE1. There is no
    // terminator, so measureWide passes the length.
    std::vector<WCHAR> wide = {0x17D, 0xE1, 'd', 'n', 0xE1, ' ', 'b', 'u', 'd',   'o',
                               'v',   'a',  ' ', 'a', 'n',  'i', ' ', 'v', 0x11B, 0x17E};
    RECT expected = measureWide(surface.dc, wide);
    // Two widths of 0 would be equal and prove nothing.
    ASSERT_GT(expected.right, 0) << "no font to measure with";

    RECT got{0, 0, 1000, 100};
    EXPECT_GT(DrawText1250(surface.dc, text, &got, DT_SINGLELINE | DT_CALCRECT), 0);
    EXPECT_EQ(got.right, expected.right);
    EXPECT_EQ(got.bottom, expected.bottom);
}

TEST(Cp1250Text, EmptyTextDrawsNothing) {
    gfxtest::Surface surface(32, 16, RGB(0, 0, 0));
    RECT r{0, 0, 32, 16};
    // White, because stray text in the default black would not show on this surface.
    SetTextColor(surface.dc, RGB(255, 255, 255));
    DrawText1250(surface.dc, "", &r, DT_SINGLELINE | DT_VCENTER);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) ASSERT_EQ(surface.at(x, y), RGB(0, 0, 0));
}

}  // namespace
