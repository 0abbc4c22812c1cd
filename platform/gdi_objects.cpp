// GDI objects of the stand-in: the handle table, device contexts (memory and window), bitmaps
// (compatible and DIB sections), brushes and pens, selection, deletion and object queries.
#include "gdi_internal.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>

namespace standin::gdi {
namespace {

// Every live object, stock objects included; a handle is valid only while it is listed here.
std::unordered_set<const Object*>& table() {
    // Built on the first call, so an object created while other statics are still being
    // constructed already finds a table to enter.
    static std::unordered_set<const Object*> objects;
    return objects;
}
// Stock objects are listed in the table as well; liveGdiObjects subtracts this count so that they
// do not show up as live ones.
int stockCount = 0;
// From this size on a pixel block gets its own mapping, as glibc's allocator would give it anyway.
constexpr size_t MappedPixelsFrom = 256 * 1024;
// Bytes of pixel memory mapped on its own and not yet given back: the heap does not count them.
size_t mappedPixelBytes = 0;
// The object found by the last lookup: drawing uses one DC many times in a row. Cleared when
// that object is destroyed.
Object* lastFound = nullptr;

// Turns a handle into an object without reading through it: the address is only compared with the
// listed ones, so null or an unlisted address gives nullptr. Handles are object pointers
// reinterpreted, which requires the Object base to sit at the very start of each derived type.
Object* anyObject(const void* handle) {
    if (!handle) return nullptr;
    if (handle == lastFound) return lastFound;
    auto& objects = table();
    auto it = objects.find(static_cast<const Object*>(handle));
    if (it == objects.end()) return nullptr;
    lastFound = const_cast<Object*>(*it);
    return lastFound;
}

// The kind is checked before the downcast, so a brush handle passed as a DC is never read as a Dc.
// To the caller a wrong kind looks the same as an unknown handle.
template <class T>
T* lookup(const void* handle, Kind kind) {
    Object* object = anyObject(handle);
    return object && object->kind == kind ? static_cast<T*>(object) : nullptr;
}

// Makes the object's handle valid. Bitmap creators call it last, so a bitmap that fails halfway
// can be dropped with a plain delete: nothing lists it yet.
template <class T>
T* track(T* object) {
    table().insert(object);
    return object;
}

// Deletes through the concrete type chosen by kind, so a new Kind needs its own case here or its
// memory stays allocated. What a DC has selected is not released here; freeDc does that first.
void destroy(Object* object) {
    table().erase(object);
    // anyObject trusts this pointer without asking the table, so leaving it set would hand out
    // freed memory on the next lookup of the same address.
    if (object == lastFound) lastFound = nullptr;
    switch (object->kind) {
    case Kind::Dc:
        delete static_cast<Dc*>(object);
        break;
    case Kind::Bitmap:
        delete static_cast<Bitmap*>(object);
        break;
    case Kind::Brush:
        delete static_cast<Brush*>(object);
        break;
    case Kind::Pen:
        delete static_cast<Pen*>(object);
        break;
    }
}

// The stock flag keeps release and DeleteObject from freeing the object. The stock functions hold
// it in a static pointer and hand it out for the whole run, so it must outlive every selection.
template <class T>
T* makeStock(T* object) {
    object->stock = true;
    ++stockCount;
    return track(object);
}

Bitmap* stockBitmap() {
    static Bitmap* bitmap = [] {
        auto* b = new Bitmap;
        b->width = b->height = 1;
        b->bpp = 1;
        // One pixel of one bit still takes a full padded row, (1 * 1 + 31) / 32 * 4 = 4 bytes, the
        // same rule as in allocatePixels. The zeroed row is index 0, which the palette makes
        // black.
        b->stride = 4;
        b->storage = allocateZeroed(4);
        b->palette[0] = 0x000000;
        b->palette[1] = 0xFFFFFF;
        b->paletteSize = 2;
        return makeStock(b);
    }();
    return bitmap;
}

Brush* stockBrush() {
    static Brush* brush = [] {
        auto* b = new Brush;
        b->colour = 0xFFFFFF;
        return makeStock(b);
    }();
    return brush;
}

Pen* stockPen() {
    static Pen* pen = [] { return makeStock(new Pen); }();
    return pen;
}

// Counts the DCs that hold the object. While the count is above zero, DeleteObject only marks the
// object instead of freeing it.
void select(Object* object) {
    if (object) ++object->selections;
}

// Undoes one select, and the last one carries out a deletion that DeleteObject had postponed. The
// object may be gone on return, so callers must not read it afterwards.
void release(Object* object) {
    if (!object) return;
    if (object->selections > 0) --object->selections;
    if (object->selections == 0 && object->deletePending && !object->stock) destroy(object);
}

// The stock brush and pen go in as counted selections, so the first SelectObject or freeDc can
// release them like any others. The bitmap is left to the caller: CreateCompatibleDC adds the
// stock one, while a window DC gets a surface instead.
Dc* newDc() {
    auto* dc = new (std::nothrow) Dc;
    if (!dc) return nullptr;
    dc->brush = stockBrush();
    dc->pen = stockPen();
    select(dc->brush);
    select(dc->pen);
    return track(dc);
}

void freeDc(Dc* dc) {
    if (dc->bitmap) {
        // Cleared before release, which may free the bitmap. A bitmap that survives can then be
        // selected into another DC, which SelectObject refuses while an owner is set.
        dc->bitmap->owner = nullptr;
        release(dc->bitmap);
    }
    release(dc->brush);
    release(dc->pen);
    // Comes last because the bitmap, brush and pen pointers are read from the DC itself.
    destroy(dc);
}

// Storage for a bitmap; false when the size is out of range or memory runs out.
bool allocatePixels(Bitmap& bitmap, int width, int height, int bpp) {
    if (width <= 0 || height <= 0) return false;
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, 12 bytes. The 64-bit product keeps a large width from overflowing int.
    long long stride = (static_cast<long long>(width) * bpp + 31) / 32 * 4;
    // Dividing instead of multiplying tests that stride * height stays within 0x7FFFFFFF. As
    // height is at least 1, the stride then also fits the int it is stored in.
    if (stride > 0x7FFFFFFFLL / height) return false;
    long long bytes = stride * height;
    bitmap.storage = allocateZeroed(size_t(bytes));
    if (!bitmap.storage) return false;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.bpp = bpp;
    bitmap.stride = int(stride);
    return true;
}

uint32_t readDword(const uint8_t* p) {
    uint32_t value;
    std::memcpy(&value, p, 4);
    return value;
}

// The pixel layout of a 16- or 32-bit header: plain 0x00RRGGBB (32 bits without masks, or with
// exactly those masks), 5-5-5 (16 bits without masks), or the red, green and blue masks that
// follow the first 40 bytes of the header (inside a longer header, after a 40-byte one). A
// mask of no bits makes the header unusable: false.
bool pixelLayout(const BITMAPINFO* info, const BITMAPINFOHEADER& header, Bitmap& bitmap) {
    uint32_t red = 0xFF0000u, green = 0xFF00u, blue = 0xFFu;
    if (header.biCompression == BI_BITFIELDS) {
        const uint8_t* masks = reinterpret_cast<const uint8_t*>(info) + 40;
        red = readDword(masks);
        green = readDword(masks + 4);
        blue = readDword(masks + 8);
        if (red == 0 || green == 0 || blue == 0) return false;
    } else if (header.biBitCount == 16) {
        red = 0x7C00u, green = 0x03E0u, blue = 0x001Fu;
    }
    // A 32-bit bitmap in the plain layout stays unmasked and can be handled as whole words. A
    // 16-bit one is always masked, because the pixel code has no unmasked 16-bit path.
    bitmap.masked = header.biBitCount == 16 || red != 0xFF0000u || green != 0xFF00u || blue != 0xFFu;
    bitmap.masks = ChannelMasks{channelOf(red), channelOf(green), channelOf(blue)};
    return true;
}

}  // namespace

void FreePixels::operator()(uint8_t* pixels) const {
    // A non-zero length marks a block that came from mmap. It must go back through munmap with
    // that length, and the counter drops by the same amount that allocateZeroed added.
    if (mapped) {
        munmap(pixels, mapped);
        mappedPixelBytes -= mapped;
    } else {
        std::free(pixels);
    }
}

// Returns zeroed memory, or an empty pointer when none is left. A 256 x 256 bitmap of 32 bits is
// 262144 bytes, exactly the threshold, and so gets its own mapping. If mmap fails, calloc is
// tried, and such a block is not counted as mapped.
PixelStorage allocateZeroed(size_t bytes) {
    if (bytes >= MappedPixelsFrom) {
        // Anonymous mappings start out zeroed. MAP_POPULATE brings the pages in now rather than
        // one fault at a time during the first drawing.
        void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
        if (block != MAP_FAILED) {
            mappedPixelBytes += bytes;
            return PixelStorage(static_cast<uint8_t*>(block), FreePixels{bytes});
        }
    }
    return PixelStorage(static_cast<uint8_t*>(std::calloc(bytes, 1)));
}

}  // namespace standin::gdi

namespace standin {

void Surface::allocate(int w, int h) {
    const size_t count = static_cast<size_t>(w > 0 ? w : 0) * static_cast<size_t>(h > 0 ? h : 0);
    // The old pixels go first, so old and new blocks never exist together. If the new allocation
    // fails, the surface is left with no pixels and zero sizes.
    storage.reset();
    pixels = nullptr;
    width = height = pitch = 0;
    // An empty surface keeps the sizes it was asked for, even negative ones, but has no pixels;
    // code that draws must test for that.
    if (count == 0) {
        width = w;
        height = h;
        pitch = w;
        return;
    }
    storage = gdi::allocateZeroed(count * sizeof(uint32_t));
    if (!storage) return;
    pixels = reinterpret_cast<uint32_t*>(storage.get());
    width = w;
    height = h;
    pitch = w;
    std::fill_n(pixels, count, 0xFFFFFFu);
}

}  // namespace standin

namespace standin::gdi {

Dc* toDc(HDC dc) { return lookup<Dc>(dc, Kind::Dc); }
Bitmap* toBitmap(HGDIOBJ object) { return lookup<Bitmap>(object, Kind::Bitmap); }
Brush* toBrush(HGDIOBJ object) { return lookup<Brush>(object, Kind::Brush); }
Pen* toPen(HGDIOBJ object) { return lookup<Pen>(object, Kind::Pen); }

}  // namespace standin::gdi

using namespace standin::gdi;

namespace standin {

HDC createWindowDc(HWND window, Surface* surface) {
    Dc* dc = newDc();
    if (!dc) return nullptr;
    dc->windowDc = true;
    dc->window = window;
    dc->surface = surface;
    return reinterpret_cast<HDC>(dc);
}

// Frees window DCs only, just as DeleteDC refuses them, so each kind of DC has a single way out.
void destroyWindowDc(HDC handle) {
    Dc* dc = toDc(handle);
    if (dc && dc->windowDc) freeDc(dc);
}

HWND windowOfDc(HDC handle) {
    Dc* dc = toDc(handle);
    return dc ? dc->window : nullptr;
}

int liveGdiObjects() { return int(table().size()) - stockCount; }
size_t mappedPixelMemory() { return mappedPixelBytes; }

}  // namespace standin

HDC CreateCompatibleDC(HDC handle) {
    // Null is accepted as a request for a plain memory DC; a handle that is given must be a live
    // DC.
    if (handle && !toDc(handle)) return nullptr;
    Dc* dc = newDc();
    if (!dc) return nullptr;
    dc->bitmap = stockBitmap();
    select(dc->bitmap);
    return reinterpret_cast<HDC>(dc);
}

BOOL DeleteDC(HDC handle) {
    Dc* dc = toDc(handle);
    if (!dc || dc->windowDc) return FALSE;
    freeDc(dc);
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
    if (!toDc(handle) || width < 0 || height < 0) return nullptr;
    // An empty size yields the shared stock bitmap, which DeleteObject accepts without freeing.
    // Any other size gives 32 bits per pixel, whatever the DC holds.
    if (width == 0 || height == 0) return reinterpret_cast<HBITMAP>(stockBitmap());
    auto* bitmap = new (std::nothrow) Bitmap;
    if (!bitmap) return nullptr;
    if (!allocatePixels(*bitmap, width, height, 32)) {
        delete bitmap;
        return nullptr;
    }
    return reinterpret_cast<HBITMAP>(track(bitmap));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    // Cleared before the checks so that each failing return leaves the caller with null.
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
    // Copied out, as headers taken straight from resource or file bytes need not be aligned.
    BITMAPINFOHEADER header;
    std::memcpy(&header, info, sizeof header);
    int bpp = header.biBitCount;
    // INT32_MIN is refused because a negative height is negated further down, and that value has
    // no positive counterpart in int.
    if (header.biSize < 40 || header.biPlanes != 1 || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == INT32_MIN)
        return nullptr;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return nullptr;
    const bool masks = header.biCompression == BI_BITFIELDS;
    if ((masks && bpp != 16 && bpp != 32) || (!masks && header.biCompression != BI_RGB)) return nullptr;

    auto* bitmap = new (std::nothrow) Bitmap;
    if (!bitmap) return nullptr;
    if ((bpp == 16 || bpp == 32) && !pixelLayout(info, header, *bitmap)) {
        delete bitmap;
        return nullptr;
    }
    bool topDown = header.biHeight < 0;
    if (!allocatePixels(*bitmap, header.biWidth, topDown ? -header.biHeight : header.biHeight, bpp)) {
        delete bitmap;
        return nullptr;
    }
    bitmap->topDown = topDown;
    bitmap->dib = true;
    if (bpp <= 8) {
        int most = 1 << bpp;
        // Zero or an oversized count means the full table: with 4 bits, 5 gives 5 entries, while 0
        // or 300 gives 16. This also bounds the writes into the palette.
        int count = header.biClrUsed && header.biClrUsed < DWORD(most) ? int(header.biClrUsed) : most;
        const uint8_t* entries = reinterpret_cast<const uint8_t*>(info) + header.biSize;
        // The entries follow the header at biSize and lie as blue, green, red and a reserved byte.
        // Read as a little-endian word that is 0x00RRGGBB once the top byte is masked off.
        for (int i = 0; i < count; ++i) bitmap->palette[i] = readDword(entries + 4 * i) & 0xFFFFFFu;
        bitmap->paletteSize = count;
    }
    // The bitmap keeps ownership, so the caller's pointer is good only until the bitmap is
    // destroyed.
    if (bits) *bits = bitmap->storage.get();
    return reinterpret_cast<HBITMAP>(track(bitmap));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    auto* brush = new (std::nothrow) Brush;
    if (!brush) return nullptr;
    // A COLORREF has red in its low byte, while pixels here have blue there, hence the conversion.
    brush->colour = toPixel(colour);
    return reinterpret_cast<HBRUSH>(track(brush));
}

HPEN CreatePen(int style, int, COLORREF colour) {
    if (style != PS_SOLID) return nullptr;
    auto* pen = new (std::nothrow) Pen;
    if (!pen) return nullptr;
    pen->colour = toPixel(colour);
    return reinterpret_cast<HPEN>(track(pen));
}

// Swaps an object into the DC and returns the one it replaces, or null when a handle is invalid or
// the selection is refused.
HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    Dc* dc = toDc(handle);
    Object* selected = anyObject(object);
    if (!dc || !selected) return nullptr;
    Object* previous = nullptr;
    switch (selected->kind) {
    case Kind::Bitmap: {
        auto* bitmap = static_cast<Bitmap*>(selected);
        if (dc->windowDc) return nullptr;
        // Selecting the current bitmap again changes nothing. It has to be caught before the owner
        // test, which would reject it as already in use.
        if (bitmap == dc->bitmap) return bitmap;
        // The stock bitmap may sit in any number of DCs; any other bitmap in one at a time.
        if (bitmap->owner) return nullptr;
        previous = dc->bitmap;
        if (!bitmap->stock) bitmap->owner = dc;
        select(bitmap);
        dc->bitmap = bitmap;
        if (previous) static_cast<Bitmap*>(previous)->owner = nullptr;
        break;
    }
    case Kind::Brush:
        previous = dc->brush;
        // The new brush is counted before the old one is released. Reselecting a brush marked for
        // deletion goes 1, 2, 1; in the reverse order it would reach 0 and be freed while the DC
        // still points to it.
        select(selected);
        dc->brush = static_cast<Brush*>(selected);
        break;
    case Kind::Pen:
        previous = dc->pen;
        select(selected);
        dc->pen = static_cast<Pen*>(selected);
        break;
    case Kind::Dc:
        return nullptr;
    }
    release(previous);
    return previous;
}

BOOL DeleteObject(HGDIOBJ handle) {
    Object* object = anyObject(handle);
    if (!object || object->kind == Kind::Dc) return FALSE;
    if (object->stock) return TRUE;
    // A selected object only gets marked, and the call still succeeds. The brush or bitmap lives
    // on until the last DC holding it lets go, when release destroys it.
    if (object->selections > 0) {
        object->deletePending = true;
        return TRUE;
    }
    destroy(object);
    return TRUE;
}

int GetObjectA(HGDIOBJ handle, int size, LPVOID out) {
    Bitmap* bitmap = toBitmap(handle);
    if (!bitmap) return 0;
    if (!out) return int(sizeof(BITMAP));
    if (size < int(sizeof(BITMAP))) return 0;
    BITMAP info{};
    info.bmType = 0;
    info.bmWidth = bitmap->width;
    info.bmHeight = bitmap->height;
    // A DIB section reports its real stride; other bitmaps report rows padded to 16 bits. The 1 x
    // 1 stock bitmap gives (1 + 15) / 16 * 2 = 2 bytes although its storage row has 4.
    info.bmWidthBytes = bitmap->dib ? bitmap->stride : (bitmap->width * bitmap->bpp + 15) / 16 * 2;
    info.bmPlanes = 1;
    info.bmBitsPixel = WORD(bitmap->bpp);
    info.bmBits = bitmap->dib ? bitmap->storage.get() : nullptr;
    std::memcpy(out, &info, sizeof info);
    return int(sizeof(BITMAP));
}

int SetBkMode(HDC handle, int mode) {
    Dc* dc = toDc(handle);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

COLORREF SetTextColor(HDC handle, COLORREF colour) {
    Dc* dc = toDc(handle);
    if (!dc) return CLR_INVALID;
    COLORREF previous = dc->textColour;
    // Kept in COLORREF order, unlike brush and pen colours, so the previous value can be returned
    // as it is.
    dc->textColour = colour & 0xFFFFFFu;
    return previous;
}
