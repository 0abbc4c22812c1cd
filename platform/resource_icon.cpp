// Decodes an image of an .ico file (the bytes an RT_GROUP_ICON resource holds in the stand-in)
// into 0xAARRGGBB pixels, for the backend's window icon. BMP images only: 1, 4, 8, 24 and 32 bits
// per pixel, bottom-up, with the 1-bit AND mask that marks transparent pixels.
#include "standin_internal.h"

#include <cstdlib>

namespace standin {
namespace {

// Picks one image from an icon directory and unpacks it into top-down pixels. decodeIcon checks
// the directory, chooses the entry that best suits the wanted width, and hands that entry's bytes
// to decodeImage, which checks the bitmap header and sizes before it reads colours and then
// transparency. Multi-byte fields are put together from single bytes, low byte first, so neither
// alignment nor the host's byte order matters.
uint32_t read16(const unsigned char* p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }

uint32_t read32(const unsigned char* p) { return read16(p) | read16(p + 2) << 16; }

struct Entry {
    int width;
    int bits;
    size_t offset;
    size_t length;
};

bool decodeImage(const unsigned char* image, size_t length, IconImage* out) {
    if (length < 40) {
        return false;
    }
    uint32_t headerSize = read32(image);
    auto width = static_cast<int32_t>(read32(image + 4));
    auto doubledHeight = static_cast<int32_t>(read32(image + 8));
    uint32_t bits = read16(image + 14);
    uint32_t compression = read32(image + 16);
    uint32_t coloursUsed = read32(image + 32);
    if (headerSize < 40 || headerSize > length || width <= 0 || width > 1024 || doubledHeight <= 0 ||
        doubledHeight > 2048 || compression != BI_RGB ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)) {
        return false;
    }
    // The stored height counts the colour rows and the mask rows together: 64 means a picture 32
    // rows high.
    int height = doubledHeight / 2;
    size_t colours = bits <= 8 ? (coloursUsed != 0 ? coloursUsed : 1u << bits) : 0;
    if (colours > 256) {
        return false;
    }
    // Rows are padded to whole 32-bit words: 17 pixels of 4 bits are 68 bits, so 12 bytes, and
    // their mask row takes 4.
    size_t xorStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
    size_t andStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
    size_t paletteAt = headerSize;
    size_t xorAt = paletteAt + colours * 4;
    size_t andAt = xorAt + xorStride * height;
    // Only a 32-bit image may lack the mask, as it can carry its own alpha.
    bool hasMask = andAt + andStride * height <= length;
    if (xorAt + xorStride * height > length || (bits != 32 && !hasMask)) {
        return false;
    }

    // Nothing is written to the result before this point, so a refused image leaves it as it was.
    out->width = width;
    out->height = height;
    out->argb.assign(static_cast<size_t>(width) * height, 0);
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = image + xorAt + xorStride * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint32_t pixel = 0;
            if (bits <= 8) {
                size_t bitPos = static_cast<size_t>(x) * bits;
                // The leftmost pixel sits in the highest bits: with 4 bits, x = 2 reads byte 1
                // shifted by 4, and x = 3 the same byte shifted by 0.
                uint32_t index = (row[bitPos / 8] >> (8 - bits - bitPos % 8)) & ((1u << bits) - 1);
                // An index past the palette stays 0, which the mask pass turns into opaque black
                // unless the mask hides it.
                if (index < colours) {
                    const unsigned char* c = image + paletteAt + index * 4;
                    pixel = 0xFF000000u | c[2] << 16 | c[1] << 8 | c[0];
                }
            } else if (bits == 24) {
                const unsigned char* c = row + x * 3;
                pixel = 0xFF000000u | c[2] << 16 | c[1] << 8 | c[0];
            } else {
                const unsigned char* c = row + x * 4;
                pixel = static_cast<uint32_t>(c[3]) << 24 | c[2] << 16 | c[1] << 8 | c[0];
                anyAlpha = anyAlpha || c[3] != 0;
            }
            out->argb[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
    // A 32-bit image without any alpha, and every smaller one, takes its transparency from the mask.
    if (bits == 32 && anyAlpha) {
        return true;
    }
    for (int y = 0; y < height; ++y) {
        // Without a mask, every pixel becomes opaque.
        const unsigned char* row = hasMask ? image + andAt + andStride * (height - 1 - y) : nullptr;
        for (int x = 0; x < width; ++x) {
            uint32_t& pixel = out->argb[static_cast<size_t>(y) * width + x];
            bool transparent = row != nullptr && (row[x / 8] >> (7 - x % 8)) & 1;
            pixel = transparent ? 0 : (pixel | 0xFF000000u);
        }
    }
    return true;
}

}  // namespace

bool decodeIcon(const unsigned char* bytes, size_t size, int preferredSize, IconImage* out) {
    if (bytes == nullptr || out == nullptr || size < 6 || read16(bytes) != 0 || read16(bytes + 2) != 1) {
        return false;
    }
    size_t count = read16(bytes + 4);
    if (6 + count * 16 > size) {
        return false;
    }
    bool found = false;
    Entry best{};
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* e = bytes + 6 + i * 16;
        // The width is one byte, so 0 stands for 256.
        Entry entry{e[0] == 0 ? 256 : e[0], static_cast<int>(read16(e + 6)), read32(e + 12), read32(e + 8)};
        // Subtracting after the offset check keeps the comparison from wrapping round.
        if (entry.offset >= size || entry.length > size - entry.offset) {
            continue;
        }
        // At equal width more bits win; at equal distance but different widths (16 and 48 for 32)
        // the earlier entry stays.
        bool closer = !found || std::abs(entry.width - preferredSize) < std::abs(best.width - preferredSize) ||
                      (entry.width == best.width && entry.bits > best.bits);
        if (closer) {
            best = entry;
            found = true;
        }
    }
    // Only the chosen entry is tried; if it fails to decode, no other takes its place.
    return found && decodeImage(bytes + best.offset, best.length, out);
}

}  // namespace standin
