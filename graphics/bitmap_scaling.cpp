// Scaled copies of a Bitmap, pixel for pixel the nearest source pixel: the source is read as
// 32-bit rows and the copy written into a 32-bit DIB section, so both builds scale alike.
#include "graphics/bitmap.h"

#include <cstdint>
#include <vector>

namespace {

constexpr int64_t MaxScaledSide = 16384;

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

bool Bitmap::createScaled(HDC dc, const Bitmap& source, int numerator, int denominator) {
    release();
    const int sourceWidth = source.width_;
    const int sourceHeight = source.height_ < 0 ? -source.height_ : source.height_;
    if (!source.handle_ || numerator <= 0 || denominator <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return false;
    const int64_t width = int64_t{sourceWidth} * numerator / denominator;
    const int64_t height = int64_t{sourceHeight} * numerator / denominator;
    if (width <= 0 || height <= 0 || width > MaxScaledSide || height > MaxScaledSide) return false;

    std::vector<uint32_t> pixels(static_cast<size_t>(sourceWidth) * static_cast<size_t>(sourceHeight));
    BITMAPINFO in = TopDown32(sourceWidth, sourceHeight);
    if (GetDIBits(dc, source.handle_, 0, static_cast<UINT>(sourceHeight), pixels.data(), &in, DIB_RGB_COLORS) !=
        sourceHeight)
        return false;

    BITMAPINFO out = TopDown32(static_cast<int>(width), static_cast<int>(height));
    void* bits = nullptr;
    HBITMAP made = CreateDIBSection(dc, &out, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!made || !bits) {
        if (made) DeleteObject(made);
        return false;
    }
    // Each source column once: the copy's columns map to source columns the same way in every row.
    std::vector<int32_t> sourceColumn(static_cast<size_t>(width));
    for (int64_t x = 0; x < width; ++x)
        sourceColumn[static_cast<size_t>(x)] = static_cast<int32_t>(x * denominator / numerator);
    auto* target = static_cast<uint32_t*>(bits);
    for (int64_t y = 0; y < height; ++y) {
        const uint32_t* from = pixels.data() + static_cast<size_t>(y * denominator / numerator) * sourceWidth;
        uint32_t* to = target + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int64_t x = 0; x < width; ++x) to[x] = from[sourceColumn[static_cast<size_t>(x)]];
    }
    handle_ = made;
    width_ = static_cast<int32_t>(width);
    height_ = static_cast<int32_t>(height);
    return true;
}
