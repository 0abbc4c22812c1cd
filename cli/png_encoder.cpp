// The PNG writer of render and export. Encoding a map's picture is most of a render, so the two
// costly steps are chosen by measurement (docs/performance.md): each row gets the cheaper of the
// Sub and Up filters, which on the tool's pictures compresses as well as trying all five and
// costs a fraction, and libdeflate compresses the rows at a level that keeps a render well
// below ImageMagick's time with no larger a file than its zlib gives the same pixels.
#include "cli/png_encoder.h"

#include <libdeflate.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int CompressionLevel = 7;
constexpr uint8_t FilterSub = 1;
constexpr uint8_t FilterUp = 2;
// A chunk holds at most 2^31 - 1 bytes; the compressed pixels go into one.
constexpr size_t MaxChunkData = 0x7FFFFFFF;
constexpr uint8_t Signature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

uint32_t Magnitude(uint8_t residual) { return static_cast<uint32_t>(std::abs(static_cast<int8_t>(residual))); }

// Writes a row's filter type and its residuals to `out`: each byte less the same byte of the
// pixel on its left (Sub) or of the row above (Up), whichever gives the smaller sum of residuals
// read as signed bytes, the usual estimate of which compresses better. `above` is zeros for the
// first row, as a reader takes it.
void FilterRow(const uint8_t* row, const uint8_t* above, size_t bytes, size_t pixelBytes, uint8_t* out) {
    uint64_t sub = 0, up = 0;
    for (size_t i = 0; i < pixelBytes; ++i) {  // no pixel on the left: Sub keeps the byte
        sub += Magnitude(row[i]);
        up += Magnitude(static_cast<uint8_t>(row[i] - above[i]));
    }
    for (size_t i = pixelBytes; i < bytes; ++i) {
        sub += Magnitude(static_cast<uint8_t>(row[i] - row[i - pixelBytes]));
        up += Magnitude(static_cast<uint8_t>(row[i] - above[i]));
    }
    uint8_t* residuals = out + 1;
    if (sub < up) {
        out[0] = FilterSub;
        std::memcpy(residuals, row, pixelBytes);
        for (size_t i = pixelBytes; i < bytes; ++i) residuals[i] = static_cast<uint8_t>(row[i] - row[i - pixelBytes]);
    } else {
        out[0] = FilterUp;
        for (size_t i = 0; i < bytes; ++i) residuals[i] = static_cast<uint8_t>(row[i] - above[i]);
    }
}

void PutBig32(std::vector<uint8_t>& png, uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                              static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
    png.insert(png.end(), bytes, bytes + 4);
}

// Length, type, data and the CRC-32 of type and data.
void PutChunk(std::vector<uint8_t>& png, const char (&type)[5], const uint8_t* data, size_t size) {
    PutBig32(png, static_cast<uint32_t>(size));
    const size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    if (size) png.insert(png.end(), data, data + size);
    PutBig32(png, libdeflate_crc32(0, png.data() + typeAt, size + 4));
}

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// Filters the rows `rowAt` gives and writes the picture. rowAt(y) returns row y's bytes, which
// must stay readable until row y + 1 is filtered; rows are asked for in order. The filtered rows
// go to `work` when it is given (it must hold them, and may be the pixels themselves where the
// filtered rows never overtake the rows still to be read), or else to memory of their own.
template <class RowAt>
bool Encode(int32_t width, int32_t height, int32_t channels, RowAt rowAt, uint8_t* work, std::vector<uint8_t>& png) {
    png.clear();
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || width > INT_MAX / channels) return false;
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    const size_t rows = static_cast<size_t>(height);
    if (rowBytes + 1 > SIZE_MAX / rows) return false;
    const size_t filteredSize = (rowBytes + 1) * rows;
    try {
        std::unique_ptr<uint8_t[]> own;
        uint8_t* filtered = work;
        if (!filtered) {
            own.reset(new uint8_t[filteredSize]);
            filtered = own.get();
        }
        const std::vector<uint8_t> zeros(rowBytes, 0);
        const uint8_t* above = zeros.data();
        for (size_t y = 0; y < rows; ++y) {
            const uint8_t* row = rowAt(y);
            FilterRow(row, above, rowBytes, static_cast<size_t>(channels), filtered + (rowBytes + 1) * y);
            above = row;
        }

        const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
            libdeflate_alloc_compressor(CompressionLevel));
        if (!compressor) return false;
        const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredSize);
        const std::unique_ptr<uint8_t[]> zlib(new uint8_t[bound]);
        const size_t zlibSize = libdeflate_zlib_compress(compressor.get(), filtered, filteredSize, zlib.get(), bound);
        if (zlibSize == 0 || zlibSize > MaxChunkData) return false;

        png.reserve(sizeof Signature + 25 + 12 + zlibSize + 12);
        png.insert(png.end(), Signature, Signature + sizeof Signature);
        // Size, 8 bits a sample, truecolour with or without alpha, the only compression and
        // filter methods, no interlacing.
        std::vector<uint8_t> header;
        PutBig32(header, static_cast<uint32_t>(width));
        PutBig32(header, static_cast<uint32_t>(height));
        header.insert(header.end(), {8, static_cast<uint8_t>(channels == 4 ? 6 : 2), 0, 0, 0});
        PutChunk(png, "IHDR", header.data(), header.size());
        PutChunk(png, "IDAT", zlib.get(), zlibSize);
        PutChunk(png, "IEND", nullptr, 0);
        return true;
    } catch (const std::bad_alloc&) {
        png.clear();
        png.shrink_to_fit();
        return false;
    }
}

}  // namespace

bool EncodePng(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels, std::vector<uint8_t>& png) {
    if (!pixels || width <= 0 || channels <= 0) {
        png.clear();
        return false;
    }
    const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
    return Encode(
        width, height, channels, [&](size_t y) { return pixels + rowBytes * y; }, nullptr, png);
}

bool EncodePngXrgbInPlace(uint32_t* pixels, int32_t width, int32_t height, std::vector<uint8_t>& png) {
    if (!pixels || width <= 0 || width > INT_MAX / 4) {
        png.clear();
        return false;
    }
    const size_t columns = static_cast<size_t>(width);
    // Each row is copied out as RGB before its filtered bytes are written. Those take 3 bytes a
    // pixel and 1 for the filter type where the pixels took 4, so they never reach a row that is
    // still to be read; the row above is read from the copy.
    std::vector<uint8_t> rgbRows;
    try {
        rgbRows.resize(columns * 3 * 2);
    } catch (const std::bad_alloc&) {
        png.clear();
        return false;
    }
    const auto rowAt = [&](size_t y) {
        const uint32_t* from = pixels + columns * y;
        uint8_t* to = rgbRows.data() + columns * 3 * (y & 1);
        for (size_t x = 0; x < columns; ++x) {
            to[x * 3] = static_cast<uint8_t>(from[x] >> 16);
            to[x * 3 + 1] = static_cast<uint8_t>(from[x] >> 8);
            to[x * 3 + 2] = static_cast<uint8_t>(from[x]);
        }
        return static_cast<const uint8_t*>(to);
    };
    return Encode(width, height, 3, rowAt, reinterpret_cast<uint8_t*>(pixels), png);
}
