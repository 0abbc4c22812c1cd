// DIB sections in every layout the program may load (1, 4, 8, 16, 24 and 32 bits, bottom-up and
// top-down, colour masks): which headers make one, their pixel memory, drawing them, drawing
// into them and reading them back.
#include "tests/platform/gdi_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace gditest;

// Three pixels do not fill a row in most layouts: at 24 bits they take 9 bytes padded to 12, and
// at 4 bits they end in the middle of a byte. Code that ignores the padding reads the second row
// wrongly.
constexpr int Width = 3;
constexpr int Height = 2;

// One parameter of the DibLayout tests: the format together with the picture to store in it. The
// palette is empty above 8 bits, and below that it must contain every colour of the image.
struct Layout {
    int bpp;
    bool topDown;
    std::vector<COLORREF> palette;
    COLORREF image[Height][Width];
};

// The order gives the stored index, and Black must stay first: a new section's zero bytes mean
// entry 0, which the start test expects to be black.
const std::vector<COLORREF> Six = {Black, Red, Green, Blue, White, Magenta};
const COLORREF Colourful[Height][Width] = {{Red, Green, Blue}, {White, Black, Magenta}};
const COLORREF Mono[Height][Width] = {{White, Black, White}, {Black, Black, White}};

// Picks a palette and image that fit together: one bit can tell only two colours apart, so it gets
// Mono, while every other depth gets the image with all six.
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
    // The position in the palette is the pixel value. A colour that is absent would give the
    // palette's size, which is no valid entry; above 8 bits the palette is empty and the index is
    // not used.
    int index = int(std::find(palette.begin(), palette.end(), colour) - palette.begin());
    switch (dib.bpp) {
    case 32:
    case 24: {
        // Bytes lie in the order blue, green, red. At 32 bits the fourth byte is left as it was.
        uint8_t* p = row + x * dib.bpp / 8;
        p[0] = GetBValue(colour), p[1] = GetGValue(colour), p[2] = GetRValue(colour);
        break;
    }
    case 16: {
        // Five bits a channel with red on top: magenta becomes 31 << 10 | 31 = 0x7C1F and is
        // stored low byte first, as 0x1F, 0x7C.
        const unsigned value = (GetRValue(colour) >> 3) << 10 | (GetGValue(colour) >> 3) << 5 | GetBValue(colour) >> 3;
        row[2 * x] = uint8_t(value), row[2 * x + 1] = uint8_t(value >> 8);
        break;
    }
    case 8:
        row[x] = uint8_t(index);
        break;
    case 4:
        // The left pixel of a pair sits in the high four bits. The neighbour's half is masked and
        // kept, so pixels can be stored in any order.
        row[x / 2] = uint8_t(x % 2 ? (row[x / 2] & 0xF0) | index : (row[x / 2] & 0x0F) | index << 4);
        break;
    case 1:
        // The leftmost pixel is the highest bit: x = 2 uses 0x80 >> 2 = 0x20. The bit is set or
        // cleared alone, leaving the other seven.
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
    case 16: {
        // Five bits a channel: the test's colours are all 0 or 255, which five bits hold exactly.
        const unsigned value = row[2 * x] | row[2 * x + 1] << 8;
        // Repeats the top bits below the five, so 0 stays 0 and 31 becomes 248 | 7 = 255; a plain
        // shift would stop at 248 and never match White.
        const auto full = [](unsigned five) { return uint8_t(five << 3 | five >> 2); };
        return RGB(full(value >> 10 & 31), full(value >> 5 & 31), full(value & 31));
    }
    case 8:
        // at() throws for an index beyond the palette, so a stray pixel value fails the test
        // instead of reading outside the vector.
        return palette.at(row[x]);
    case 4:
        return palette.at(x % 2 ? row[x / 2] & 0x0F : row[x / 2] >> 4);
    default:
        return palette.at(row[x / 8] >> (7 - x % 8) & 1);
    }
}

// Runs every test once for each layout. The section is built from the parameter as a member, so
// each test gets a new one, and SetUp stops the test if it could not be made.
class DibLayout : public testing::TestWithParam<Layout> {
protected:
    void SetUp() override { ASSERT_TRUE(dib.ready()); }
    // Writes the image straight into the section's memory, without GDI, so a test can then check
    // what GDI makes of those bytes.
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
    // GetObjectA returns the number of bytes it filled in, so a full BITMAP is expected before its
    // fields are read.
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
    // A colour that the image does not contain. The target has one spare pixel on each side, and
    // the corners checked at the end must still show it.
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

// The opposite direction to the test above: GDI draws one pixel at a time and load decodes the
// memory. A mistake made alike in GDI's reading and writing would pass a check through GetPixel
// alone but not this one.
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
            // A negative height asks for the top row first, whatever direction the section itself
            // has.
            request.bmiHeader.biHeight = topDown ? -Height : Height;
            request.bmiHeader.biPlanes = 1;
            request.bmiHeader.biBitCount = WORD(bpp);
            request.bmiHeader.biCompression = BI_RGB;
            // Rows are padded to whole groups of 32 bits: 3 pixels of 24 bits are 72, plus 31 is
            // 103, divided by 32 is 3 groups, or 12 bytes.
            int stride = (Width * bpp + 31) / 32 * 4;
            std::vector<uint8_t> out(size_t(stride * Height), 0xEE);
            EXPECT_EQ(GetDIBits(dib.dc, dib.bitmap, 0, Height, out.data(), &request, DIB_RGB_COLORS), Height);
            for (int y = 0; y < Height; ++y) {
                // In a bottom-up result row 0 comes last, so picture row y is found at Height - 1
                // - y.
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
                                         layout(16, true), layout(16, false), layout(8, true), layout(8, false),
                                         layout(4, false), layout(1, false)),
                         [](const testing::TestParamInfo<Layout>& info) {
                             // Depth and direction together name the test, so a combination may be
                             // listed only once.
                             return std::to_string(info.param.bpp) + (info.param.topDown ? "_top_down" : "_bottom_up");
                         });

// Neither colour is in the palette. RGB(250, 10, 0) is 50 and 10 away from entry 1 but 250 away
// from black, so 1 is stored; reading back gives the entry's colour, not the one drawn.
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
        // The second round asks for the same size just after the first section was filled with
        // 0xFF and released, so memory reused without clearing would show up here.
        for (int round = 0; round < 2; ++round) {
            Dib dib(s.width, s.height, s.bpp, false);
            ASSERT_TRUE(dib.ready());
            const size_t bytes = size_t(dib.stride) * size_t(s.height);
            EXPECT_EQ(std::count(dib.bits, dib.bits + bytes, uint8_t(0)), std::ptrdiff_t(bytes))
                << s.width << "x" << s.height << " round " << round;
            std::fill(dib.bits, dib.bits + bytes, uint8_t(0xFF));
            // The section is bottom-up: the right pixel of the top row is the last in memory, and
            // the left pixel of the bottom row is the first.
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
    // With three rows, the top one begins two strides into the memory. Its first pixel reads 0, 0,
    // 255, since blue comes first.
    const uint8_t* lastRow = dib.bits + 2 * dib.stride;
    EXPECT_EQ(lastRow[0], 0);
    EXPECT_EQ(lastRow[1], 0);
    EXPECT_EQ(lastRow[2], 255);
    // The red byte of the first pixel in memory, which belongs to the bottom row and so has to
    // stay black.
    EXPECT_EQ(dib.bits[2], 0);
}

TEST(DibSection, UnsupportedHeadersMakeNoBitmap) {
    // No width, no height, a negative width and an unknown depth. A negative height is not among
    // them, as it means a top-down section.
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
        // Starts as a non-null pointer that is never followed, to show that a failed call sets it
        // to null itself.
        void* bits = reinterpret_cast<void*>(1);
        HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        EXPECT_EQ(bitmap, nullptr) << c.width << "x" << c.height << " " << c.bpp;
        EXPECT_EQ(bits, nullptr);
        if (bitmap) DeleteObject(bitmap);
    }
}

// Headers as a loader hands them over: 40 bytes, then the colour masks or the palette. Which
// make a DIB section, and what two stored pixels show in those that do; these are Win32's
// answers, so both builds give them.
struct HeaderCase {
    const char* what;
    WORD bpp;
    DWORD compression;
    // In the order red, green, blue, right behind the header, and used only with BI_BITFIELDS.
    DWORD masks[3];
    DWORD stored[2];    // the first two pixels' bits (16 or 32 bits each)
    COLORREF shown[2];  // CLR_INVALID for a header that makes no section
};

TEST(DibSection, TakesTheHeadersWin32TakesAndShowsTheirPixelsAsWin32Does) {
    constexpr COLORREF None = CLR_INVALID;
    // A channel narrower than eight bits is moved to the top and repeated once below. Five bits of
    // 16 give 128 | 4 = 132, six bits of 32 give 128 | 2 = 130, two bits of 3 give 240 and a
    // single bit gives 192, so narrow channels do not reach 255. A wider channel keeps its top
    // eight bits: 512 of 1023 gives 128.
    const HeaderCase cases[] = {
        {"16 bits 5-5-5", 16, BI_RGB, {0, 0, 0}, {0x7C1F, 0x8000 | 16 << 5 | 1}, {RGB(255, 0, 255), RGB(0, 132, 8)}},
        {"16 bits 5-5-5 masks",
         16,
         BI_BITFIELDS,
         {0x7C00, 0x3E0, 0x1F},
         {0xFFFF, 0x4210},
         {RGB(255, 255, 255), RGB(132, 132, 132)}},
        {"16 bits 5-6-5 masks",
         16,
         BI_BITFIELDS,
         {0xF800, 0x7E0, 0x1F},
         {0x7C1F, 0x8410},
         {RGB(123, 130, 255), RGB(132, 130, 132)}},
        {"16 bits 4-4-4 masks",
         16,
         BI_BITFIELDS,
         {0xF00, 0xF0, 0xF},
         {0x0FFF, 0x0842},
         {RGB(255, 255, 255), RGB(136, 68, 34)}},
        {"16 bits 2-bit masks",
         16,
         BI_BITFIELDS,
         {0xC0, 0x30, 0xC},
         {0xFF, 0x84},
         {RGB(240, 240, 240), RGB(160, 0, 80)}},
        {"16 bits, a mask beyond 16 bits",
         16,
         BI_BITFIELDS,
         {0xFF0000, 0xFF00, 0xFF},
         {0xFFFF, 0x4210},
         {RGB(0, 255, 255), RGB(0, 66, 16)}},
        {"16 bits, a mask of two runs",
         16,
         BI_BITFIELDS,
         {0xF0F0, 0x0F00, 0x000F},
         {0xFFFF, 0x4210},
         {RGB(255, 255, 255), RGB(17, 34, 0)}},
        {"32 bits plain", 32, BI_RGB, {0, 0, 0}, {0xAB123456, 0}, {RGB(0x12, 0x34, 0x56), RGB(0, 0, 0)}},
        {"32 bits plain masks",
         32,
         BI_BITFIELDS,
         {0xFF0000, 0xFF00, 0xFF},
         {0xAB123456, 0},
         {RGB(0x12, 0x34, 0x56), RGB(0, 0, 0)}},
        {"32 bits swapped masks",
         32,
         BI_BITFIELDS,
         {0xFF, 0xFF00, 0xFF0000},
         {0xAB123456, 0},
         {RGB(0x56, 0x34, 0x12), RGB(0, 0, 0)}},
        {"32 bits 10-10-10 masks",
         32,
         BI_BITFIELDS,
         {0x3FF00000, 0xFFC00, 0x3FF},
         {0x3FFFFFFF, 0x20080200},
         {RGB(255, 255, 255), RGB(128, 128, 128)}},
        {"32 bits RGBA masks",
         32,
         BI_BITFIELDS,
         {0xFF000000, 0xFF0000, 0xFF00},
         {0x11223344, 0x55667788},
         {RGB(0x11, 0x22, 0x33), RGB(0x55, 0x66, 0x77)}},
        {"32 bits 1-bit masks", 32, BI_BITFIELDS, {4, 2, 1}, {7, 5}, {RGB(192, 192, 192), RGB(192, 0, 192)}},
        {"16 bits, no masks given", 16, BI_BITFIELDS, {0, 0, 0}, {}, {None, None}},
        {"32 bits, no masks given", 32, BI_BITFIELDS, {0, 0, 0}, {}, {None, None}},
        {"16 bits, no red mask", 16, BI_BITFIELDS, {0, 0x7E0, 0x1F}, {}, {None, None}},
        {"32 bits, no red mask", 32, BI_BITFIELDS, {0, 0xFF00, 0xFF}, {}, {None, None}},
        {"24 bits with masks", 24, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}, {}, {None, None}},
        {"8 bits with masks", 8, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}, {}, {None, None}},
        {"8 bits run-length", 8, BI_RLE8, {0, 0, 0}, {}, {None, None}},
        {"4 bits run-length", 4, BI_RLE4, {0, 0, 0}, {}, {None, None}},
        {"2 bits", 2, BI_RGB, {0, 0, 0}, {}, {None, None}},
        {"48 bits", 48, BI_RGB, {0, 0, 0}, {}, {None, None}},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The masks must follow the header with no gap, because that is where CreateDIBSection
        // looks for them after a header of 40 bytes.
        struct {
            BITMAPINFOHEADER header;
            DWORD masks[3];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = 2;
        // One row, so the two stored pixels are the first two in memory; the negative height also
        // covers top-down headers.
        info.header.biHeight = -1;
        info.header.biPlanes = 1;
        info.header.biBitCount = c.bpp;
        info.header.biCompression = c.compression;
        info.header.biClrUsed = 3;
        for (int i = 0; i < 3; ++i) info.masks[i] = c.masks[i];
        void* bits = nullptr;
        HBITMAP bitmap =
            CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        // The first expected colour alone decides whether the header should be refused, so a
        // refused case has to set it to CLR_INVALID.
        if (c.shown[0] == None) {
            EXPECT_EQ(bitmap, nullptr);
            if (bitmap) DeleteObject(bitmap);
            continue;
        }
        ASSERT_NE(bitmap, nullptr);
        ASSERT_NE(bits, nullptr);
        for (int i = 0; i < 2; ++i) {
            // The pixels follow each other at their own width, 2 or 4 bytes, so the pointer type
            // has to match the depth or the second pixel would land in the wrong place.
            if (c.bpp == 16)
                static_cast<uint16_t*>(bits)[i] = uint16_t(c.stored[i]);
            else
                static_cast<uint32_t*>(bits)[i] = c.stored[i];
        }
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ kept = SelectObject(dc, bitmap);
        EXPECT_EQ(GetPixel(dc, 0, 0), c.shown[0]);
        EXPECT_EQ(GetPixel(dc, 1, 0), c.shown[1]);
        // The same pixels are checked a second time through BitBlt into another section, since
        // reading a pixel and copying it must agree on the masks.
        Dib target(2, 1);
        ASSERT_TRUE(target.ready());
        EXPECT_TRUE(BitBlt(target.dc, 0, 0, 2, 1, dc, 0, 0, SRCCOPY));
        EXPECT_EQ(target.at(0, 0), c.shown[0]) << "drawn";
        EXPECT_EQ(target.at(1, 0), c.shown[1]) << "drawn";
        // The earlier bitmap goes back into the context first: a bitmap cannot be deleted while it
        // is selected.
        SelectObject(dc, kept);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

// Drawing into a masked section puts each channel's top bits under its mask.
TEST(DibSection, DrawingIntoAMaskedSectionStoresEachChannelUnderItsMask) {
    // All cases store RGB(0x12, 0x34, 0x56). In 5-6-5 that is 2 << 11 | 13 << 5 | 10 = 0x11AA.
    // Channels of ten bits are shifted up with zeros below, 0x56 becoming 0x158, and are not
    // repeated as in reading. Where masks overlap, the channels' bits are combined: 0x1200 |
    // 0x0340 | 0x0056 = 0x1356.
    struct Case {
        WORD bpp;
        DWORD compression;
        DWORD masks[3];
        DWORD stored;
    } const cases[] = {
        {16, BI_RGB, {0, 0, 0}, 0x08CA},
        {16, BI_BITFIELDS, {0xF800, 0x7E0, 0x1F}, 0x11AA},
        {16, BI_BITFIELDS, {0xFF00, 0x0FF0, 0x00FF}, 0x1356},
        {32, BI_BITFIELDS, {0x3FF00000, 0xFFC00, 0x3FF}, 0x04834158},
        {32, BI_BITFIELDS, {0xFF000000, 0xFF0000, 0xFF00}, 0x12345600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bpp << " bits, masks " << std::hex << c.masks[0]);
        struct {
            BITMAPINFOHEADER header;
            DWORD masks[3];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = 1;
        info.header.biHeight = 1;
        info.header.biPlanes = 1;
        info.header.biBitCount = c.bpp;
        info.header.biCompression = c.compression;
        for (int i = 0; i < 3; ++i) info.masks[i] = c.masks[i];
        void* bits = nullptr;
        HBITMAP bitmap =
            CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(bitmap, nullptr);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ kept = SelectObject(dc, bitmap);
        fillRect(dc, RECT{0, 0, 1, 1}, RGB(0x12, 0x34, 0x56));
        // Reads only as many bytes as the pixel has; at 16 bits the upper half of a DWORD would be
        // padding.
        const DWORD stored = c.bpp == 16 ? *static_cast<uint16_t*>(bits) : *static_cast<uint32_t*>(bits);
        EXPECT_EQ(stored, c.stored) << std::hex << stored;
        SelectObject(dc, kept);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
}

// GetDIBits counts scan lines from the bottom of the requested image, whose rows line up with
// the bitmap's from the top.
struct LinesCase {
    // The size gives the height of the requested image, which may differ from the bitmap's 4 rows;
    // a negative sign delivers the rows top-down.
    int requestHeight;
    UINT start, lines;
    // The expected return value, which counts only lines the bitmap really has, not the black
    // ones.
    int copied;
    std::vector<int> rows;  // bitmap row shown in each buffer row, -1 for black
};

class GetDIBitsLines : public testing::TestWithParam<LinesCase> {};

TEST_P(GetDIBitsLines, CopiesTheScanLinesAsked) {
    const LinesCase& c = GetParam();
    Dib dib(2, 4);
    ASSERT_TRUE(dib.ready());
    // Each row gets its own red, 16, 32, 48 and 64 from the top, so a pixel tells which row it
    // came from.
    for (int y = 0; y < 4; ++y) fillRect(dib.dc, RECT{0, y, 2, y + 1}, RGB((y + 1) * 16, 0, 0));
    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    request.bmiHeader.biWidth = 2;
    request.bmiHeader.biHeight = c.requestHeight;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    // Room for 8 rows of 2 pixels, more than any case fills. The pattern marks what has not been
    // written.
    std::vector<uint32_t> out(16, 0xEEEEEEEE);
    EXPECT_EQ(GetDIBits(dib.dc, dib.bitmap, c.start, c.lines, out.data(), &request, DIB_RGB_COLORS), c.copied);
    for (size_t i = 0; i < c.rows.size(); ++i) {
        // Red is the third byte of a 32-bit pixel: bitmap row 2 has red 48 and is expected as
        // 0x300000. The comparison leaves out the top byte, which carries no colour.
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
    // A null buffer and a bit count of 0 ask for the bitmap's own format instead of its pixels.
    EXPECT_NE(GetDIBits(dib.dc, dib.bitmap, 0, 0, nullptr, &query, DIB_RGB_COLORS), 0);
    EXPECT_EQ(query.bmiHeader.biWidth, 5);
    // The height comes back positive although the section is top-down, so the direction cannot be
    // learned from this query.
    EXPECT_EQ(query.bmiHeader.biHeight, 3);
    EXPECT_EQ(query.bmiHeader.biPlanes, 1);
    EXPECT_EQ(query.bmiHeader.biBitCount, 24);
    // Five pixels of 3 bytes are 15, padded to 16, times 3 rows.
    EXPECT_EQ(query.bmiHeader.biSizeImage, 48u);

    HDC screen = GetDC(nullptr);
    HBITMAP compatible = CreateCompatibleBitmap(screen, 7, 2);
    ASSERT_NE(compatible, nullptr);
    // Cleared so that no value from the first query can pass for an answer to the second; the bit
    // count in particular must be 0 again.
    query = BITMAPINFO{};
    query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_NE(GetDIBits(dib.dc, compatible, 0, 0, nullptr, &query, DIB_RGB_COLORS), 0);
    EXPECT_EQ(query.bmiHeader.biWidth, 7);
    EXPECT_EQ(query.bmiHeader.biHeight, 2);
    EXPECT_EQ(query.bmiHeader.biBitCount, 32);

    // With a bit count set, the call works out the image size for the requested format instead of
    // describing the bitmap. Width 7 and height 2 are still there from the query before.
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
    // Without a buffer the call returns the size one would need.
    EXPECT_EQ(GetObjectA(bitmap, 0, nullptr), int(sizeof(BITMAP)));

    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ kept = SelectObject(dc, bitmap);
    fillRect(dc, RECT{1, 1, 3, 2}, RGB(10, 200, 30));
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(10, 200, 30));
    // The filled RECT ends before column 3, so this pixel still has the black the bitmap started
    // with.
    EXPECT_EQ(GetPixel(dc, 3, 1), Black);
    // Column 4 lies just outside a width of 4, and CLR_INVALID is distinct from every real colour.
    EXPECT_EQ(GetPixel(dc, 4, 1), CLR_INVALID);
    // Undone in reverse order: deselect the bitmap, delete its context, then the bitmap, and give
    // the screen's context back with ReleaseDC, since it came from GetDC.
    SelectObject(dc, kept);
    DeleteDC(dc);
    DeleteObject(bitmap);
    ReleaseDC(nullptr, screen);
}

}  // namespace
