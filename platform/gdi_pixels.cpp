// Pixel format conversion for the software GDI: reads and writes pixels of 1, 4, 8, 16, 24 and
// 32-bit canvases as 0x00RRGGBB, choosing the nearest palette entry for indexed formats and
// placing each channel by its mask for 16-bit and masked 32-bit ones.
#include "gdi_internal.h"

#include <algorithm>
#include <cstring>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#include <vector>

namespace standin::gdi {

// Finds the entry with the smallest sum of squared channel differences. On a tie the lowest index
// wins, and an empty palette gives 0. The distance starts at -1 so that the first entry is always
// taken.
int nearestIndex(const uint32_t* palette, int paletteSize, uint32_t pixel) {
    int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < paletteSize; ++i) {
        int dr = int(palette[i] >> 16 & 0xFF) - r;
        int dg = int(palette[i] >> 8 & 0xFF) - g;
        int db = int(palette[i] & 0xFF) - b;
        long distance = long(dr) * dr + long(dg) * dg + long(db) * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            // Nothing can be closer than an exact match, so the rest of the palette need not be
            // searched.
            if (distance == 0) break;
        }
    }
    return best;
}

// Describes a mask by its lowest set bit and the length of the run of ones from there. 0x07E0
// gives shift 5 and, as the run is 0x3F, length 6. Bits above a gap in the mask are ignored; an
// empty mask returns the default Channel.
Channel channelOf(uint32_t mask) {
    Channel channel;
    if (mask == 0) return channel;
    channel.shift = __builtin_ctz(mask);
    const uint32_t run = mask >> channel.shift;
    // A full run is handled apart because its complement is 0, for which __builtin_ctz has no
    // defined result.
    channel.length = run == 0xFFFFFFFFu ? 32 : __builtin_ctz(~run);
    return channel;
}

namespace {

// A channel's bits as 8 bits: the top 8 of a wider channel; a narrower one is shifted to the
// top and its bits repeated once below themselves (5 bits abcde give abcdeabc).
uint32_t channelToByte(uint32_t pixel, Channel c) {
    // Shifting a 32-bit value by 32 is undefined, so a channel that fills the word skips the mask
    // computation.
    const uint32_t bits = c.length >= 32 ? pixel >> c.shift : pixel >> c.shift & ((1u << c.length) - 1);
    if (c.length >= 8) return bits >> (c.length - 8) & 0xFFu;
    const uint32_t top = bits << (8 - c.length);
    // Repeating the bits makes full intensity reach 255: five bits 11111 give 0xF8 | 0x07 = 0xFF,
    // where shifting alone would stop at 248. Zero stays zero, and 10000 gives 0x80 | 0x04 = 0x84.
    return (top | top >> c.length) & 0xFFu;
}

// The byte's top bits as the channel's value, in place in the pixel.
uint32_t byteToChannel(uint32_t byte, Channel c) {
    // Narrow channels drop the low bits without rounding: 0x84 in five bits is 0x84 >> 3 = 16, so
    // a value widened by channelToByte comes back unchanged. Channels wider than 8 bits get zeros
    // below the byte.
    const uint32_t bits = c.length >= 8 ? byte << (c.length - 8) : byte >> (8 - c.length);
    return c.shift >= 32 ? 0 : bits << c.shift;
}

uint32_t fromMasked(uint32_t pixel, const ChannelMasks& m) {
    return channelToByte(pixel, m.red) << 16 | channelToByte(pixel, m.green) << 8 | channelToByte(pixel, m.blue);
}

// Bits that belong to none of the three channels come out as zero, so a fourth channel in the
// stored pixel is not preserved.
uint32_t toMasked(uint32_t pixel, const ChannelMasks& m) {
    return byteToChannel(pixel >> 16 & 0xFFu, m.red) | byteToChannel(pixel >> 8 & 0xFFu, m.green) |
           byteToChannel(pixel & 0xFFu, m.blue);
}

uint32_t loadMasked(const Canvas& canvas, const uint8_t* row, int x) {
    // With masks present the only sizes told apart are 16 bits and the rest, which is read as 32.
    // memcpy keeps the access valid for rows at any alignment.
    if (canvas.bpp == 16) {
        uint16_t value;
        std::memcpy(&value, row + 2 * x, 2);
        return fromMasked(value, *canvas.masks);
    }
    uint32_t value;
    std::memcpy(&value, row + 4 * x, 4);
    return fromMasked(value, *canvas.masks);
}

void storeMasked(const Canvas& canvas, uint8_t* row, int x, uint32_t pixel) {
    const uint32_t value = toMasked(pixel, *canvas.masks);
    if (canvas.bpp == 16) {
        const uint16_t half = uint16_t(value);
        std::memcpy(row + 2 * x, &half, 2);
    } else {
        std::memcpy(row + 4 * x, &value, 4);
    }
}

// 24-bit pixels (bytes B, G, R) to 0x00RRGGBB. Four pixels are twelve bytes: three
// little-endian words, split at byte boundaries.
void rgb24ToXrgb(const uint8_t* p, int count, uint32_t* out) {
    int i = 0;
    for (; i + 4 <= count; i += 4, p += 12) {
        uint32_t a, b, c;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + 4, 4);
        std::memcpy(&c, p + 8, 4);
        out[i] = a & 0xFFFFFFu;
        // The second pixel straddles two words: its blue is the top byte of a, its green and red
        // the low half of b. The third straddles b and c in the same way.
        out[i + 1] = a >> 24 | (b & 0xFFFFu) << 8;
        out[i + 2] = b >> 16 | (c & 0xFFu) << 16;
        out[i + 3] = c >> 8;
    }
    for (; i < count; ++i, p += 3) out[i] = uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

#if defined(__x86_64__) || defined(__i386__)
// The same with one byte shuffle per four pixels. Each load takes 16 bytes, so it stops while
// six pixels (18 bytes) remain, and never reads past the last pixel.
__attribute__((target("ssse3"))) void rgb24ToXrgbSsse3(const uint8_t* p, int count, uint32_t* out) {
    // Each -1 makes the shuffle write a zero byte, which becomes the empty top byte of a pixel.
    // The last four of the 16 loaded bytes are unused, hence the step of 12.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    int i = 0;
    for (; i + 6 <= count; i += 4, p += 12) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi8(bytes, spread));
    }
    // The remaining pixels, five at most, go through the plain version, which reads exactly three
    // bytes for each.
    rgb24ToXrgb(p, count - i, out + i);
}

void convert24(const uint8_t* p, int count, uint32_t* out) {
    // The processor is asked once, on the first call, and the answer is kept. The check is needed
    // because the SSSE3 function is compiled for that target alone and would fault on a processor
    // without it.
    static const bool ssse3 = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
    if (ssse3)
        rgb24ToXrgbSsse3(p, count, out);
    else
        rgb24ToXrgb(p, count, out);
}
#else
void convert24(const uint8_t* p, int count, uint32_t* out) { rgb24ToXrgb(p, count, out); }
#endif

uint32_t paletteColour(const Canvas& canvas, int index) {
    // Pixels may hold an index beyond a short palette; those read as black instead of running past
    // the entries.
    return index < canvas.paletteSize ? canvas.palette[index] : 0;
}

int indexAt(const uint8_t* row, int x, int bpp) {
    switch (bpp) {
    case 8:
        return row[x];
    case 4:
        // The left pixel of each pair is in the high half of the byte. The 1-bit case runs the
        // same way: x = 10 is in byte 1, shifted down by 7 - 2 = 5.
        return (x & 1) ? (row[x >> 1] & 0x0F) : (row[x >> 1] >> 4);
    default:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    }
}

// Changes only the bits of pixel x. With 4 or 1 bits the neighbours share the byte, so it is read,
// merged and written back.
void setIndex(uint8_t* row, int x, int bpp, int index) {
    switch (bpp) {
    case 8:
        row[x] = uint8_t(index);
        break;
    case 4:
        if (x & 1)
            row[x >> 1] = uint8_t((row[x >> 1] & 0xF0) | (index & 0x0F));
        else
            row[x >> 1] = uint8_t((row[x >> 1] & 0x0F) | (index & 0x0F) << 4);
        break;
    default: {
        uint8_t bit = uint8_t(0x80 >> (x & 7));
        if (index & 1)
            row[x >> 3] |= bit;
        else
            row[x >> 3] &= uint8_t(~bit);
    }
    }
}

}  // namespace

// Coordinates are not checked here, so x and y must lie inside the canvas. The masks are tested
// first because the switch has no 16-bit case: such a canvas must carry masks or it would be read
// as 1-bit indices.
uint32_t readPixel(const Canvas& canvas, int x, int y) {
    const uint8_t* row = canvas.row(y);
    if (canvas.masks) return loadMasked(canvas, row, x);
    switch (canvas.bpp) {
    case 32:
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFFu;
    case 24: {
        const uint8_t* p = row + 3 * x;
        return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    }
    default:
        return paletteColour(canvas, indexAt(row, x, canvas.bpp));
    }
}

// Counterpart of readPixel with the same demands on x and y. For indexed canvases each call
// searches the palette, which is why writeRow and fillRow avoid calling it per pixel.
void writePixel(const Canvas& canvas, int x, int y, uint32_t pixel) {
    uint8_t* row = canvas.row(y);
    if (canvas.masks) {
        storeMasked(canvas, row, x, pixel);
        return;
    }
    switch (canvas.bpp) {
    case 32:
        reinterpret_cast<uint32_t*>(row)[x] = pixel & 0xFFFFFFu;
        break;
    case 24: {
        uint8_t* p = row + 3 * x;
        p[0] = uint8_t(pixel);
        p[1] = uint8_t(pixel >> 8);
        p[2] = uint8_t(pixel >> 16);
        break;
    }
    default:
        setIndex(row, x, canvas.bpp, nearestIndex(canvas.palette, canvas.paletteSize, pixel));
    }
}

// Gives the same values as readPixel for count pixels from x on, with the format chosen once per
// row. out must have room for count values.
void readRow(const Canvas& canvas, int x, int y, int count, uint32_t* out) {
    const uint8_t* row = canvas.row(y);
    if (canvas.masks) {
        for (int i = 0; i < count; ++i) out[i] = loadMasked(canvas, row, x + i);
        return;
    }
    switch (canvas.bpp) {
    case 32: {
        const uint32_t* p = reinterpret_cast<const uint32_t*>(row) + x;
        for (int i = 0; i < count; ++i) out[i] = p[i] & 0xFFFFFFu;
        break;
    }
    case 24:
        convert24(row + 3 * x, count, out);
        break;
    default:
        for (int i = 0; i < count; ++i) out[i] = paletteColour(canvas, indexAt(row, x + i, canvas.bpp));
    }
}

void writeRow(const Canvas& canvas, int x, int y, int count, const uint32_t* in) {
    uint8_t* row = canvas.row(y);
    if (canvas.masks) {
        for (int i = 0; i < count; ++i) storeMasked(canvas, row, x + i, in[i]);
        return;
    }
    switch (canvas.bpp) {
    case 32: {
        uint32_t* p = reinterpret_cast<uint32_t*>(row) + x;
        for (int i = 0; i < count; ++i) p[i] = in[i] & 0xFFFFFFu;
        break;
    }
    case 24: {
        uint8_t* p = row + 3 * x;
        for (int i = 0; i < count; ++i, p += 3) {
            p[0] = uint8_t(in[i]);
            p[1] = uint8_t(in[i] >> 8);
            p[2] = uint8_t(in[i] >> 16);
        }
        break;
    }
    default: {
        uint32_t lastColour = 0;
        int lastIndex = -1;
        for (int i = 0; i < count; ++i) {
            uint32_t colour = in[i] & 0xFFFFFFu;
            // Neighbouring pixels often share a colour, so the palette is searched only when it
            // changes. The -1 forces a search for the first pixel, whose colour might equal the
            // initial lastColour of 0.
            if (lastIndex < 0 || colour != lastColour) {
                lastColour = colour;
                lastIndex = nearestIndex(canvas.palette, canvas.paletteSize, colour);
            }
            setIndex(row, x + i, canvas.bpp, lastIndex);
        }
    }
    }
}

void fillRow(const Canvas& canvas, int x, int y, int count, uint32_t pixel) {
    uint8_t* row = canvas.row(y);
    // The top byte is cleared once here, since the 32-bit fill stores the value as it is.
    pixel &= 0xFFFFFFu;
    if (canvas.masks) {
        for (int i = 0; i < count; ++i) storeMasked(canvas, row, x + i, pixel);
        return;
    }
    switch (canvas.bpp) {
    case 32:
        std::fill_n(reinterpret_cast<uint32_t*>(row) + x, count, pixel);
        break;
    case 24: {
        uint8_t* p = row + 3 * x;
        for (int i = 0; i < count; ++i, p += 3) {
            p[0] = uint8_t(pixel);
            p[1] = uint8_t(pixel >> 8);
            p[2] = uint8_t(pixel >> 16);
        }
        break;
    }
    default: {
        // One search serves the whole row. With 8 bits an index is a whole byte and can be filled
        // directly; smaller ones have to be merged pixel by pixel.
        int index = nearestIndex(canvas.palette, canvas.paletteSize, pixel);
        if (canvas.bpp == 8) {
            std::fill_n(row + x, count, uint8_t(index));
        } else {
            for (int i = 0; i < count; ++i) setIndex(row, x + i, canvas.bpp, index);
        }
    }
    }
}

// Hands out one of two reusable row buffers, so a source and a destination row can be held
// together. Only the lowest bit of slot counts. The contents are whatever was left there, and the
// pointer holds until a larger request for the same slot moves the buffer.
uint32_t* scratchRow(int slot, int count) {
    static std::vector<uint32_t> rows[2];
    std::vector<uint32_t>& row = rows[slot & 1];
    if (row.size() < size_t(count)) row.resize(size_t(count));
    return row.data();
}

}  // namespace standin::gdi
