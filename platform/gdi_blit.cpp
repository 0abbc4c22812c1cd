// Block transfers of the stand-in's software GDI: BitBlt, TransparentBlt (with nearest-neighbour
// stretching when the sizes differ) and GetDIBits, converting between pixel formats.
#include "gdi_internal.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace standin::gdi;

namespace {

// A destination box and the offset from destination to source pixels, both already clipped
// to the two canvases.
struct Transfer {
    Box box{0, 0, 0, 0};
    int offsetX = 0, offsetY = 0;
};

// Clips the destination rectangle (x, y, width, height) against the destination canvas and the
// matching source rectangle at (sx, sy) against the source canvas.
Transfer clipTransfer(const Canvas& dest, const Canvas& source, long long x, long long y, long long width,
                      long long height, long long sx, long long sy) {
    long long offsetX = sx - x, offsetY = sy - y;
    long long left = std::max({x, 0LL, -offsetX});
    long long top = std::max({y, 0LL, -offsetY});
    long long right = std::min({x + width, (long long)dest.width, source.width - offsetX});
    long long bottom = std::min({y + height, (long long)dest.height, source.height - offsetY});
    Transfer t;
    if (left >= right || top >= bottom) return t;
    t.box = Box{int(left), int(top), int(right), int(bottom)};
    t.offsetX = int(offsetX);
    t.offsetY = int(offsetY);
    return t;
}

bool sameStorage(const Canvas& a, const Canvas& b) { return a.row0 == b.row0; }

// Rows in an order that reads every source row before it is overwritten when both canvases
// are one and the same.
template <class RowCopy>
void forEachRow(const Transfer& t, bool same, RowCopy copy) {
    if (same && t.offsetY < 0) {
        for (int y = t.box.bottom - 1; y >= t.box.top; --y) copy(y);
    } else {
        for (int y = t.box.top; y < t.box.bottom; ++y) copy(y);
    }
}

// Copies one source row into a scratch row unless it can be read in place. Trusts its caller:
// the run lies inside the source canvas.
const uint32_t* sourceRow(const Canvas& source, int x, int y, int count, bool copy) {
    if (source.xrgb() && !copy) return source.row32(y) + x;
    uint32_t* row = scratchRow(0, count);
    readRow(source, x, y, count, row);
    return row;
}

// TransparentBlt of equal sizes: every pixel but the key colour. Trusts its caller (clipped).
void transparentCopy(const Canvas& dest, const Canvas& source, const Transfer& t, uint32_t key) {
    bool same = sameStorage(dest, source);
    int count = t.box.right - t.box.left;
    forEachRow(t, same, [&](int y) {
        const uint32_t* from = sourceRow(source, t.box.left + t.offsetX, y + t.offsetY, count, same);
        if (dest.xrgb()) {
            uint32_t* to = dest.row32(y) + t.box.left;
            for (int i = 0; i < count; ++i) {
                uint32_t pixel = from[i] & 0xFFFFFFu;
                if (pixel != key) to[i] = pixel;
            }
        } else {
            uint32_t* row = scratchRow(1, count);
            readRow(dest, t.box.left, y, count, row);
            for (int i = 0; i < count; ++i) {
                uint32_t pixel = from[i] & 0xFFFFFFu;
                if (pixel != key) row[i] = pixel;
            }
            writeRow(dest, t.box.left, y, count, row);
        }
    });
}

// The source coordinate of destination step i when `length` source pixels span `span`
// destination pixels: the source pixel under the centre of the destination pixel.
long long stretchSource(long long origin, long long i, long long length, long long span) {
    if (length == span) return origin + i;
    if (length == 1) return origin;
    return origin + (long long)((__int128(2) * i + 1) * length / (__int128(2) * span));
}

// TransparentBlt of different sizes, nearest neighbour. Each destination column's source
// column is worked out once; each destination row reads the part of its source row it needs.
void transparentStretch(const Canvas& dest, const Canvas& source, long long x, long long y, long long width,
                        long long height, long long sx, long long sy, long long sw, long long sh, uint32_t key) {
    long long left = std::max(x, 0LL), right = std::min(x + width, (long long)dest.width);
    long long top = std::max(y, 0LL), bottom = std::min(y + height, (long long)dest.height);
    if (left >= right || top >= bottom) return;
    static std::vector<int> columns;
    columns.assign(size_t(right - left), -1);
    long long firstColumn = source.width, lastColumn = -1;
    for (long long dx = left; dx < right; ++dx) {
        long long fromX = stretchSource(sx, dx - x, sw, width);
        if (fromX < 0 || fromX >= source.width) continue;
        columns[size_t(dx - left)] = int(fromX);
        firstColumn = std::min(firstColumn, fromX);
        lastColumn = std::max(lastColumn, fromX);
    }
    if (lastColumn < firstColumn) return;
    int span = int(right - left);
    if (sw == 1) {
        // One source column: each destination row is one colour, drawn whole or not at all.
        for (long long dy = top; dy < bottom; ++dy) {
            long long from = stretchSource(sy, dy - y, sh, height);
            if (from < 0 || from >= source.height) continue;
            uint32_t pixel = readPixel(source, int(firstColumn), int(from));
            if (pixel != key) fillRow(dest, int(left), int(dy), span, pixel);
        }
        return;
    }
    for (long long dy = top; dy < bottom; ++dy) {
        long long from = stretchSource(sy, dy - y, sh, height);
        if (from < 0 || from >= source.height) continue;
        uint32_t* sourcePixels = scratchRow(0, int(lastColumn - firstColumn + 1));
        readRow(source, int(firstColumn), int(from), int(lastColumn - firstColumn + 1), sourcePixels);
        uint32_t* to = dest.xrgb() ? dest.row32(int(dy)) + left : scratchRow(1, span);
        if (!dest.xrgb()) readRow(dest, int(left), int(dy), span, to);
        for (int i = 0; i < span; ++i) {
            if (columns[size_t(i)] < 0) continue;
            uint32_t pixel = sourcePixels[columns[size_t(i)] - firstColumn];
            if (pixel != key) to[i] = pixel;
        }
        if (!dest.xrgb()) writeRow(dest, int(left), int(dy), span, to);
    }
}

int dibStride(long long width, int bpp) { return int((width * bpp + 31) / 32 * 4); }

}  // namespace

BOOL BitBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy, DWORD rop) {
    Dc* dest = toDc(destHandle);
    Dc* source = toDc(sourceHandle);
    if (!dest || !source || rop != SRCCOPY) return FALSE;
    long long lx = x, ly = y, lsx = sx, lsy = sy, w = width, h = height;
    // A negative extent covers the pixels before the given corner, in source and destination alike.
    if (w < 0) {
        lx += w + 1;
        lsx += w + 1;
        w = -w;
    }
    if (h < 0) {
        ly += h + 1;
        lsy += h + 1;
        h = -h;
    }
    Canvas to = canvasOf(*dest), from = canvasOf(*source);
    if (to.empty() || from.empty()) return TRUE;
    Transfer t = clipTransfer(to, from, lx, ly, w, h, lsx, lsy);
    if (t.box.empty()) return TRUE;

    bool same = sameStorage(to, from);
    int count = t.box.right - t.box.left;
    forEachRow(t, same, [&](int row) {
        int fromX = t.box.left + t.offsetX, fromY = row + t.offsetY;
        if (to.xrgb() && from.xrgb()) {
            std::memmove(to.row32(row) + t.box.left, from.row32(fromY) + fromX, size_t(count) * 4);
        } else if (to.xrgb() && !same) {
            readRow(from, fromX, fromY, count, to.row32(row) + t.box.left);
        } else {
            uint32_t* scratch = scratchRow(0, count);
            readRow(from, fromX, fromY, count, scratch);
            writeRow(to, t.box.left, row, count, scratch);
        }
    });
    drawnIn(*dest, t.box);
    return TRUE;
}

BOOL TransparentBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy, int sw,
                    int sh, UINT transparentColour) {
    Dc* dest = toDc(destHandle);
    Dc* source = toDc(sourceHandle);
    if (!dest || !source || width < 0 || height < 0 || sw < 0 || sh < 0) return FALSE;
    Canvas to = canvasOf(*dest), from = canvasOf(*source);
    if (width == 0 || height == 0 || sw == 0 || sh == 0 || to.empty() || from.empty()) return TRUE;
    uint32_t key = toPixel(transparentColour) & 0xFFFFFFu;
    if (width == sw && height == sh) {
        Transfer t = clipTransfer(to, from, x, y, width, height, sx, sy);
        if (t.box.empty()) return TRUE;
        transparentCopy(to, from, t, key);
    } else {
        transparentStretch(to, from, x, y, width, height, sx, sy, sw, sh, key);
    }
    drawn(*dest);
    return TRUE;
}

int GetDIBits(HDC dcHandle, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage) {
    Bitmap* bitmap = toBitmap(handle);
    if (!toDc(dcHandle) || !bitmap || !info || usage != DIB_RGB_COLORS) return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biSize < 40) return 0;

    if (!bits && header.biBitCount == 0) {
        header.biWidth = bitmap->width;
        header.biHeight = bitmap->height;
        header.biPlanes = 1;
        header.biBitCount = WORD(bitmap->bpp);
        header.biCompression = BI_RGB;
        header.biSizeImage = DWORD(dibStride(bitmap->width, bitmap->bpp)) * DWORD(bitmap->height);
        header.biXPelsPerMeter = header.biYPelsPerMeter = 0;
        header.biClrUsed = header.biClrImportant = 0;
        return bitmap->height;
    }

    int bpp = header.biBitCount;
    bool plain = header.biCompression == BI_RGB || (bpp == 32 && header.biCompression == BI_BITFIELDS);
    if ((bpp != 24 && bpp != 32) || !plain || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == INT32_MIN)
        return 0;
    int width = header.biWidth;
    int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    int stride = dibStride(width, bpp);
    header.biSizeImage = DWORD(stride) * DWORD(height);
    if (!bits) return 1;
    if (start >= UINT(height)) return 0;
    int count = int(std::min<UINT>(lines, UINT(height) - start));

    // Scan lines count from the bottom of the requested image, whose rows line up with the
    // bitmap's from the top; rows the bitmap does not have come out black.
    Canvas source = canvasOf(*bitmap);
    int columns = std::min(width, bitmap->width);
    uint32_t* pixels = scratchRow(0, columns);
    int copied = 0;
    for (int k = 0; k < count; ++k) {
        int scanLine = int(start) + k;
        int row = height - 1 - scanLine;
        int slot = header.biHeight > 0 ? k : count - 1 - k;
        uint8_t* out = static_cast<uint8_t*>(bits) + ptrdiff_t(slot) * stride;
        std::memset(out, 0, size_t(stride));
        if (row >= bitmap->height) continue;
        readRow(source, 0, row, columns, pixels);
        if (bpp == 32) {
            std::memcpy(out, pixels, size_t(columns) * 4);
        } else {
            for (int i = 0; i < columns; ++i) {
                out[3 * i] = uint8_t(pixels[i]);
                out[3 * i + 1] = uint8_t(pixels[i] >> 8);
                out[3 * i + 2] = uint8_t(pixels[i] >> 16);
            }
        }
        ++copied;
    }
    return copied;
}
