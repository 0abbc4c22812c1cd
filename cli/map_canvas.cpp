// The drawing surface of the render command.
#include "cli/map_canvas.h"

namespace {

BITMAPINFO TopDownInfo(int32_t width, int32_t height, WORD bitCount) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

MapCanvas::MapCanvas(int32_t width, int32_t height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) return;
    dc_ = CreateCompatibleDC(nullptr);
    if (!dc_) return;
    const BITMAPINFO info = TopDownInfo(width, height, 32);
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap_ || !bits) return;
    previous_ = SelectObject(dc_, bitmap_);
    bits_ = bits;
}

MapCanvas::~MapCanvas() {
    if (dc_ && previous_) SelectObject(dc_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
}

void MapCanvas::fill(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
}

std::vector<uint8_t> MapCanvas::takeRgb() {
    if (!ok()) return {};
    if (previous_) {
        SelectObject(dc_, previous_);
        previous_ = nullptr;
    }
    const size_t stride = (static_cast<size_t>(width_) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> rows(stride * static_cast<size_t>(height_));
    BITMAPINFO info = TopDownInfo(width_, height_, 24);
    if (GetDIBits(dc_, bitmap_, 0, static_cast<UINT>(height_), rows.data(), &info, DIB_RGB_COLORS) != height_)
        return {};
    // Rows come padded and in blue, green, red order; the picture wants them packed as RGB.
    std::vector<uint8_t> rgb(static_cast<size_t>(width_) * 3 * static_cast<size_t>(height_));
    uint8_t* to = rgb.data();
    for (int32_t y = 0; y < height_; ++y) {
        const uint8_t* from = rows.data() + stride * static_cast<size_t>(y);
        for (int32_t x = 0; x < width_; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    return rgb;
}
