// The forms of .bmp file a map picture may come in, loaded by Bitmap and drawn: every bit count,
// the longer info headers, top-down rows, palettes shorter than their bit count allows, colour
// masks. Each pixel drawn is the one the file holds, in both builds; the forms Win32 refuses for
// the headers the loader hands it stay refused.
#include "graphics/bitmap.h"
#include "tests/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

using namespace gfxtest;

namespace {

constexpr int Width = 7;  // odd, so that every bit count pads its rows
constexpr int Height = 2;
constexpr COLORREF Background = RGB(0, 90, 90);
constexpr COLORREF Black = RGB(0, 0, 0);

// One pixel value as the file stores it (a palette index, or the bits of a 16, 24 or 32-bit
// pixel) and the colour it stands for.
struct Sample {
    uint32_t stored;
    COLORREF colour;
};

struct Form {
    const char* name;
    uint16_t bitCount;
    uint32_t headerSize = 40;
    bool topDown = false;
    uint32_t compression = BI_RGB;
    std::vector<COLORREF> palette;  // written after the header, as many as colours used
    std::vector<Sample> samples;    // pixel (x, y) holds sample (x + y) modulo their count
};

// The file's pixel rows, each padded to 4 bytes, the bottom row first unless top-down.
Bytes StoredRows(const Form& form) {
    Bytes out;
    for (int i = 0; i < Height; ++i) {
        const int y = form.topDown ? i : Height - 1 - i;
        Bytes row((Width * form.bitCount + 31) / 32 * 4, 0);
        for (int x = 0; x < Width; ++x) {
            const uint32_t v = form.samples[(x + y) % form.samples.size()].stored;
            const int bit = x * form.bitCount;
            if (form.bitCount < 8)
                row[bit / 8] |= uint8_t(v << (8 - form.bitCount - bit % 8));
            else
                for (int b = 0; b < form.bitCount / 8; ++b) row[bit / 8 + b] = uint8_t(v >> (8 * b));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes FileOf(const Form& form) {
    BmpFields fields;
    fields.width = Width;
    fields.height = form.topDown ? -Height : Height;
    fields.bitCount = form.bitCount;
    fields.headerSize = form.headerSize;
    fields.compression = form.compression;
    fields.coloursUsed = uint32_t(form.palette.size());
    fields.palette = form.palette;
    fields.pixels = StoredRows(form);
    return bmpFile(fields);
}

// Indexes 0 to n - 1 of a palette.
std::vector<Sample> Indexed(const std::vector<COLORREF>& palette) {
    std::vector<Sample> samples;
    for (size_t i = 0; i < palette.size(); ++i) samples.push_back({uint32_t(i), palette[i]});
    return samples;
}

// A colour mask as the loader reads it: a palette entry's four bytes.
COLORREF Mask(uint32_t mask) { return RGB(mask >> 16 & 0xFF, mask >> 8 & 0xFF, mask & 0xFF); }

const std::vector<COLORREF> Five = {RGB(200, 30, 40), RGB(20, 180, 60), RGB(10, 40, 220), RGB(250, 250, 250),
                                    RGB(255, 0, 255)};
// 16 bits, 5 a channel, the top bit unused: each channel's five bits repeated into eight.
const std::vector<Sample> FiveFiveFive = {
    {0x0000, RGB(0, 0, 0)},   {0x7FFF, RGB(255, 255, 255)}, {0x7C00, RGB(255, 0, 0)}, {0x03E0, RGB(0, 255, 0)},
    {0x001F, RGB(0, 0, 255)}, {0x4210, RGB(132, 132, 132)}, {0x8421, RGB(8, 8, 8)},   {0x2D6B, RGB(90, 90, 90)}};
const std::vector<Sample> TwentyFour = {{0x000000, RGB(0, 0, 0)},
                                        {0xFFFFFF, RGB(255, 255, 255)},
                                        {0xC81E28, RGB(200, 30, 40)},
                                        {0x14B43C, RGB(20, 180, 60)},
                                        {0x0A28DC, RGB(10, 40, 220)}};
// 32 bits: the top byte plays no part.
const std::vector<Sample> ThirtyTwo = {{0xFF000000, RGB(0, 0, 0)},
                                       {0x00FFFFFF, RGB(255, 255, 255)},
                                       {0x80C81E28, RGB(200, 30, 40)},
                                       {0x0114B43C, RGB(20, 180, 60)},
                                       {0xFE0A28DC, RGB(10, 40, 220)}};

std::vector<Form> TakenForms() {
    std::vector<Form> forms = {
        {"1 bit", 1, 40, false, BI_RGB, {RGB(0, 0, 0), RGB(250, 250, 250)}, {}},
        {"1 bit, one colour", 1, 40, false, BI_RGB, {RGB(20, 180, 60)}, {}},
        {"4 bits, 16 colours, top-down", 4, 40, true, BI_RGB, {}, {}},
        {"4 bits, 5 of 16 colours", 4, 40, false, BI_RGB, Five, {}},
        {"8 bits, 5 of 256 colours", 8, 40, false, BI_RGB, Five, {}},
        {"8 bits, 5 colours, top-down, 124-byte header", 8, 124, true, BI_RGB, Five, {}},
        {"8 bits, 5 colours, 108-byte header", 8, 108, false, BI_RGB, Five, {}},
        {"16 bits 5-5-5", 16, 40, false, BI_RGB, {}, FiveFiveFive},
        {"16 bits 5-5-5, top-down", 16, 40, true, BI_RGB, {}, FiveFiveFive},
        {"16 bits 5-5-5, 108-byte header", 16, 108, false, BI_RGB, {}, FiveFiveFive},
        {"16 bits 5-5-5, 124-byte header, top-down", 16, 124, true, BI_RGB, {}, FiveFiveFive},
        {"16 bits 5-6-5, masks counted as colours",
         16,
         40,
         false,
         BI_BITFIELDS,
         {Mask(0xF800), Mask(0x07E0), Mask(0x001F)},
         {{0xF800, RGB(255, 0, 0)}, {0x07E0, RGB(0, 255, 0)}, {0x001F, RGB(0, 0, 255)}, {0x8410, RGB(132, 130, 132)}}},
        {"24 bits", 24, 40, false, BI_RGB, {}, TwentyFour},
        {"24 bits, top-down", 24, 40, true, BI_RGB, {}, TwentyFour},
        {"24 bits, 108-byte header", 24, 108, false, BI_RGB, {}, TwentyFour},
        {"24 bits, 124-byte header", 24, 124, false, BI_RGB, {}, TwentyFour},
        {"32 bits", 32, 40, false, BI_RGB, {}, ThirtyTwo},
        {"32 bits, top-down, 124-byte header", 32, 124, true, BI_RGB, {}, ThirtyTwo},
        {"32 bits, 108-byte header", 32, 108, false, BI_RGB, {}, ThirtyTwo},
        {"32 bits, blue and red masks swapped, counted as colours",
         32,
         40,
         false,
         BI_BITFIELDS,
         {Mask(0x0000FF), Mask(0x00FF00), Mask(0xFF0000)},
         {{0x00C81E28, RGB(40, 30, 200)}, {0x0014B43C, RGB(60, 180, 20)}, {0x00FFFFFF, RGB(255, 255, 255)}}},
    };
    for (Form& form : forms) {
        if (form.bitCount > 8) continue;
        if (form.palette.empty())
            for (int i = 0; i < 16; ++i) form.palette.push_back(RGB(i * 16, 255 - i * 8, i * 5));
        form.samples = Indexed(form.palette);
        // An index past a short palette shows black.
        if (form.palette.size() < (1u << form.bitCount))
            form.samples.push_back({uint32_t((1u << form.bitCount) - 1), Black});
    }
    return forms;
}

class BitmapFormsTest : public ::testing::Test {
protected:
    Surface surface{Width + 2, Height + 2, Background};
    TempDir dir;
};

TEST_F(BitmapFormsTest, EachFormIsDrawnAsTheFileHoldsIt) {
    for (const Form& form : TakenForms()) {
        SCOPED_TRACE(form.name);
        surface.fill(Background);
        Bitmap bitmap;
        const bool loaded = bitmap.loadFromFile(surface.dc, dir.write("form.bmp", FileOf(form)).c_str());
        EXPECT_TRUE(loaded);
        if (!loaded) continue;
        EXPECT_EQ(bitmap.pixelWidth(), Width);
        EXPECT_EQ(bitmap.pixelHeight(), form.topDown ? -Height : Height);
        bitmap.draw(surface.dc, 1, 1, FALSE, RGB(255, 0, 255));
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                EXPECT_EQ(surface.at(1 + x, 1 + y), form.samples[(x + y) % form.samples.size()].colour)
                    << "pixel " << x << ", " << y;
        EXPECT_EQ(surface.at(0, 0), Background);
        EXPECT_EQ(surface.at(Width + 1, Height + 1), Background);
    }
}

// What Win32 makes no DIB section of, for the headers the loader hands it: run-length pixels,
// colour masks the loader does not read (they follow a 40-byte header, or lie inside a longer
// one, with no colours counted), the 12-byte header of the older format.
TEST_F(BitmapFormsTest, FormsWin32RefusesStayRefused) {
    const auto file = [](uint16_t bitCount, uint32_t headerSize, uint32_t compression, std::vector<COLORREF> after) {
        BmpFields fields;
        fields.width = Width;
        fields.height = Height;
        fields.bitCount = bitCount;
        fields.headerSize = headerSize;
        fields.compression = compression;
        fields.palette = std::move(after);  // written, but not counted as colours used
        fields.pixels.assign(size_t((Width * bitCount + 31) / 32 * 4 * Height), 0x11);
        return bmpFile(fields);
    };
    struct Refused {
        const char* name;
        Bytes bytes;
    } const cases[] = {
        {"8 bits run-length", file(8, 40, BI_RLE8, std::vector<COLORREF>(256, RGB(1, 2, 3)))},
        {"4 bits run-length", file(4, 40, BI_RLE4, std::vector<COLORREF>(16, RGB(1, 2, 3)))},
        {"16 bits, masks after a 40-byte header", file(16, 40, BI_BITFIELDS, {Mask(0xF800), Mask(0x7E0), Mask(0x1F)})},
        {"32 bits, masks after a 40-byte header",
         file(32, 40, BI_BITFIELDS, {Mask(0xFF0000), Mask(0xFF00), Mask(0xFF)})},
        {"32 bits, masks inside a 124-byte header", file(32, 124, BI_BITFIELDS, {})},
        {"12-byte header", file(24, 12, BI_RGB, {})},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap;
        EXPECT_FALSE(bitmap.loadFromFile(surface.dc, dir.write("refused.bmp", c.bytes).c_str()));
        EXPECT_EQ(bitmap.bitmapHandle(), nullptr);
    }
}

}  // namespace
