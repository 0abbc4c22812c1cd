// .bmp files built byte by byte for the tests: a file header, an info header of any size, a
// palette and the pixel bytes exactly as stored. Fields left unset are filled in from the others;
// set them to build the hostile files the loaders must refuse.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace support {

using Bytes = std::vector<uint8_t>;

inline void put16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A .bmp file; unset fields are filled in from the others.
struct BmpFields {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 24;
    uint32_t headerSize = 40;
    uint32_t compression = BI_RGB;
    uint32_t coloursUsed = 0;
    std::vector<COLORREF> palette;  // written as blue, green, red, 0
    Bytes pixels;                   // the pixel bytes exactly as stored
    std::optional<uint32_t> imageSize;
    std::optional<uint32_t> pixelOffset;
};

// The info header and the palette: what a bitmap resource holds.
inline Bytes infoHeader(const BmpFields& fields) {
    Bytes out;
    put32(out, fields.headerSize);
    put32(out, uint32_t(fields.width));
    put32(out, uint32_t(fields.height));
    put16(out, 1);
    put16(out, fields.bitCount);
    put32(out, fields.compression);
    put32(out, fields.imageSize.value_or(uint32_t(fields.pixels.size())));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, fields.coloursUsed);
    put32(out, 0);
    // The rest of a longer header: filled with a pattern the loader must skip.
    for (uint32_t i = 40; i < fields.headerSize; ++i) out.push_back(uint8_t(0xA5));
    for (COLORREF c : fields.palette) {
        out.push_back(GetBValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetRValue(c));
        out.push_back(0);
    }
    return out;
}

// The whole file: the pixels follow the palette, or start at `pixelOffset` (a gap is zeros).
inline Bytes bmpFile(const BmpFields& fields) {
    Bytes info = infoHeader(fields);
    uint32_t offset = fields.pixelOffset.value_or(uint32_t(14 + info.size()));
    Bytes out;
    put16(out, 0x4D42);
    put32(out, uint32_t(14 + info.size() + fields.pixels.size()));
    put32(out, 0);
    put32(out, offset);
    out.insert(out.end(), info.begin(), info.end());
    if (out.size() < offset) out.resize(offset, 0);
    out.insert(out.end(), fields.pixels.begin(), fields.pixels.end());
    return out;
}

// 24-bit pixel bytes from rows of colours, listed as stored (bottom row first for a bottom-up image).
inline Bytes rows24(const std::vector<std::vector<COLORREF>>& storedRows) {
    Bytes out;
    for (const auto& row : storedRows) {
        size_t start = out.size();
        for (COLORREF c : row) {
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        while ((out.size() - start) % 4) out.push_back(0);
    }
    return out;
}

}  // namespace support
