// DIB sections in every layout the program may load (1, 4, 8, 24 and 32 bits, bottom-up and
// top-down): their pixel memory, drawing them, drawing into them and reading them back.
#include "tests/platform/gdi_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace gditest;

constexpr int Width = 3;
constexpr int Height = 2;

struct Layout {
    int bpp;
    bool topDown;
    std::vector<COLORREF> palette;
    COLORREF image[Height][Width];
};

const std::vector<COLORREF> Six = {Black, Red, Green, Blue, White, Magenta};
const COLORREF Colourful[Height][Width] = {{Red, Green, Blue}, {White, Black, Magenta}};
const COLORREF Mono[Height][Width] = {{White, Black, White}, {Black, Black, White}};

Layout layout(int bpp, bool topDown) {
    Layout l{bpp, topDown, {}, {}};
    if (bpp <= 8) l.palette = bpp == 1 ? std::vector<COLORREF>{Black, White} : Six;
    const auto& image = bpp == 1 ? Mono : Colourful;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) l.image[y][x] = image[y][x];
    return l;
}

// Writes one pixel into the DIB's memory the way its layout stores it.
void store(const Dib& dib, const std::vector<COLORREF>& palette, int x, int y, COLORREF colour) {
    uint8_t* row = dib.row(y);
    int index = int(std::find(palette.begin(), palette.end(), colour) - palette.begin());
    switch (dib.bpp) {
    case 32:
    case 24: {
        uint8_t* p = row + x * dib.bpp / 8;
        p[0] = GetBValue(colour), p[1] = GetGValue(colour), p[2] = GetRValue(colour);
        break;
    }
    case 8:
        row[x] = uint8_t(index);
        break;
    case 4:
        row[x / 2] = uint8_t(x % 2 ? (row[x / 2] & 0xF0) | index : (row[x / 2] & 0x0F) | index << 4);
        break;
    case 1:
        row[x / 8] = uint8_t(index ? row[x / 8] | 0x80 >> (x % 8) : row[x / 8] & ~(0x80 >> (x % 8)));
        break;
    }
}

// Reads one pixel from the DIB's memory.
COLORREF load(const Dib& dib, const std::vector<COLORREF>& palette, int x, int y) {
    const uint8_t* row = dib.row(y);
    switch (dib.bpp) {
    case 32:
        return RGB(row[4 * x + 2], row[4 * x + 1], row[4 * x]);
    case 24:
        return RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case 8:
        return palette.at(row[x]);
    case 4:
        return palette.at(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
    default:
        return palette.at(row[x / 8] >> (7 - x % 8) & 1);
    }
}

class DibLayout : public testing::TestWithParam<Layout> {
protected:
    void SetUp() override { ASSERT_TRUE(dib.ready()); }
    void storeImage() {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) store(dib, GetParam().palette, x, y, GetParam().image[y][x]);
    }
    Dib dib{Width, Height, GetParam().bpp, GetParam().topDown, GetParam().palette};
};

TEST_P(DibLayout, StartsBlackAndReportsItsLayout) {
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) EXPECT_EQ(dib.at(x, y), Black);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(dib.bitmap, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, Width);
    EXPECT_EQ(info.bmHeight, Height);
    EXPECT_EQ(info.bmBitsPixel, GetParam().bpp);
    EXPECT_EQ(info.bmWidthBytes, dib.stride);
    EXPECT_EQ(info.bmBits, dib.bits);
}

TEST_P(DibLayout, ItsMemoryIsDrawnAsItsLayoutSays) {
    storeImage();
    Dib target(Width + 2, Height + 2);
    ASSERT_TRUE(target.ready());
    target.fill(RGB(1, 2, 3));
    EXPECT_TRUE(BitBlt(target.dc, 1, 1, Width, Height, dib.dc, 0, 0, SRCCOPY));
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            EXPECT_EQ(dib.at(x, y), GetParam().image[y][x]) << x << "," << y;
            EXPECT_EQ(target.at(x + 1, y + 1), GetParam().image[y][x]) << x << "," << y;
        }
    }
    EXPECT_EQ(target.at(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(target.at(Width + 1, Height + 1), RGB(1, 2, 3));
}

TEST_P(DibLayout, DrawingIntoItStoresItsLayout) {
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) fillRect(dib.dc, RECT{x, y, x + 1, y + 1}, GetParam().image[y][x]);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            EXPECT_EQ(load(dib, GetParam().palette, x, y), GetParam().image[y][x]) << x << "," << y;
}

TEST_P(DibLayout, GetDIBitsReadsItBackInEitherDirection) {
    storeImage();
    for (int bpp : {24, 32}) {
        for (bool topDown : {false, true}) {
            BITMAPINFO request{};
            request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            request.bmiHeader.biWidth = Width;
            request.bmiHeader.biHeight = topDown ? -Height : Height;
            request.bmiHeader.biPlanes = 1;
            request.bmiHeader.biBitCount = WORD(bpp);
            request.bmiHeader.biCompression = BI_RGB;
            int stride = (Width * bpp + 31) / 32 * 4;
            std::vector<uint8_t> out(size_t(stride * Height), 0xEE);
            EXPECT_EQ(GetDIBits(dib.dc, dib.bitmap, 0, Height, out.data(), &request, DIB_RGB_COLORS), Height);
            for (int y = 0; y < Height; ++y) {
                const uint8_t* row = out.data() + (topDown ? y : Height - 1 - y) * stride;
                for (int x = 0; x < Width; ++x) {
                    const uint8_t* p = row + x * bpp / 8;
                    EXPECT_EQ(RGB(p[2], p[1], p[0]), GetParam().image[y][x])
                        << bpp << " bits " << (topDown ? "top-down" : "bottom-up") << " at " << x << "," << y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, DibLayout,
                         testing::Values(layout(32, true), layout(32, false), layout(24, true), layout(24, false),
                                         layout(8, true), layout(8, false), layout(4, false), layout(1, false)),
                         [](const testing::TestParamInfo<Layout>& info) {
                             return std::to_string(info.param.bpp) + (info.param.topDown ? "_top_down" : "_bottom_up");
                         });

TEST(DibSection, IndexedLayoutsTakeTheNearestPaletteColour) {
    Dib dib(2, 1, 8, false, {RGB(0, 0, 0), RGB(200, 0, 0), RGB(0, 0, 200)});
    ASSERT_TRUE(dib.ready());
    fillRect(dib.dc, RECT{0, 0, 1, 1}, RGB(250, 10, 0));
    fillRect(dib.dc, RECT{1, 0, 2, 1}, RGB(10, 0, 150));
    EXPECT_EQ(dib.row(0)[0], 1);
    EXPECT_EQ(dib.row(0)[1], 2);
    EXPECT_EQ(dib.at(0, 0), RGB(200, 0, 0));
}

// Picture-sized sections (a large map's 960 x 800 picture, the 950 x 705 screen) start black
// every time, also where an earlier one of the same size was written over and deleted, and
// keep what is written to their last byte.
TEST(DibSection, LargeSectionsStartBlackEveryTime) {
    struct Size {
        int width, height, bpp;
    } sizes[] = {{960, 800, 24}, {950, 705, 32}};
    for (const Size& s : sizes) {
        for (int round = 0; round < 2; ++round) {
            Dib dib(s.width, s.height, s.bpp, false);
            ASSERT_TRUE(dib.ready());
            const size_t bytes = size_t(dib.stride) * size_t(s.height);
            EXPECT_EQ(std::count(dib.bits, dib.bits + bytes, uint8_t(0)), std::ptrdiff_t(bytes))
                << s.width << "x" << s.height << " round " << round;
            std::fill(dib.bits, dib.bits + bytes, uint8_t(0xFF));
            EXPECT_EQ(dib.at(s.width - 1, 0), White);
            EXPECT_EQ(dib.at(0, s.height - 1), White);
        }
    }
}

TEST(DibSection, ABottomUpDibKeepsItsTopRowLastInMemory) {
    Dib dib(2, 3, 24, false);
    ASSERT_TRUE(dib.ready());
    dib.fill(Black);
    fillRect(dib.dc, RECT{0, 0, 2, 1}, Red);
    const uint8_t* lastRow = dib.bits + 2 * dib.stride;
    EXPECT_EQ(lastRow[0], 0);
    EXPECT_EQ(lastRow[1], 0);
    EXPECT_EQ(lastRow[2], 255);
    EXPECT_EQ(dib.bits[2], 0);
}

TEST(DibSection, UnsupportedHeadersMakeNoBitmap) {
    struct Case {
        int width, height, bpp;
    } cases[] = {{0, 2, 24}, {2, 0, 24}, {-2, 2, 24}, {2, 2, 7}};
    for (const Case& c : cases) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = c.width;
        info.bmiHeader.biHeight = c.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = WORD(c.bpp);
        void* bits = reinterpret_cast<void*>(1);
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        EXPECT_EQ(bitmap, nullptr) << c.width << "x" << c.height << " " << c.bpp;
        EXPECT_EQ(bits, nullptr);
        if (bitmap) DeleteObject(bitmap);
    }
}

// GetDIBits counts scan lines from the bottom of the requested image, whose rows line up with
// the bitmap's from the top.
struct LinesCase {
    int requestHeight;
    UINT start, lines;
    int copied;
    std::vector<int> rows;  // bitmap row shown in each buffer row, -1 for black
};

class GetDIBitsLines : public testing::TestWithParam<LinesCase> {};

TEST_P(GetDIBitsLines, CopiesTheScanLinesAsked) {
    const LinesCase& c = GetParam();
    Dib dib(2, 4);
    ASSERT_TRUE(dib.ready());
    for (int y = 0; y < 4; ++y) fillRect(dib.dc, RECT{0, y, 2, y + 1}, RGB((y + 1) * 16, 0, 0));
    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    request.bmiHeader.biWidth = 2;
    request.bmiHeader.biHeight = c.requestHeight;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> out(16, 0xEEEEEEEE);
    EXPECT_EQ(GetDIBits(dib.dc, dib.bitmap, c.start, c.lines, out.data(), &request, DIB_RGB_COLORS), c.copied);
    for (size_t i = 0; i < c.rows.size(); ++i) {
        uint32_t expected = c.rows[i] < 0 ? 0 : uint32_t((c.rows[i] + 1) * 16) << 16;
        EXPECT_EQ(out[2 * i] & 0xFFFFFF, expected) << "buffer row " << i;
    }
    EXPECT_EQ(out[2 * c.rows.size()], 0xEEEEEEEEu) << "nothing written past the lines asked";
}

INSTANTIATE_TEST_SUITE_P(Requests, GetDIBitsLines,
                         testing::Values(LinesCase{4, 0, 4, 4, {3, 2, 1, 0}}, LinesCase{-4, 0, 4, 4, {0, 1, 2, 3}},
                                         LinesCase{4, 1, 2, 2, {2, 1}}, LinesCase{-4, 1, 2, 2, {1, 2}},
                                         LinesCase{4, 1, 9, 3, {2, 1, 0}}, LinesCase{-4, 0, 2, 2, {2, 3}},
                                         LinesCase{2, 0, 4, 2, {1, 0}}, LinesCase{6, 0, 4, 2, {-1, -1, 3, 2}},
                                         LinesCase{-6, 1, 4, 3, {1, 2, 3, -1}}));

TEST(GetDIBits, WithoutBitsFillsInTheBitmapsHeader) {
    Dib dib(5, 3, 24, true);
    ASSERT_TRUE(dib.ready());
    BITMAPINFO query{};
    query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_NE(GetDIBits(dib.dc, dib.bitmap, 0, 0, nullptr, &query, DIB_RGB_COLORS), 0);
    EXPECT_EQ(query.bmiHeader.biWidth, 5);
    EXPECT_EQ(query.bmiHeader.biHeight, 3);
    EXPECT_EQ(query.bmiHeader.biPlanes, 1);
    EXPECT_EQ(query.bmiHeader.biBitCount, 24);
    EXPECT_EQ(query.bmiHeader.biSizeImage, 48u);

    HDC screen = GetDC(nullptr);
    HBITMAP compatible = CreateCompatibleBitmap(screen, 7, 2);
    ASSERT_NE(compatible, nullptr);
    query = BITMAPINFO{};
    query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_NE(GetDIBits(dib.dc, compatible, 0, 0, nullptr, &query, DIB_RGB_COLORS), 0);
    EXPECT_EQ(query.bmiHeader.biWidth, 7);
    EXPECT_EQ(query.bmiHeader.biHeight, 2);
    EXPECT_EQ(query.bmiHeader.biBitCount, 32);

    query.bmiHeader.biBitCount = 24;
    query.bmiHeader.biCompression = BI_RGB;
    query.bmiHeader.biSizeImage = 0;
    EXPECT_NE(GetDIBits(dib.dc, compatible, 0, 2, nullptr, &query, DIB_RGB_COLORS), 0);
    EXPECT_EQ(query.bmiHeader.biSizeImage, 48u) << "two rows of 21 bytes padded to 24";
    DeleteObject(compatible);
    ReleaseDC(nullptr, screen);
}

TEST(CompatibleBitmap, IsAColourSurfaceForItsDc) {
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 3);
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), int(sizeof(BITMAP)));

    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ kept = SelectObject(dc, bitmap);
    fillRect(dc, RECT{1, 1, 3, 2}, RGB(10, 200, 30));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(10, 200, 30));
    EXPECT_EQ(GetPixel(dc, 3, 1), Black);
    EXPECT_EQ(GetPixel(dc, 4, 1), CLR_INVALID);
    SelectObject(dc, kept);
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
}

}  // namespace
