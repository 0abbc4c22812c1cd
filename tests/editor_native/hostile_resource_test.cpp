// Bitmap resources with hostile headers, registered through the stand-in's resource table: the
// loader refuses what does not fit its header buffer or the resource's own bytes, and copies no
// more pixel bytes than the resource holds.
#include "graphics/bitmap.h"
#include "platform/standin_resources.h"
#include "platform/standin_test.h"
#include "tests/support/bmp_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace {

using support::Bytes;

// A resource of 4 x 2 pixels at 8 bits: a 40-byte header, `entries` palette entries of which
// entry 1 is the colour of every pixel, then `pixelBytes` bytes of index 1.
Bytes Resource(uint32_t coloursUsed, uint32_t entries, uint32_t imageSize, size_t pixelBytes) {
    support::BmpFields fields;
    fields.width = 4;
    fields.height = 2;
    fields.bitCount = 8;
    fields.coloursUsed = coloursUsed;
    fields.palette.assign(entries, RGB(0, 0, 0));
    if (entries > 1) fields.palette[1] = RGB(0x20, 0x80, 0xC0);
    fields.imageSize = imageSize;
    Bytes bytes = support::infoHeader(fields);
    bytes.insert(bytes.end(), pixelBytes, 1);
    return bytes;
}

class HostileResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        dc = CreateCompatibleDC(nullptr);
        ASSERT_NE(dc, nullptr);
        target = CreateCompatibleBitmap(dc, 8, 8);
        ASSERT_NE(target, nullptr);
        kept = SelectObject(dc, target);
    }
    void TearDown() override {
        SelectObject(dc, kept);
        DeleteObject(target);
        DeleteDC(dc);
    }

    // Registers the bytes under a fresh resource number; each copy lives as long as the test
    // program, as registered resources do. The copy is exactly as long as the resource, so a
    // read past its end is a read past the allocation.
    int Register(const Bytes& bytes) {
        static int next = 0x3000;
        static std::deque<std::unique_ptr<uint8_t[]>> copies;
        copies.emplace_back(new uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), copies.back().get());
        const standin::EmbeddedResource entry{2, next, copies.back().get(), bytes.size()};
        EXPECT_TRUE(standin::registerResources(&entry, 1));
        return next++;
    }

    HDC dc = nullptr;
    HBITMAP target = nullptr;
    HGDIOBJ kept = nullptr;
};

TEST_F(HostileResourceTest, PaletteLongerThanTheBufferOrTheResourceIsRefused) {
    const int objects = standin::test::liveGdiObjects();
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"300 entries, all present", Resource(300, 300, 8, 8)},
        {"entries claimed far past the end", Resource(0x40000000u, 2, 8, 8)},
        {"257 entries claimed, 256 present", Resource(257, 256, 0, 0)},
        {"header only, its two palette entries missing", Resource(2, 0, 0, 0)},
        {"shorter than the header", Bytes(39, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitmap bitmap;
        EXPECT_FALSE(bitmap.loadFromResource(dc, Register(c.bytes), nullptr));
        EXPECT_EQ(bitmap.bitmapHandle(), nullptr);
        bitmap.draw(dc, 0, 0, FALSE, 0xFF00FF);
    }
    EXPECT_EQ(standin::test::liveGdiObjects(), objects);
}

TEST_F(HostileResourceTest, ImageSizeBeyondTheResourceCopiesOnlyWhatIsThere) {
    // Two palette entries, then one row of four pixels where the header claims 4 KiB.
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.loadFromResource(dc, Register(Resource(2, 2, 4096, 4)), nullptr));
    bitmap.draw(dc, 0, 0, FALSE, 0xFF00FF);
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0x20, 0x80, 0xC0));  // the bottom row is stored first
    EXPECT_EQ(GetPixel(dc, 3, 1), RGB(0x20, 0x80, 0xC0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
}

}  // namespace
