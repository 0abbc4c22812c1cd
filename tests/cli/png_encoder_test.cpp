// The PNG writer: pictures of every shape come back pixel for pixel through the decoder, with
// well-formed chunks, rows filtered by their content; 32-bit canvas pixels likewise; sizes it must
// refuse. That other readers (ImageMagick, Pillow) read the same pixels is png_readers_test.py.
#include "cli/png_encoder.h"
#include "cli/png_image.h"

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

uint32_t Big32(const uint8_t* at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | at[3];
}

// The chunks after the signature, each checked against its CRC; fails the test where the file
// is not laid out as chunks up to its end.
std::vector<Chunk> Chunks(const std::vector<uint8_t>& png) {
    static const uint8_t signature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    std::vector<Chunk> chunks;
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) {
        ADD_FAILURE() << "no PNG signature";
        return chunks;
    }
    size_t at = 8;
    while (at < png.size()) {
        if (png.size() - at < 12 || Big32(&png[at]) > png.size() - at - 12) {
            ADD_FAILURE() << "a chunk runs past the end at " << at;
            return chunks;
        }
        const uint32_t length = Big32(&png[at]);
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                    std::vector<uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
        EXPECT_EQ(Big32(&png[at + 8 + length]), libdeflate_crc32(0, &png[at + 4], length + 4))
            << "CRC of " << chunk.type;
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    return chunks;
}

// The filter type of each row, from the inflated image data.
std::vector<uint8_t> RowFilters(const std::vector<Chunk>& chunks, size_t rowBytes, size_t rows) {
    std::vector<uint8_t> compressed;
    for (const Chunk& chunk : chunks)
        if (chunk.type == "IDAT") compressed.insert(compressed.end(), chunk.data.begin(), chunk.data.end());
    std::vector<uint8_t> raw((rowBytes + 1) * rows);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    const libdeflate_result result =
        libdeflate_zlib_decompress(inflater, compressed.data(), compressed.size(), raw.data(), raw.size(), nullptr);
    libdeflate_free_decompressor(inflater);
    EXPECT_EQ(result, LIBDEFLATE_SUCCESS) << "the image data is not one zlib stream of exactly the rows";
    std::vector<uint8_t> filters;
    for (size_t y = 0; y < rows; ++y) filters.push_back(raw[(rowBytes + 1) * y]);
    return filters;
}

// Pictures that make each filter win somewhere: rows of noise (Sub loses to nothing but Up when
// the row repeats the one above), horizontal ramps (Sub), vertical stripes and repeated rows
// (Up), and a first row whose left neighbours differ wildly.
uint8_t Sample(int32_t kind, int32_t x, int32_t y, int32_t channel) {
    uint32_t noise = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                     static_cast<uint32_t>(channel) * 83492791u;
    noise = (noise ^ (noise >> 13)) * 0x5bd1e995u;
    switch (kind) {
    case 0:
        return static_cast<uint8_t>(noise >> 7);
    case 1:
        return static_cast<uint8_t>(y < 7 ? x * 3 + channel * 40 : (noise >> 9) % 5 + y);
    default:
        return static_cast<uint8_t>(y % 16 < 8 ? x * 5 + channel : ((x * 7919) >> 3) + (y / 16) * 3);
    }
}

struct Shape {
    int32_t width, height, channels, kind;
};

std::vector<uint8_t> Pixels(const Shape& s) {
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < s.height; ++y)
        for (int32_t x = 0; x < s.width; ++x)
            for (int32_t c = 0; c < s.channels; ++c) pixels.push_back(Sample(s.kind, x, y, c));
    return pixels;
}

// The decoder's RGBA of a PNG; empty when it refuses it.
std::vector<uint8_t> Decoded(const std::vector<uint8_t>& png, int32_t width, int32_t height) {
    PngImage image;
    std::string problem;
    if (DecodePng(png.data(), png.size(), 4000, 4000, image, problem) != PngDecodeResult::Ok) {
        ADD_FAILURE() << problem;
        return {};
    }
    EXPECT_EQ(image.width, width);
    EXPECT_EQ(image.height, height);
    return image.rgba;
}

std::vector<uint8_t> AsRgba(const std::vector<uint8_t>& pixels, int32_t channels) {
    if (channels == 4) return pixels;
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i < pixels.size(); i += 3)
        rgba.insert(rgba.end(), {pixels[i], pixels[i + 1], pixels[i + 2], 255});
    return rgba;
}

const Shape Shapes[] = {
    {1, 1, 3, 0},   {1, 9, 3, 2},   {9, 1, 4, 0},    {2, 3, 3, 1},    {5, 7, 4, 1},
    {33, 17, 3, 2}, {64, 64, 3, 1}, {961, 21, 3, 0}, {960, 40, 4, 2}, {96, 80, 3, 2},
};

TEST(PngEncoderTest, EveryShapeComesBackPixelForPixel) {
    for (const Shape& s : Shapes) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height << ", " << s.channels << " channels, kind "
                                        << s.kind);
        const std::vector<uint8_t> pixels = Pixels(s);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(pixels.data(), s.width, s.height, s.channels, png));
        const std::vector<Chunk> chunks = Chunks(png);
        ASSERT_GE(chunks.size(), 3u);
        EXPECT_EQ(chunks.front().type, "IHDR");
        EXPECT_EQ(chunks.back().type, "IEND");
        EXPECT_TRUE(chunks.back().data.empty());
        const std::vector<uint8_t> header = chunks.front().data;
        ASSERT_EQ(header.size(), 13u);
        EXPECT_EQ(Big32(&header[0]), static_cast<uint32_t>(s.width));
        EXPECT_EQ(Big32(&header[4]), static_cast<uint32_t>(s.height));
        EXPECT_EQ(std::vector<uint8_t>(header.begin() + 8, header.end()),
                  (std::vector<uint8_t>{8, static_cast<uint8_t>(s.channels == 4 ? 6 : 2), 0, 0, 0}));
        EXPECT_EQ(Decoded(png, s.width, s.height), AsRgba(pixels, s.channels));
    }
}

// Each row gets the filter that suits it (a writer with one filter for all compresses the
// canvas's pictures far worse): these pictures have rows that want different ones.
TEST(PngEncoderTest, RowsAreFilteredByTheirContent) {
    for (const Shape& s : {Shape{960, 40, 4, 2}, Shape{96, 80, 3, 2}, Shape{64, 64, 3, 1}}) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height << ", kind " << s.kind);
        const std::vector<uint8_t> pixels = Pixels(s);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePng(pixels.data(), s.width, s.height, s.channels, png));
        const std::vector<uint8_t> filters =
            RowFilters(Chunks(png), static_cast<size_t>(s.width) * s.channels, static_cast<size_t>(s.height));
        const std::set<uint8_t> used(filters.begin(), filters.end());
        EXPECT_GE(used.size(), 2u);
        EXPECT_LE(*used.rbegin(), 4) << "filter types are 0 to 4";
    }
}

// A canvas's 0x00RRGGBB pixels, whatever their unused top byte holds, come out as RGB.
TEST(PngEncoderTest, CanvasPixelsComeBackAsRgb) {
    for (const Shape& s : Shapes) {
        SCOPED_TRACE(testing::Message() << s.width << " x " << s.height << ", kind " << s.kind);
        const Shape rgbShape{s.width, s.height, 3, s.kind};
        const std::vector<uint8_t> rgb = Pixels(rgbShape);
        std::vector<uint32_t> canvas;
        for (size_t i = 0; i < rgb.size(); i += 3)
            canvas.push_back(uint32_t{static_cast<uint8_t>(i * 7)} << 24 | uint32_t{rgb[i]} << 16 |
                             uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
        std::vector<uint8_t> png;
        ASSERT_TRUE(EncodePngXrgbInPlace(canvas.data(), s.width, s.height, png));
        std::vector<uint8_t> expected;
        ASSERT_TRUE(EncodePng(rgb.data(), s.width, s.height, 3, expected));
        EXPECT_EQ(png, expected);
        EXPECT_EQ(Decoded(png, s.width, s.height), AsRgba(rgb, 3));
    }
}

TEST(PngEncoderTest, RefusesSizesAndLayoutsItCannotWrite) {
    const std::vector<uint8_t> pixels(64, 7);
    struct Case {
        const uint8_t* pixels;
        int32_t width, height, channels;
    } const cases[] = {
        {nullptr, 2, 2, 3},        {pixels.data(), 0, 2, 3},  {pixels.data(), 2, 0, 3},
        {pixels.data(), -2, 2, 3}, {pixels.data(), 2, -2, 3}, {pixels.data(), 2, 2, 1},
        {pixels.data(), 2, 2, 2},  {pixels.data(), 2, 2, 5},  {pixels.data(), INT_MAX / 3 + 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.channels << " channels"
                                        << (c.pixels ? "" : ", no pixels"));
        std::vector<uint8_t> png = {1, 2, 3};
        EXPECT_FALSE(EncodePng(c.pixels, c.width, c.height, c.channels, png));
        EXPECT_TRUE(png.empty());
    }
    std::vector<uint32_t> canvas(16, 0);
    for (const auto& [width, height] : {std::pair{0, 4}, std::pair{4, 0}, std::pair{-1, 4}, std::pair{INT_MAX, 1}}) {
        std::vector<uint8_t> png = {1};
        EXPECT_FALSE(EncodePngXrgbInPlace(canvas.data(), width, height, png)) << width << " x " << height;
        EXPECT_TRUE(png.empty());
    }
    std::vector<uint8_t> png = {1};
    EXPECT_FALSE(EncodePngXrgbInPlace(nullptr, 4, 4, png));
    EXPECT_TRUE(png.empty());
}

}  // namespace
