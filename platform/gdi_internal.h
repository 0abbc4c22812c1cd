// Private half of the stand-in's software GDI: the objects behind GDI handles, the pixel canvas
// every primitive draws on, pixel format conversion, and the font the text drawing uses.
// Shared by gdi_*.cpp and text_*.cpp only. Like the program, the GDI runs on one thread.
#pragma once

#include "standin_internal.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace standin::gdi {

enum class Kind : uint8_t { Dc, Bitmap, Brush, Pen };

struct Dc;

// Common head of every object a GDI handle points to. An object deleted while it is selected
// into a DC stays alive, marked, until the last DC lets go of it.
struct Object {
    explicit Object(Kind k) : kind(k) {}
    Kind kind;
    bool stock = false;
    bool deletePending = false;
    int selections = 0;
};

// One colour channel of a 16- or 32-bit pixel: `length` bits from bit `shift` up.
struct Channel {
    int shift = 0;
    int length = 0;
};

// Where red, green and blue lie in a 16- or 32-bit pixel that is not plain 0x00RRGGBB.
struct ChannelMasks {
    Channel red, green, blue;
};

// A bitmap in the layout its creator asked for: 1, 4, 8, 16, 24 or 32 bits per pixel, rows
// bottom-up or top-down, each row padded to 4 bytes; indexed formats carry a palette, 16-bit
// ones and 32-bit ones with their own colour masks carry the masks.
struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    int width = 0;
    int height = 0;  // always positive; topDown tells the row order
    int bpp = 32;
    bool topDown = true;
    bool dib = false;  // a DIB section (its pixel memory is handed to the caller)
    int stride = 0;    // bytes per row
    PixelStorage storage;
    uint32_t palette[256] = {};  // 0x00RRGGBB
    int paletteSize = 0;
    bool masked = false;  // 16 bits, or 32 bits in another layout than 0x00RRGGBB
    ChannelMasks masks;
    Dc* owner = nullptr;  // the DC it is selected into
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    uint32_t colour = 0;  // 0x00RRGGBB
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    uint32_t colour = 0;  // 0x00RRGGBB
};

struct Dc : Object {
    Dc() : Object(Kind::Dc) {}
    bool windowDc = false;       // draws onto a window's (or the screen's) surface
    HWND window = nullptr;       // the window, null for the screen
    Surface* surface = nullptr;  // the surface of a window DC
    Bitmap* bitmap = nullptr;    // the selected bitmap, for a memory DC
    Brush* brush = nullptr;
    Pen* pen = nullptr;
    COLORREF textColour = 0;
    int bkMode = OPAQUE;
    POINT position{0, 0};
};

// What a primitive draws on: row 0 is the top row; stride may be negative (bottom-up rows).
struct Canvas {
    uint8_t* row0 = nullptr;
    ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    int bpp = 32;
    const uint32_t* palette = nullptr;
    int paletteSize = 0;
    const ChannelMasks* masks = nullptr;  // set for a 16-bit or a masked 32-bit canvas

    bool empty() const { return !row0 || width <= 0 || height <= 0; }
    // Plain 32-bit 0x00RRGGBB pixels, which primitives may read and write as words.
    bool xrgb() const { return bpp == 32 && !masks; }
    uint8_t* row(int y) const { return row0 + y * stride; }
    uint32_t* row32(int y) const { return reinterpret_cast<uint32_t*>(row(y)); }
};

// A half-open rectangle in canvas pixels.
struct Box {
    int left, top, right, bottom;
    bool empty() const { return left >= right || top >= bottom; }
};

// ---- objects (gdi_objects.cpp) ---------------------------------------------------------
// Each returns null unless the handle names a live object of that kind.
Dc* toDc(HDC dc);
Bitmap* toBitmap(HGDIOBJ object);
Brush* toBrush(HGDIOBJ object);
Pen* toPen(HGDIOBJ object);

// What a DC or a bitmap draws on. Inline: every primitive asks for it.
inline Canvas canvasOf(Bitmap& bitmap) {
    Canvas canvas;
    if (!bitmap.storage) return canvas;
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    canvas.bpp = bitmap.bpp;
    canvas.palette = bitmap.palette;
    canvas.paletteSize = bitmap.paletteSize;
    if (bitmap.masked) canvas.masks = &bitmap.masks;
    if (bitmap.topDown) {
        canvas.row0 = bitmap.storage.get();
        canvas.stride = bitmap.stride;
    } else {
        canvas.row0 = bitmap.storage.get() + ptrdiff_t(bitmap.height - 1) * bitmap.stride;
        canvas.stride = -ptrdiff_t(bitmap.stride);
    }
    return canvas;
}

inline Canvas canvasOf(const Dc& dc) {
    if (!dc.windowDc) return dc.bitmap ? canvasOf(*dc.bitmap) : Canvas{};
    Canvas canvas;
    if (dc.surface && dc.surface->pixels && dc.surface->pitch >= dc.surface->width) {
        canvas.row0 = reinterpret_cast<uint8_t*>(dc.surface->pixels);
        canvas.stride = ptrdiff_t(dc.surface->pitch) * 4;
        canvas.width = dc.surface->width;
        canvas.height = dc.surface->height;
    }
    return canvas;
}

// To be called after drawing into a DC: a window DC tells its window to show the change.
inline void drawn(const Dc& dc) {
    if (dc.window) windowSurfaceChanged(dc.window);
}

// The same after drawing that changed only the pixels in `box` (canvas pixels).
inline void drawnIn(const Dc& dc, const Box& box) {
    if (dc.window) windowSurfaceChanged(dc.window, RECT{box.left, box.top, box.right, box.bottom});
}

// ---- pixels (gdi_pixels.cpp) -----------------------------------------------------------
// The channel a colour mask gives: its lowest run of set bits.
Channel channelOf(uint32_t mask);

inline uint32_t toPixel(COLORREF colour) {
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}
inline COLORREF toColorref(uint32_t pixel) {
    return ((pixel & 0xFFu) << 16) | (pixel & 0xFF00u) | ((pixel >> 16) & 0xFFu);
}

// The palette entry nearest to a colour.
int nearestIndex(const uint32_t* palette, int paletteSize, uint32_t pixel);

// Single pixels and runs of pixels, converted to and from 0x00RRGGBB. These trust their caller:
// every position and run must lie inside the canvas.
uint32_t readPixel(const Canvas& canvas, int x, int y);
void writePixel(const Canvas& canvas, int x, int y, uint32_t pixel);
void readRow(const Canvas& canvas, int x, int y, int count, uint32_t* out);
void writeRow(const Canvas& canvas, int x, int y, int count, const uint32_t* in);
void fillRow(const Canvas& canvas, int x, int y, int count, uint32_t pixel);

// A scratch row of at least `count` pixels, reused between calls (slot 0 or 1).
uint32_t* scratchRow(int slot, int count);

// ---- font (text_font.cpp) --------------------------------------------------------------
struct Glyph {
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    int advance = 0;                      // whole pixels
    std::unique_ptr<uint8_t[]> coverage;  // rows x width, 0..255
};

constexpr int LineHeight = 16;
constexpr int Ascent = 13;

// The glyph of a character, or null when no font could be loaded.
const Glyph* glyphFor(char32_t character);

}  // namespace standin::gdi
