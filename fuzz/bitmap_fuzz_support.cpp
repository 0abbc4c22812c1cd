// The draw target and the draw-and-release step shared by the bitmap fuzz targets.
#include "fuzz/bitmap_fuzz_support.h"

#include "platform/standin_test.h"

#include <cstdlib>

namespace fuzzsupport {

namespace {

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
    SelectObject(dc_, kept_);
    DeleteObject(section_);
    DeleteDC(dc_);
}

int LiveGdiObjects() { return standin::test::liveGdiObjects(); }

void DrawAndRelease(Bitmap& bitmap, const DrawTarget& target, int objectsBefore) {
    const int places[][2] = {{0, 0}, {-3, -5}, {TargetSize - 2, TargetSize - 1}, {5, -7}};
    for (const auto& place : places) {
        bitmap.draw(target.dc(), place[0], place[1], FALSE, 0xFF00FF);
        bitmap.draw(target.dc(), place[0], place[1], TRUE, 0xFF00FF);
    }
    const bool loaded = bitmap.bitmapHandle() != nullptr;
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
