// Picking pixels of a .bmp file: the rows the points lie on read one by one at their offsets
// for a 24-bit picture, the picture loaded whole through Bitmap for any other layout.
#include "graphics/bitmap_sampling.h"

#include "graphics/bitmap.h"
#include "platform/file_names.h"
#include "platform/win32.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr uint16_t WideLayoutBits = 24;
// The loader's limit on a picture's pixel memory, and the farthest a row is looked for.
constexpr uint64_t MaxPictureBytes = 256ull << 20;
constexpr LONG MaxOffset = 0x7FFFFFFF;

// Opens the file for reading; only a file on disk.
HANDLE OpenPicture(const std::filesystem::path& file) {
    const std::u16string name = WideFileName(file);
    if (name.empty()) return INVALID_HANDLE_VALUE;
    HANDLE handle = CreateFileW(AsWide(name), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        return INVALID_HANDLE_VALUE;
    }
    return handle;
}

bool PictureFileExists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// A 24-bit picture: each row a point lies on is read at its place; bytes the loader would not
// copy (past the header's image size or the file's end) are black, as in a loaded picture.
bool SampleWideRows(const std::filesystem::path& file, const BitmapFileInfo& info, const std::vector<int32_t>& xs,
                    const std::vector<int32_t>& ys, uint32_t outside, BitmapSamples& samples) {
    HANDLE handle = OpenPicture(file);
    if (handle == INVALID_HANDLE_VALUE) return false;
    const int32_t width = info.width;
    const int32_t height = std::abs(info.height);
    const uint64_t rowBytes = (uint64_t(width) * WideLayoutBits + 31) / 32 * 4;
    std::vector<unsigned char> row(static_cast<size_t>(rowBytes));
    samples.pixels.assign(xs.size() * ys.size(), outside);
    int32_t readRow = -1;
    DWORD got = 0;
    for (size_t j = 0; j < ys.size(); ++j) {
        const int32_t y = ys[j];
        if (y < 0 || y >= height) continue;
        if (y != readRow) {
            readRow = y;
            const uint64_t stored = info.height < 0 ? uint64_t(y) : uint64_t(height - 1 - y);
            const uint64_t start = stored * rowBytes;
            got = 0;
            if (start < info.pixelBytes) {
                const uint64_t at = info.pixelOffset + start;
                const DWORD wanted = static_cast<DWORD>(std::min<uint64_t>(rowBytes, info.pixelBytes - start));
                if (at <= uint64_t(MaxOffset) &&
                    SetFilePointer(handle, static_cast<LONG>(at), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER &&
                    !ReadFile(handle, row.data(), wanted, &got, nullptr))
                    got = 0;
            }
        }
        uint32_t* to = samples.pixels.data() + j * xs.size();
        for (size_t i = 0; i < xs.size(); ++i) {
            const int32_t x = xs[i];
            if (x < 0 || x >= width) continue;
            const size_t at = size_t(x) * 3;
            to[i] = at + 3 <= got ? uint32_t(row[at + 2]) << 16 | uint32_t(row[at + 1]) << 8 | row[at] : 0;
        }
    }
    CloseHandle(handle);
    return true;
}

// Any other picture: loaded as the editor loads it, read back as 32-bit rows.
bool SampleLoaded(const std::filesystem::path& file, const std::vector<int32_t>& xs, const std::vector<int32_t>& ys,
                  uint32_t outside, BitmapSamples& samples) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    Bitmap picture;
    bool ok = picture.loadFile(dc, file) == BitmapFileLoad::Loaded;
    const int32_t width = picture.pixelWidth();
    const int32_t height = std::abs(picture.pixelHeight());
    std::vector<uint32_t> pixels;
    if (ok && width > 0 && height > 0) {
        pixels.resize(size_t(width) * size_t(height));
        BITMAPINFO in = {};
        in.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        in.bmiHeader.biWidth = width;
        in.bmiHeader.biHeight = -height;
        in.bmiHeader.biPlanes = 1;
        in.bmiHeader.biBitCount = 32;
        in.bmiHeader.biCompression = BI_RGB;
        ok = GetDIBits(dc, picture.bitmapHandle(), 0, UINT(height), pixels.data(), &in, DIB_RGB_COLORS) == height;
    }
    DeleteDC(dc);
    if (!ok) return false;
    samples.pictureWidth = width;
    samples.pictureHeight = height;
    samples.pixels.assign(xs.size() * ys.size(), outside);
    for (size_t j = 0; j < ys.size(); ++j) {
        if (ys[j] < 0 || ys[j] >= height) continue;
        for (size_t i = 0; i < xs.size(); ++i)
            if (xs[i] >= 0 && xs[i] < width)
                samples.pixels[j * xs.size() + i] = pixels[size_t(ys[j]) * size_t(width) + size_t(xs[i])] & 0xFFFFFFu;
    }
    return true;
}

}  // namespace

BitmapSampling SampleBitmapFile(const std::filesystem::path& file, const std::vector<int32_t>& xs,
                                const std::vector<int32_t>& ys, uint32_t outside, BitmapSamples& samples) {
    samples = BitmapSamples{};
    if (!PictureFileExists(file)) return BitmapSampling::Missing;
    const BitmapFileInfo info = ReadBitmapFileInfo(file);
    const uint64_t wideBytes =
        (uint64_t(info.width < 0 ? 0 : info.width) * WideLayoutBits + 31) / 32 * 4 * uint64_t(std::abs(int64_t{info.height}));
    if (info.bitCount == WideLayoutBits && info.width > 0 && info.height != 0 && info.pixelBytes > 0 &&
        wideBytes <= MaxPictureBytes) {
        samples.pictureWidth = info.width;
        samples.pictureHeight = std::abs(info.height);
        if (SampleWideRows(file, info, xs, ys, outside, samples)) return BitmapSampling::Sampled;
        samples = BitmapSamples{};
        return BitmapSampling::Refused;
    }
    return SampleLoaded(file, xs, ys, outside, samples) ? BitmapSampling::Sampled : BitmapSampling::Refused;
}
