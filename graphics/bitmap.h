// Bitmap: the program's one image type, a DIB section loaded from a .bmp file or a bitmap
// resource, or a compatible bitmap in one colour; drawn opaque or with a transparent colour.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <filesystem>

class BitmapSource;

// How a load from a file ended: loaded; no regular file of that name where the loader looks
// (a folder, a pipe or a device counts as none); or a file the loader or the system refuses.
enum class BitmapFileLoad { Loaded, Missing, Refused };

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
    // The same for a path of any characters (opened by its wide name).
    bool loadFromFile(HDC dc, const std::filesystem::path& fileName);
    // The same, saying why a load failed.
    BitmapFileLoad loadFile(HDC dc, const std::filesystem::path& fileName);
    bool loadFromResource(HDC dc, int resourceId, HINSTANCE instance);
    bool createSolid(HDC dc, int width, int height, COLORREF colour);
    // A copy of `source` scaled by numerator / denominator, each pixel the source's nearest one
    // (the source pixel at the scaled-back position, rounded down): the same pixels on every
    // platform. False, and no image, when the source has none or the copy cannot be made.
    bool createScaled(HDC dc, const Bitmap& source, int numerator, int denominator);
    void draw(HDC dc, int x, int y, BOOL transparent = FALSE, COLORREF transparentColour = 0xFF00FF) const;
    // Draws it opaque at (x, y) as draw does, but only the pixels that fall inside `area`.
    void drawPart(HDC dc, int x, int y, const RECT& area) const;
    void release();

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    HBITMAP bitmapHandle() const { return handle_; }

private:
    // The steps every load shares once its bytes can be read: the info header checked, the
    // palette read, the DIB section made and its pixels filled.
    bool load(HDC dc, BitmapSource& source);
    // Reads a 24-bit source's pixels into a 32-bit section.
    static bool readWidened(BitmapSource& source, const BITMAPINFOHEADER& header, uint32_t* pixels);

    HBITMAP handle_ = nullptr;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

// What loadFromFile finds in a .bmp file's headers, read without its pixels: the picture's size
// and where its pixels lie. All zero when the headers cannot be read.
struct BitmapFileInfo {
    int32_t width = 0;  // as the header gives them (a negative height is top-down)
    int32_t height = 0;
    uint16_t bitCount = 0;
    uint64_t pixelOffset = 0;  // from the start of the file
    uint64_t pixelBytes = 0;   // what the loader reads from there
    uint64_t fileSize = 0;
};
BitmapFileInfo ReadBitmapFileInfo(const std::filesystem::path& fileName);
