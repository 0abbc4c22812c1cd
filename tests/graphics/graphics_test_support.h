// Helpers for the graphics and widget tests: a 32-bit drawing surface read back with GetPixel,
// a temporary working folder, and .bmp files built byte by byte (tests/support/bmp_file.h).
#pragma once

#include "platform/win32.h"
#include "tests/support/bmp_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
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
            fs::path candidate = fs::temp_directory_path(error) /
                                 ("vell-gfx-" + std::to_string(stamp) + "-" + std::to_string(++counter));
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

// The .bmp builder, shared with the editor's tests.
using support::BmpFields;
using support::bmpFile;
using support::infoHeader;
using support::put16;
using support::put32;
using support::rows24;

}  // namespace gfxtest
