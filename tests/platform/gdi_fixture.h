// A DIB section of any layout selected into its own memory DC, and small drawing helpers, for
// the GDI tests that run against the stand-in and against a real Win32 alike.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace gditest {

constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Magenta = RGB(255, 0, 255);

class Dib {
public:
    // palette: the colour table of an indexed layout (1, 4 or 8 bits per pixel).
    Dib(int width, int height, int bpp = 32, bool topDown = true, const std::vector<COLORREF>& palette = {})
        : width(width), height(height), bpp(bpp), topDown(topDown) {
        std::vector<uint8_t> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
        header->biSize = sizeof(BITMAPINFOHEADER);
        header->biWidth = width;
        header->biHeight = topDown ? -height : height;
        header->biPlanes = 1;
        header->biBitCount = WORD(bpp);
        header->biCompression = BI_RGB;
        header->biClrUsed = DWORD(palette.size());
        auto* colours = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
        for (size_t i = 0; i < palette.size() && i < 256; ++i)
            colours[i] = RGBQUAD{GetBValue(palette[i]), GetGValue(palette[i]), GetRValue(palette[i]), 0};
        dc = CreateCompatibleDC(nullptr);
        void* pixels = nullptr;
        bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &pixels, nullptr, 0);
        bits = static_cast<uint8_t*>(pixels);
        stride = (width * bpp + 31) / 32 * 4;
        if (bitmap) kept = SelectObject(dc, bitmap);
    }
    ~Dib() {
        if (kept) SelectObject(dc, kept);
        if (bitmap) DeleteObject(bitmap);
        if (dc) DeleteDC(dc);
    }
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    bool ready() const { return dc && bitmap && bits && kept; }
    // The memory of image row y (0 is the top row), as the layout stores it.
    uint8_t* row(int y) const { return bits + size_t(topDown ? y : height - 1 - y) * size_t(stride); }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }

    void fill(COLORREF colour) const {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    // Every pixel position of the given colour, row by row.
    std::vector<std::pair<int, int>> pixelsOf(COLORREF colour) const {
        std::vector<std::pair<int, int>> found;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (at(x, y) == colour) found.emplace_back(x, y);
        return found;
    }
    // The image as text, one character per pixel: the colour's letter from `legend`, or '?'.
    std::vector<std::string> picture(const std::vector<std::pair<COLORREF, char>>& legend) const {
        std::vector<std::string> rows;
        for (int y = 0; y < height; ++y) {
            std::string line;
            for (int x = 0; x < width; ++x) {
                char c = '?';
                for (auto& [colour, letter] : legend)
                    if (at(x, y) == colour) c = letter;
                line += c;
            }
            rows.push_back(line);
        }
        return rows;
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ kept = nullptr;
    uint8_t* bits = nullptr;
    int width, height, bpp, stride = 0;
    bool topDown;
};

inline void fillRect(HDC dc, RECT rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

inline void drawLine(HDC dc, int x0, int y0, int x1, int y1, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

}  // namespace gditest
