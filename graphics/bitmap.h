// Bitmap: the program's one image type, a DIB section loaded from a .bmp file or a bitmap
// resource, or a compatible bitmap in one colour; drawn opaque or with a transparent colour.
#pragma once

#include "platform/win32.h"

#include <cstdint>

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(HDC dc, const char* fileName);
    Bitmap(HDC dc, int resourceId, HINSTANCE instance);
    Bitmap(HDC dc, int width, int height, COLORREF colour);
    virtual ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    bool loadFromFile(HDC dc, const char* fileName);
    bool loadFromResource(HDC dc, int resourceId, HINSTANCE instance);
    bool createSolid(HDC dc, int width, int height, COLORREF colour);
    void draw(HDC dc, int x, int y, BOOL transparent = FALSE, COLORREF transparentColour = 0xFF00FF) const;
    void release();

    int pixelWidth() const { return width; }
    int pixelHeight() const { return height; }
    HBITMAP bitmapHandle() const { return handle; }

private:
    HBITMAP handle = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};
