// Bitmap: loads .bmp files and bitmap resources into DIB sections, makes one-colour bitmaps,
// and draws them opaque or with a transparent colour.
#include "graphics/bitmap.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr DWORD InfoHeaderSize = 40;
constexpr DWORD MaxPaletteEntries = 256;
constexpr unsigned long long MaxSectionBytes = 256ull << 20;

// The info header and palette as handed to CreateDIBSection: always a 40-byte header.
struct HeaderBuffer {
    BITMAPINFOHEADER header;
    RGBQUAD palette[MaxPaletteEntries];
};
static_assert(sizeof(BITMAPINFOHEADER) == InfoHeaderSize);
static_assert(sizeof(HeaderBuffer) == 1064);

DWORD readDword(const unsigned char* p) {
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

// Bytes of pixel memory a DIB section of this header holds: rows padded to 4 bytes. A size
// beyond 64 bits counts as the largest.
unsigned long long sectionBytes(const BITMAPINFOHEADER& h) {
    long long width = h.biWidth < 0 ? -(long long)h.biWidth : h.biWidth;
    long long height = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
    unsigned long long row = ((unsigned long long)width * h.biBitCount + 31) / 32 * 4;
    if (height != 0 && row > ~0ull / (unsigned long long)height) return ~0ull;
    return row * (unsigned long long)height;
}

DWORD pixelBytesToCopy(const BITMAPINFOHEADER& h, unsigned long long available) {
    unsigned long long n = h.biSizeImage;
    unsigned long long section = sectionBytes(h);
    if (n > section) n = section;
    if (n > available) n = available;
    return DWORD(n);
}

// Whether the first 40 bytes of an info header describe something this loader can take: a
// header of at least 40 bytes, a palette that fits the buffer, and pixel memory of a size a
// picture of the editor could have, so a small hostile file cannot claim gigabytes.
bool acceptableHeader(const BITMAPINFOHEADER& h) {
    return h.biSize >= InfoHeaderSize && h.biClrUsed <= MaxPaletteEntries && sectionBytes(h) <= MaxSectionBytes;
}

}  // namespace

Bitmap::Bitmap(HDC dc, const char* fileName) { loadFromFile(dc, fileName); }

Bitmap::Bitmap(HDC dc, int resourceId, HINSTANCE instance) { loadFromResource(dc, resourceId, instance); }

Bitmap::Bitmap(HDC dc, int w, int h, COLORREF colour) { createSolid(dc, w, h, colour); }

Bitmap::~Bitmap() { release(); }

void Bitmap::release() {
    if (handle) {
        DeleteObject(handle);
        handle = nullptr;
    }
}

bool Bitmap::loadFromFile(HDC dc, const char* fileName) {
    release();
    HANDLE file = CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;

    unsigned char fileHeader[14];
    DWORD got = 0;
    if (!ReadFile(file, fileHeader, sizeof fileHeader, &got, nullptr) || got != sizeof fileHeader ||
        fileHeader[0] != 0x42 || fileHeader[1] != 0x4D) {
        CloseHandle(file);
        return false;
    }
    DWORD pixelOffset = readDword(fileHeader + 10);

    auto* buffer = static_cast<HeaderBuffer*>(std::calloc(1, sizeof(HeaderBuffer)));
    if (!buffer) {
        CloseHandle(file);
        return false;
    }
    auto fail = [&] {
        CloseHandle(file);
        std::free(buffer);
        release();
        return false;
    };

    if (!ReadFile(file, &buffer->header, InfoHeaderSize, &got, nullptr) || got != InfoHeaderSize) return fail();
    BITMAPINFOHEADER& header = buffer->header;
    if (!acceptableHeader(header)) return fail();
    width = header.biWidth;
    height = header.biHeight;

    if (header.biSize != InfoHeaderSize) {
        LONG skipHigh = 0;
        SetFilePointer(file, LONG(header.biSize - InfoHeaderSize), &skipHigh, FILE_CURRENT);
        header.biSize = InfoHeaderSize;
    }
    ReadFile(file, buffer->palette, header.biClrUsed * sizeof(RGBQUAD), &got, nullptr);

    void* pixels = nullptr;
    handle = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(buffer), DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!handle || !pixels) return fail();

    LONG offsetHigh = 0;
    SetFilePointer(file, LONG(pixelOffset), &offsetHigh, FILE_BEGIN);
    DWORD toRead = pixelBytesToCopy(header, ~0ull);
    BOOL readOk = toRead == 0 || ReadFile(file, pixels, toRead, &got, nullptr);

    CloseHandle(file);
    std::free(buffer);
    if (!readOk) {
        release();
        return false;
    }
    return true;
}

bool Bitmap::loadFromResource(HDC dc, int resourceId, HINSTANCE instance) {
    release();
    HRSRC info = FindResourceA(instance, MAKEINTRESOURCEA(resourceId), RT_BITMAP);
    if (!info) return false;
    HGLOBAL loaded = LoadResource(instance, info);
    if (!loaded) return false;
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    if (!bytes) {
        FreeResource(loaded);
        return false;
    }
    unsigned long long size = SizeofResource(instance, info);

    HeaderBuffer buffer{};
    if (size < InfoHeaderSize) {
        FreeResource(loaded);
        return false;
    }
    std::memcpy(&buffer.header, bytes, InfoHeaderSize);
    BITMAPINFOHEADER& header = buffer.header;
    unsigned long long paletteStart = header.biSize;
    unsigned long long pixelStart = paletteStart + (unsigned long long)header.biClrUsed * sizeof(RGBQUAD);
    if (!acceptableHeader(header) || pixelStart > size) {
        FreeResource(loaded);
        return false;
    }
    width = header.biWidth;
    height = header.biHeight;
    std::memcpy(buffer.palette, bytes + paletteStart, header.biClrUsed * sizeof(RGBQUAD));
    header.biSize = InfoHeaderSize;

    void* pixels = nullptr;
    handle = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&buffer), DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!handle || !pixels) {
        FreeResource(loaded);
        release();
        return false;
    }
    std::memcpy(pixels, bytes + pixelStart, pixelBytesToCopy(header, size - pixelStart));
    FreeResource(loaded);
    return true;
}

bool Bitmap::createSolid(HDC dc, int w, int h, COLORREF colour) {
    release();
    handle = CreateCompatibleBitmap(dc, w, h);
    if (!handle) return false;
    width = w;
    height = h;
    HDC memory = CreateCompatibleDC(dc);
    HBRUSH brush = CreateSolidBrush(colour);
    if (memory && brush) {
        HGDIOBJ kept = SelectObject(memory, handle);
        RECT area{0, 0, width, height};
        FillRect(memory, &area, brush);
        SelectObject(memory, kept);
    }
    if (memory) DeleteDC(memory);
    if (brush) DeleteObject(brush);
    return true;
}

void Bitmap::draw(HDC dc, int x, int y, BOOL transparent, COLORREF transparentColour) const {
    if (!handle) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ kept = SelectObject(memory, handle);
    // A top-down image keeps its negative height; it is drawn at its true size.
    int drawHeight = height < 0 ? -height : height;
    if (transparent)
        TransparentBlt(dc, x, y, width, drawHeight, memory, 0, 0, width, drawHeight, transparentColour);
    else
        BitBlt(dc, x, y, width, drawHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, kept);
    DeleteDC(memory);
}
