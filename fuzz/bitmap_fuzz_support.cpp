// The draw target and the draw-and-release step shared by the bitmap fuzz targets.
#include "fuzz/bitmap_fuzz_support.h"

#include "platform/standin_test.h"

#include <cstdlib>

namespace fuzzsupport {

namespace {

// Gives the bitmap fuzz targets a 16 by 16 surface to draw on, a filter for slow inputs and a
// draw-and-release step that aborts when GDI objects leak. The target must exist before a caller
// takes its object count, because the target's own DC and section would otherwise look like a
// leak.
constexpr int TargetSize = 16;

}  // namespace

DrawTarget::DrawTarget() {
    dc_ = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = TargetSize;
    info.bmiHeader.biHeight = -TargetSize;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    section_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!dc_ || !section_ || !pixels) {
        std::abort();
    }
    kept_ = SelectObject(dc_, section_);
}

DrawTarget::~DrawTarget() {
    // The section has to leave the DC before it is deleted, since GDI does not delete a bitmap
    // properly while it is selected.
    SelectObject(dc_, kept_);
    DeleteObject(section_);
    DeleteDC(dc_);
}

int LiveGdiObjects() { return standin::test::liveGdiObjects(); }

bool CostlyPicture(const uint8_t* header, size_t available) {
    if (available < 16) {
        return false;
    }
    auto field = [&](size_t at, size_t bytes) {
        uint32_t value = 0;
        for (size_t i = 0; i < bytes; ++i) value |= uint32_t(header[at + i]) << (8 * i);
        return value;
    };
    // Widening to 64 bits before negating keeps the lowest 32-bit value from overflowing.
    const auto magnitude = [](int32_t v) { return static_cast<unsigned __int128>(v < 0 ? -int64_t(v) : int64_t(v)); };
    const unsigned __int128 width = magnitude(static_cast<int32_t>(field(4, 4)));
    const unsigned __int128 height = magnitude(static_cast<int32_t>(field(8, 4)));
    const unsigned __int128 bits = field(14, 2);
    const unsigned __int128 bytes = (width * bits + 31) / 32 * 4 * height;
    // Pictures above 256 MiB are not skipped: the loader refuses them from the header alone, so
    // they cost little.
    return bytes > (8u << 20) && bytes <= (256u << 20);
}

void DrawAndRelease(Bitmap& bitmap, const DrawTarget& target, int objectsBefore) {
    const int places[][2] = {{0, 0}, {-3, -5}, {TargetSize - 2, TargetSize - 1}, {5, -7}};
    for (const auto& place : places) {
        bitmap.draw(target.dc(), place[0], place[1], FALSE, 0xFF00FF);
        bitmap.draw(target.dc(), place[0], place[1], TRUE, 0xFF00FF);
    }
    const bool loaded = bitmap.bitmapHandle() != nullptr;
    // A loaded bitmap owns one object, its section; anything more was left behind by drawing.
    if (LiveGdiObjects() != objectsBefore + (loaded ? 1 : 0)) {
        std::abort();
    }
    volatile COLORREF sample = GetPixel(target.dc(), TargetSize / 2, TargetSize / 2);
    (void)sample;
    bitmap.release();
    if (bitmap.bitmapHandle() != nullptr || LiveGdiObjects() != objectsBefore) {
        std::abort();
    }
}

}  // namespace fuzzsupport
