// Hostile .bmp files found while fuzzing the loader, and headers that ask for more than any
// picture of the editor needs: each is refused or loaded within its own bytes, never read or
// written past a buffer, and never makes the program claim gigabytes.
#include "graphics/bitmap.h"
#include "tests/support/bmp_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using support::BmpFields;
using support::Bytes;

// A .bmp file with a 40-byte info header and the given fields; `coloursUsed` palette entries
// and `pixelBytes` bytes of 0x33 follow it.
Bytes File(int32_t width, int32_t height, uint16_t bits, uint32_t coloursUsed, uint32_t imageSize, size_t pixelBytes) {
    BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitCount = bits;
    fields.coloursUsed = coloursUsed;
    fields.palette.assign(coloursUsed, RGB(0x33, 0x33, 0x33));
    fields.pixels.assign(pixelBytes, 0x33);
    fields.imageSize = imageSize;
    return support::bmpFile(fields);
}

class HostileBitmapTest : public ::testing::Test {
protected:
    void SetUp() override {
        dc = CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
        path = (std::filesystem::temp_directory_path() /
                ("vell-hostile-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".bmp"))
                   .string();
    }
    void TearDown() override {
        DeleteDC(dc);
        std::error_code error;
        std::filesystem::remove(path, error);
    }

    const char* Write(const Bytes& bytes) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file) {
            EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
            std::fclose(file);
        }
        return path.c_str();
    }

    HDC dc = nullptr;
    std::string path;
};

TEST_F(HostileBitmapTest, PaletteLongerThanTheHeaderBufferIsRefused) {
    // The palette of 300 entries is really there: reading it whole would run past the buffer.
    Bitmap bitmap;
    EXPECT_FALSE(bitmap.loadFromFile(dc, Write(File(4, 4, 8, 300, 16, 16))));
    EXPECT_EQ(bitmap.bitmapHandle(), nullptr);
}

TEST_F(HostileBitmapTest, HeadersAskingForGigabytesAreRefusedBeforeAnythingIsAllocated) {
    struct Case {
        const char* what;
        int32_t width;
        int32_t height;
        uint16_t bits;
    };
    const Case cases[] = {
        {"20000 x 20000 at 32 bits", 20000, 20000, 32},
        {"top-down 30000 x 30000 at 24 bits", 30000, -30000, 24},
        {"2^31 - 1 square at 32 bits", 0x7FFFFFFF, 0x7FFFFFFF, 32},
        {"a row of 2^31 - 1 pixels at 1 bit, 2^31 - 1 rows", 0x7FFFFFFF, 0x7FFFFFFF, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap bitmap;
        EXPECT_FALSE(bitmap.loadFromFile(dc, Write(File(c.width, c.height, c.bits, 0, 64, 64))));
        EXPECT_EQ(bitmap.bitmapHandle(), nullptr);
    }
}

TEST_F(HostileBitmapTest, LargestSectionsAreRefusedByTheSystemToo) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 0x7FFFFFFF;
    info.bmiHeader.biHeight = 0x7FFFFFFF;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP section = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    EXPECT_EQ(section, nullptr);
    EXPECT_EQ(pixels, nullptr);
    if (section) {
        DeleteObject(section);
    }
}

}  // namespace
