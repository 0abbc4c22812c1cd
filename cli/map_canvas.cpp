// The drawing surface of the render command.
#include "cli/map_canvas.h"

#include <algorithm>

namespace {

// Owns a memory device context and a 32-bit bitmap selected into it, so GDI calls draw straight
// into pixels the program can read. Drawing comes first; takePixels or takeRgb then puts the
// context's earlier bitmap back, after which drawing through the context no longer reaches these
// pixels. Both bitmap headers come from one helper, whose negative height makes rows run top down.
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
    // Set last, so each early return above leaves ok() false while the destructor still frees
    // whatever was made.
    bits_ = bits;
}

MapCanvas::~MapCanvas() {
    // GDI does not delete a bitmap that is still selected into a context, so the earlier one goes
    // back first.
    if (dc_ && previous_) SelectObject(dc_, previous_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
}

void MapCanvas::fill(COLORREF colour) { fillAround(0, 0, colour); }

void MapCanvas::fillAround(int32_t pictureWidth, int32_t pictureHeight, COLORREF colour) {
    // A 60 x 50 picture on a 100 x 80 canvas leaves x 60 to 100 beside it and y 50 to 80 below.
    // Size 0 x 0 makes the lower rectangle the whole canvas, which is how fill works.
    const int32_t right = std::clamp(pictureWidth, 0, width_), bottom = std::clamp(pictureHeight, 0, height_);
    HBRUSH brush = CreateSolidBrush(colour);
    const RECT beside{right, 0, width_, bottom};
    const RECT below{0, bottom, width_, height_};
    FillRect(dc_, &beside, brush);
    FillRect(dc_, &below, brush);
    DeleteObject(brush);
}

uint32_t* MapCanvas::takePixels() {
    if (!ok()) return nullptr;
    if (previous_) {
        SelectObject(dc_, previous_);
        previous_ = nullptr;
    }
    return pixels();
}

std::vector<uint8_t> MapCanvas::takeRgb() {
    if (!takePixels()) return {};
    const size_t width = static_cast<size_t>(width_), height = static_cast<size_t>(height_);
    // GetDIBits pads each row to a multiple of 4 bytes: 5 pixels take 15 bytes, so the stride is
    // 16.
    const size_t stride = (width * 3 + 3) / 4 * 4;
    std::vector<uint8_t> rgb(stride * height);
    BITMAPINFO info = TopDownInfo(width_, height_, 24);
    if (GetDIBits(dc_, bitmap_, 0, static_cast<UINT>(height_), rgb.data(), &info, DIB_RGB_COLORS) != height_) return {};
    // Rows come padded and in blue, green, red order; the picture wants them packed as RGB. Each
    // pixel moves to where it starts or before it, so one pass in place does it.
    uint8_t* to = rgb.data();
    for (size_t y = 0; y < height; ++y) {
        const uint8_t* from = rgb.data() + stride * y;
        for (size_t x = 0; x < width; ++x, from += 3, to += 3) {
            const uint8_t blue = from[0], green = from[1], red = from[2];
            to[0] = red;
            to[1] = green;
            to[2] = blue;
        }
    }
    rgb.resize(width * 3 * height);
    return rgb;
}
