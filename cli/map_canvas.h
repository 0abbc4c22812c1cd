// A picture to draw a map into with the platform's drawing calls, as the editor draws its
// screen: a 32-bit top-down DIB section selected into a memory device context.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <vector>

class MapCanvas {
public:
    MapCanvas(int32_t width, int32_t height);
    ~MapCanvas();
    MapCanvas(const MapCanvas&) = delete;
    MapCanvas& operator=(const MapCanvas&) = delete;

    bool ok() const { return bits_ != nullptr; }
    HDC dc() const { return dc_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    // The pixels as 0x00RRGGBB, rows top down; write them only before drawing on the canvas.
    uint32_t* pixels() const { return static_cast<uint32_t*>(bits_); }

    void fill(COLORREF colour);
    // Fills what a picture of that size drawn at the top left corner leaves showing.
    void fillAround(int32_t pictureWidth, int32_t pictureHeight, COLORREF colour);
    // The drawn pixels as RGB, 3 bytes each, rows top down; read back through GetDIBits after
    // the canvas is taken out of its device context. Empty when that failed.
    std::vector<uint8_t> takeRgb();
    // The drawn pixels as 0x00RRGGBB, rows top down, to use in place once the canvas is taken
    // out of its device context (which makes GDI finish any drawing it still holds back). Null
    // when the canvas has none.
    uint32_t* takePixels();

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    void* bits_ = nullptr;
    int32_t width_;
    int32_t height_;
};
