// Helpers for the graphics and widget tests: a 32-bit drawing surface read back with GetPixel,
// a temporary working folder, and .bmp files built byte by byte.
#pragma once

#include "platform/win32.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace gfxtest {

using Bytes = std::vector<uint8_t>;

// A top-down 32-bit DIB section selected into a memory DC: a colour surface in both builds.
class Surface {
public:
    Surface(int width, int height, COLORREF background) : width(width), height(height) {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        kept = SelectObject(dc, bitmap);
        fill(background);
    }
    ~Surface() {
        SelectObject(dc, kept);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    void fill(COLORREF colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }
    bool ready() const { return dc && bitmap; }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ kept = nullptr;
    int width;
    int height;
};

// A fresh folder, made the working directory while it lives, removed afterwards.
class TempDir {
public:
    TempDir() {
        namespace fs = std::filesystem;
        std::error_code error;
        previous = fs::current_path(error);
        static unsigned counter = 0;
        for (int attempt = 0; attempt < 1000 && path.empty(); ++attempt) {
            auto stamp = std::chrono::steady_clock::now().time_since_epoch().count() % 1000000007;
            fs::path candidate =
                fs::temp_directory_path(error) / ("vell-gfx-" + std::to_string(stamp) + "-" + std::to_string(++counter));
            if (fs::create_directory(candidate, error)) path = candidate;
        }
        fs::current_path(path, error);
    }
    ~TempDir() {
        std::error_code error;
        std::filesystem::current_path(previous, error);
        std::filesystem::remove_all(path, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Writes a file under the folder and returns its full path as the loaders take it.
    std::string write(const std::string& name, const Bytes& bytes) const {
        std::filesystem::path full = path / name;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return full.string();
    }

    std::filesystem::path path;

private:
    std::filesystem::path previous;
};

inline void put16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void put32(Bytes& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A .bmp file; unset fields are filled in from the others.
struct BmpSpec {
    int32_t width = 0;
    int32_t height = 0;
    uint16_t bitCount = 24;
    uint32_t headerSize = 40;
    uint32_t compression = BI_RGB;
    uint32_t coloursUsed = 0;
    std::vector<COLORREF> palette;  // written as blue, green, red, 0
    Bytes pixels;                   // the pixel bytes exactly as stored
    std::optional<uint32_t> imageSize;
    std::optional<uint32_t> pixelOffset;
};

inline Bytes infoHeader(const BmpSpec& spec) {
    Bytes out;
    put32(out, spec.headerSize);
    put32(out, uint32_t(spec.width));
    put32(out, uint32_t(spec.height));
    put16(out, 1);
    put16(out, spec.bitCount);
    put32(out, spec.compression);
    put32(out, spec.imageSize.value_or(uint32_t(spec.pixels.size())));
    put32(out, 2835);
    put32(out, 2835);
    put32(out, spec.coloursUsed);
    put32(out, 0);
    // The rest of a longer header: filled with a pattern the loader must skip.
    for (uint32_t i = 40; i < spec.headerSize; ++i) out.push_back(uint8_t(0xA5));
    for (COLORREF c : spec.palette) {
        out.push_back(GetBValue(c));
        out.push_back(GetGValue(c));
        out.push_back(GetRValue(c));
        out.push_back(0);
    }
    return out;
}

inline Bytes bmpFile(const BmpSpec& spec) {
    Bytes info = infoHeader(spec);
    uint32_t offset = spec.pixelOffset.value_or(uint32_t(14 + info.size()));
    Bytes out;
    put16(out, 0x4D42);
    put32(out, uint32_t(14 + info.size() + spec.pixels.size()));
    put32(out, 0);
    put32(out, offset);
    out.insert(out.end(), info.begin(), info.end());
    if (out.size() < offset) out.resize(offset, 0);
    out.insert(out.end(), spec.pixels.begin(), spec.pixels.end());
    return out;
}

// 24-bit pixel bytes from rows of colours, listed as stored (bottom row first for a bottom-up image).
inline Bytes rows24(const std::vector<std::vector<COLORREF>>& storedRows) {
    Bytes out;
    for (const auto& row : storedRows) {
        size_t start = out.size();
        for (COLORREF c : row) {
            out.push_back(GetBValue(c));
            out.push_back(GetGValue(c));
            out.push_back(GetRValue(c));
        }
        while ((out.size() - start) % 4) out.push_back(0);
    }
    return out;
}

}  // namespace gfxtest
