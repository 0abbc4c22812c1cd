// Bitmap: loads .bmp files and bitmap resources into DIB sections, makes one-colour bitmaps,
// and draws them opaque or with a transparent colour. Files and resources differ only in where
// their bytes come from; everything after that is one path (Bitmap::load).
#include "graphics/bitmap.h"

#include "platform/file_names.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr DWORD InfoHeaderSize = 40;
constexpr DWORD FileHeaderSize = 14;
constexpr DWORD MaxPaletteEntries = 256;
constexpr unsigned long long MaxSectionBytes = 256ull << 20;

// The info header and palette as handed to CreateDIBSection: always a 40-byte header.
struct HeaderBuffer {
    BITMAPINFOHEADER header;
    RGBQUAD palette[MaxPaletteEntries];
};
static_assert(sizeof(BITMAPINFOHEADER) == InfoHeaderSize);
static_assert(sizeof(HeaderBuffer) == 1064);

DWORD ReadDword(const unsigned char* p) {
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

// Bytes of pixel memory a DIB section of this header holds: rows padded to 4 bytes. A size
// beyond 64 bits counts as the largest.
unsigned long long SectionBytes(const BITMAPINFOHEADER& h) {
    long long width = h.biWidth < 0 ? -(long long)h.biWidth : h.biWidth;
    long long height = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
    unsigned long long row = ((unsigned long long)width * h.biBitCount + 31) / 32 * 4;
    if (height != 0 && row > ~0ull / (unsigned long long)height) return ~0ull;
    return row * (unsigned long long)height;
}

// The pixel bytes a load copies: the header's image size, at most what the section holds and
// what the source has.
DWORD PixelBytesToCopy(const BITMAPINFOHEADER& h, unsigned long long available) {
    unsigned long long n = h.biSizeImage;
    unsigned long long section = SectionBytes(h);
    if (n > section) n = section;
    if (n > available) n = available;
    return DWORD(n);
}

// Whether the first 40 bytes of an info header describe something this loader can take: a
// header of at least 40 bytes, a palette that fits the buffer, and pixel memory of a size a
// picture of the editor could have, so a small hostile file cannot claim gigabytes.
bool AcceptableHeader(const BITMAPINFOHEADER& h) {
    return h.biSize >= InfoHeaderSize && h.biClrUsed <= MaxPaletteEntries && SectionBytes(h) <= MaxSectionBytes;
}

// One row of 24-bit pixels (blue, green, red) as 32-bit pixels. Each pixel but the last is read
// as four bytes, the fourth masked off; the last, whose fourth byte may lie past the row, byte by
// byte.
void WidenRow(const unsigned char* from, uint32_t* to, size_t width) {
    if (width == 0) return;
    for (size_t x = 0; x + 1 < width; ++x) {
        uint32_t pixel;
        std::memcpy(&pixel, from + 3 * x, sizeof pixel);
        to[x] = pixel & 0x00FFFFFFu;
    }
    const unsigned char* last = from + 3 * (width - 1);
    to[width - 1] = uint32_t(last[0]) | uint32_t(last[1]) << 8 | uint32_t(last[2]) << 16;
}

}  // namespace

// Where a load's bytes come from.
class BitmapSource {
public:
    virtual ~BitmapSource() = default;
    // The first 40 bytes of the info header; false when they are not there.
    virtual bool readInfoHeader(BITMAPINFOHEADER& header) = 0;
    // The palette, which follows the whole info header; false when it cannot lie there.
    virtual bool readPalette(const BITMAPINFOHEADER& header, RGBQUAD* palette) = 0;
    // The pixel bytes into the section's memory; false when reading failed.
    virtual bool readPixels(const BITMAPINFOHEADER& header, void* pixels) = 0;
    // The same bytes a piece at a time: `take` gets each piece and where it starts among them.
    virtual bool readPixelPieces(const BITMAPINFOHEADER& header, size_t pieceSize,
                                 const std::function<void(const unsigned char*, size_t, size_t)>& take) = 0;
};

namespace {

// A .bmp file: a 14-byte file header with the pixels' offset, then the info header. Only a file
// on disk is read: a pipe or a device that opened under the name is closed at once.
class FileSource final : public BitmapSource {
public:
    explicit FileSource(HANDLE file) : file_(file) {
        if (file_ != INVALID_HANDLE_VALUE && GetFileType(file_) != FILE_TYPE_DISK) {
            CloseHandle(file_);
            file_ = INVALID_HANDLE_VALUE;
        }
    }
    ~FileSource() override {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    bool found() const { return file_ != INVALID_HANDLE_VALUE; }

    // The file header: "BM" and the offset of the pixels.
    bool readFileHeader() {
        unsigned char fileHeader[FileHeaderSize];
        DWORD got = 0;
        if (file_ == INVALID_HANDLE_VALUE || !ReadFile(file_, fileHeader, sizeof fileHeader, &got, nullptr) ||
            got != sizeof fileHeader || fileHeader[0] != 0x42 || fileHeader[1] != 0x4D)
            return false;
        pixelOffset_ = ReadDword(fileHeader + 10);
        return true;
    }
    bool readInfoHeader(BITMAPINFOHEADER& header) override {
        DWORD got = 0;
        return ReadFile(file_, &header, InfoHeaderSize, &got, nullptr) && got == InfoHeaderSize;
    }
    bool readPalette(const BITMAPINFOHEADER& header, RGBQUAD* palette) override {
        if (header.biSize != InfoHeaderSize) {
            LONG skipHigh = 0;
            SetFilePointer(file_, LONG(header.biSize - InfoHeaderSize), &skipHigh, FILE_CURRENT);
        }
        DWORD got = 0;
        ReadFile(file_, palette, header.biClrUsed * sizeof(RGBQUAD), &got, nullptr);
        return true;
    }
    bool readPixels(const BITMAPINFOHEADER& header, void* pixels) override {
        LONG offsetHigh = 0;
        SetFilePointer(file_, LONG(pixelOffset_), &offsetHigh, FILE_BEGIN);
        const DWORD toRead = PixelBytesToCopy(header, ~0ull);
        DWORD got = 0;
        return toRead == 0 || ReadFile(file_, pixels, toRead, &got, nullptr);
    }
    bool readPixelPieces(const BITMAPINFOHEADER& header, size_t pieceSize,
                         const std::function<void(const unsigned char*, size_t, size_t)>& take) override {
        LONG offsetHigh = 0;
        SetFilePointer(file_, LONG(pixelOffset_), &offsetHigh, FILE_BEGIN);
        const DWORD toRead = PixelBytesToCopy(header, ~0ull);
        std::vector<unsigned char> piece(std::min<size_t>(pieceSize, toRead));
        for (size_t at = 0; at < toRead;) {
            const DWORD want = DWORD(std::min<size_t>(piece.size(), toRead - at));
            DWORD got = 0;
            if (!ReadFile(file_, piece.data(), want, &got, nullptr)) return false;
            if (got == 0) break;
            take(piece.data(), got, at);
            at += got;
        }
        return true;
    }
    DWORD pixelOffset() const { return pixelOffset_; }
    uint64_t size() const {
        DWORD high = 0;
        const DWORD low = GetFileSize(file_, &high);
        return low == INVALID_FILE_SIZE ? 0 : uint64_t{high} << 32 | low;
    }

private:
    HANDLE file_;
    DWORD pixelOffset_ = 0;
};

// A bitmap resource: the info header, the palette and the pixels, without a file header.
class ResourceSource final : public BitmapSource {
public:
    ResourceSource(const unsigned char* bytes, unsigned long long size) : bytes_(bytes), size_(size) {}
    bool readInfoHeader(BITMAPINFOHEADER& header) override {
        if (size_ < InfoHeaderSize) return false;
        std::memcpy(&header, bytes_, InfoHeaderSize);
        return true;
    }
    bool readPalette(const BITMAPINFOHEADER& header, RGBQUAD* palette) override {
        const unsigned long long paletteStart = header.biSize;
        pixelStart_ = paletteStart + (unsigned long long)header.biClrUsed * sizeof(RGBQUAD);
        if (pixelStart_ > size_) return false;
        std::memcpy(palette, bytes_ + paletteStart, header.biClrUsed * sizeof(RGBQUAD));
        return true;
    }
    bool readPixels(const BITMAPINFOHEADER& header, void* pixels) override {
        std::memcpy(pixels, bytes_ + pixelStart_, PixelBytesToCopy(header, size_ - pixelStart_));
        return true;
    }
    bool readPixelPieces(const BITMAPINFOHEADER& header, size_t,
                         const std::function<void(const unsigned char*, size_t, size_t)>& take) override {
        const DWORD count = PixelBytesToCopy(header, size_ - pixelStart_);
        if (count > 0) take(bytes_ + pixelStart_, count, 0);
        return true;
    }

private:
    const unsigned char* bytes_;
    unsigned long long size_;
    unsigned long long pixelStart_ = 0;
};

}  // namespace

Bitmap::Bitmap(HDC dc, const char* fileName) { loadFromFile(dc, fileName); }

Bitmap::Bitmap(HDC dc, int resourceId, HINSTANCE instance) { loadFromResource(dc, resourceId, instance); }

Bitmap::Bitmap(HDC dc, int w, int h, COLORREF colour) { createSolid(dc, w, h, colour); }

Bitmap::~Bitmap() { release(); }

void Bitmap::release() {
    if (handle_) {
        DeleteObject(handle_);
        handle_ = nullptr;
    }
}

bool Bitmap::load(HDC dc, BitmapSource& source) {
    auto buffer = std::make_unique<HeaderBuffer>();
    BITMAPINFOHEADER& header = buffer->header;
    if (!source.readInfoHeader(header) || !AcceptableHeader(header)) return false;
    width_ = header.biWidth;
    height_ = header.biHeight;
    if (!source.readPalette(header, buffer->palette)) return false;
    header.biSize = InfoHeaderSize;

    // A 24-bit picture is drawn over and over (every frame shows the map's picture and the side
    // panel): read into a 32-bit section of the same orientation, each drawing is a plain copy
    // instead of a conversion. The pixels are the same; bytes the source does not have stay
    // black, as in a section of the source's own layout.
    const bool widen = header.biBitCount == 24 && header.biCompression == BI_RGB;
    const BITMAPINFOHEADER source24 = header;  // the source's own layout, which its pixels keep
    if (widen) {
        header.biBitCount = 32;
        header.biSizeImage = 0;
    }
    void* pixels = nullptr;
    handle_ =
        CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(buffer.get()), DIB_RGB_COLORS, &pixels, nullptr, 0);
    const bool read =
        handle_ && pixels &&
        (widen ? readWidened(source, source24, static_cast<uint32_t*>(pixels)) : source.readPixels(source24, pixels));
    if (!read) {
        release();
        return false;
    }
    return true;
}

// The 24-bit pixel rows of the source, each pixel (blue, green, red) written as one 32-bit pixel
// of the section, a piece of whole rows at a time.
bool Bitmap::readWidened(BitmapSource& source, const BITMAPINFOHEADER& header, uint32_t* pixels) {
    const size_t width = size_t(header.biWidth < 0 ? -(long long)header.biWidth : header.biWidth);
    const size_t rowBytes = (width * 3 + 3) / 4 * 4;
    if (rowBytes == 0) return true;
    constexpr size_t PieceBytes = 256 * 1024;
    const size_t rowsPerPiece = std::max<size_t>(1, PieceBytes / rowBytes);
    std::vector<unsigned char> tail(rowBytes);
    return source.readPixelPieces(header, rowsPerPiece * rowBytes,
                                  [&](const unsigned char* bytes, size_t count, size_t at) {
                                      for (size_t done = 0; done < count;) {
                                          const size_t row = (at + done) / rowBytes;
                                          const size_t within = (at + done) % rowBytes;
                                          const size_t take = std::min(rowBytes - within, count - done);
                                          const unsigned char* from = bytes + done;
                                          // A row that ends early (or starts inside a piece's
                                          // end) is gathered with zeros for what is missing.
                                          if (within != 0 || take < rowBytes) {
                                              if (within == 0) std::fill(tail.begin(), tail.end(), 0);
                                              std::memcpy(tail.data() + within, from, take);
                                              from = tail.data();
                                          }
                                          WidenRow(from, pixels + row * width, width);
                                          done += take;
                                      }
                                  });
}

bool Bitmap::loadFromFile(HDC dc, const char* fileName) {
    release();
    FileSource file(
        CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.readFileHeader() && load(dc, file);
}

bool Bitmap::loadFromFile(HDC dc, const std::filesystem::path& fileName) {
    return loadFile(dc, fileName) == BitmapFileLoad::Loaded;
}

BitmapFileLoad Bitmap::loadFile(HDC dc, const std::filesystem::path& fileName) {
    release();
    const std::u16string name = WideFileName(fileName);
    if (name.empty()) return BitmapFileLoad::Missing;
    FileSource file(CreateFileW(AsWide(name), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.found()) return BitmapFileLoad::Missing;
    return file.readFileHeader() && load(dc, file) ? BitmapFileLoad::Loaded : BitmapFileLoad::Refused;
}

bool Bitmap::loadFromResource(HDC dc, int resourceId, HINSTANCE instance) {
    release();
    HRSRC info = FindResourceA(instance, MAKEINTRESOURCEA(resourceId), RT_BITMAP);
    if (!info) return false;
    HGLOBAL loaded = LoadResource(instance, info);
    if (!loaded) return false;
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    bool ok = false;
    if (bytes) {
        ResourceSource resource(bytes, SizeofResource(instance, info));
        ok = load(dc, resource);
    }
    FreeResource(loaded);
    return ok;
}

bool Bitmap::createSolid(HDC dc, int w, int h, COLORREF colour) {
    release();
    handle_ = CreateCompatibleBitmap(dc, w, h);
    if (!handle_) return false;
    width_ = w;
    height_ = h;
    HDC memory = CreateCompatibleDC(dc);
    HBRUSH brush = CreateSolidBrush(colour);
    if (memory && brush) {
        HGDIOBJ kept = SelectObject(memory, handle_);
        RECT area{0, 0, width_, height_};
        FillRect(memory, &area, brush);
        SelectObject(memory, kept);
    }
    if (memory) DeleteDC(memory);
    if (brush) DeleteObject(brush);
    return true;
}

void Bitmap::draw(HDC dc, int x, int y, BOOL transparent, COLORREF transparentColour) const {
    if (!handle_) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ kept = SelectObject(memory, handle_);
    // A top-down image keeps its negative height; it is drawn at its true size.
    int drawHeight = height_ < 0 ? -height_ : height_;
    if (transparent)
        TransparentBlt(dc, x, y, width_, drawHeight, memory, 0, 0, width_, drawHeight, transparentColour);
    else
        BitBlt(dc, x, y, width_, drawHeight, memory, 0, 0, SRCCOPY);
    SelectObject(memory, kept);
    DeleteDC(memory);
}

void Bitmap::drawPart(HDC dc, int x, int y, const RECT& area) const {
    if (!handle_) return;
    const int64_t drawHeight = height_ < 0 ? -int64_t{height_} : height_;
    const int64_t left = std::max<int64_t>(area.left, x), top = std::max<int64_t>(area.top, y);
    const int64_t right = std::min<int64_t>(area.right, int64_t{x} + width_);
    const int64_t bottom = std::min<int64_t>(area.bottom, int64_t{y} + drawHeight);
    if (left >= right || top >= bottom) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ kept = SelectObject(memory, handle_);
    BitBlt(dc, int(left), int(top), int(right - left), int(bottom - top), memory, int(left - x), int(top - y), SRCCOPY);
    SelectObject(memory, kept);
    DeleteDC(memory);
}

BitmapFileInfo ReadBitmapFileInfo(const std::filesystem::path& fileName) {
    BitmapFileInfo info;
    const std::u16string name = WideFileName(fileName);
    if (name.empty()) return info;
    FileSource file(CreateFileW(AsWide(name), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    BITMAPINFOHEADER header{};
    if (!file.readFileHeader() || !file.readInfoHeader(header)) return info;
    info.width = header.biWidth;
    info.height = header.biHeight;
    info.bitCount = header.biBitCount;
    info.pixelOffset = file.pixelOffset();
    info.pixelBytes = PixelBytesToCopy(header, ~0ull);
    info.fileSize = file.size();
    return info;
}
