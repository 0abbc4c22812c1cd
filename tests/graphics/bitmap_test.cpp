// Bitmap: loading .bmp files built byte by byte, loading the program's bitmap resources, solid
// bitmaps, and drawing opaque or with a transparent colour.
#include "graphics/bitmap.h"
#include "tests/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

using namespace gfxtest;

namespace {

// Loads small pictures whose pixels are known, draws them on a memory surface and compares the
// result pixel by pixel. The file tests start from the fields of bottomUp24, change what the case
// is about, turn them into bytes with bmpFile, write those to the temporary folder and hand the
// path to Bitmap. The resource tests take their images from the running module instead. Drawings
// stay on the fixture's surface until it is filled again, so a test that draws twice in one place
// and expects background there must refill it in between.
constexpr COLORREF Red = RGB(200, 30, 40);
constexpr COLORREF Green = RGB(20, 180, 60);
constexpr COLORREF Blue = RGB(10, 40, 220);
constexpr COLORREF White = RGB(250, 250, 250);
// The colour passed to draw as the transparent one. It occurs once in Picture, at column 2 of row
// 1, so opaque and transparent drawing differ in exactly that pixel.
constexpr COLORREF Magenta = RGB(255, 0, 255);
// Expected where the file supplied no pixel bytes. Picture has no black of its own, so such pixels
// can't be mistaken for loaded ones.
constexpr COLORREF Black = RGB(0, 0, 0);
// Differs from every colour in Picture and from Black, so an untouched pixel can be told from a
// drawn one.
constexpr COLORREF Background = RGB(0, 90, 90);

// The test picture as the user sees it, top row first.
const std::vector<std::vector<COLORREF>> Picture = {{Red, White, Green}, {Green, Blue, Magenta}};

// With a positive height the file stores the bottom row first, hence Picture[1] before Picture[0].
// A row is 3 x 3 = 9 bytes padded to 12, which makes 24 bytes of pixels.
BmpFields bottomUp24() {
    BmpFields fields;
    fields.width = 3;
    fields.height = 2;
    fields.pixels = rows24({Picture[1], Picture[0]});
    return fields;
}

class BitmapTest : public ::testing::Test {
protected:
    // Must be large enough for a picture and the ring around it: GetPixel outside the surface
    // gives CLR_INVALID, which never equals Background.
    Surface surface{12, 10, Background};
    // Also the working directory during a test, so a bare file name is looked up in this fresh
    // folder.
    TempDir dir;

    // Checks that `rows` lie at (x, y) and that the ring of pixels around them is untouched.
    void expectDrawn(int x, int y, const std::vector<std::vector<COLORREF>>& rows) {
        // Needs at least one row, and all rows as long as the first. The sizes become int because
        // the loops start at -1, which would turn into a huge number when compared with a size_t.
        int h = int(rows.size()), w = int(rows[0].size());
        for (int row = -1; row <= h; ++row)
            for (int col = -1; col <= w; ++col) {
                // For a picture of 3 x 2 the loops visit 5 x 4 pixels, 6 inside and 14 in the
                // ring. The range test also keeps row and col of -1 from being used as indices on
                // the next line.
                bool inside = row >= 0 && row < h && col >= 0 && col < w;
                COLORREF expected = inside ? rows[row][col] : Background;
                EXPECT_EQ(surface.at(x + col, y + row), expected) << "at picture pixel " << col << "," << row;
            }
    }
};

TEST_F(BitmapTest, BottomUpFileDrawsOpaqueWithMagentaAndTransparentWithout) {
    // The temporary path string lives until the end of this declaration, so its c_str() is valid
    // while the constructor runs.
    Bitmap bitmap(surface.dc, dir.write("p.bmp", bmpFile(bottomUp24())).c_str());
    ASSERT_NE(bitmap.bitmapHandle(), nullptr);
    EXPECT_EQ(bitmap.pixelWidth(), 3);
    EXPECT_EQ(bitmap.pixelHeight(), 2);

    bitmap.draw(surface.dc, 2, 3, FALSE, Magenta);
    expectDrawn(2, 3, Picture);

    // Without this the magenta pixel of the opaque draw would still be there, and skipping it in
    // the transparent draw would look like a failure.
    surface.fill(Background);
    bitmap.draw(surface.dc, 2, 3, TRUE, Magenta);
    expectDrawn(2, 3, {{Red, White, Green}, {Green, Blue, Background}});
}

TEST_F(BitmapTest, TopDownFileIsDrawnUprightAtItsTrueSize) {
    BmpFields fields = bottomUp24();
    // A negative height marks a top-down file, so the rows go in as Picture has them, top row
    // first.
    fields.height = -2;
    fields.pixels = rows24(Picture);
    Bitmap bitmap(surface.dc, dir.write("t.bmp", bmpFile(fields)).c_str());
    ASSERT_NE(bitmap.bitmapHandle(), nullptr);
    // pixelHeight keeps the sign from the header; a caller who wants the number of rows has to
    // take the absolute value.
    EXPECT_EQ(bitmap.pixelHeight(), -2);

    bitmap.draw(surface.dc, 4, 4, FALSE, Magenta);
    expectDrawn(4, 4, Picture);
    surface.fill(Background);
    bitmap.draw(surface.dc, 4, 4, TRUE, Magenta);
    expectDrawn(4, 4, {{Red, White, Green}, {Green, Blue, Background}});
}

// Info headers of 40, 108 and 124 bytes, with and without a palette: the bytes past the first
// 40 are skipped and the palette that follows them gives the colours.
struct HeaderCase {
    uint32_t headerSize;
    bool paletted;
};

class BitmapHeaderTest : public BitmapTest, public ::testing::WithParamInterface<HeaderCase> {};

// The palette starts at 14 + headerSize, that is at byte 54, 122 or 138. Looking for it at 54 each
// time would take the extra header bytes for colours.
TEST_P(BitmapHeaderTest, LongerHeadersAreSkippedBeforeThePalette) {
    BmpFields fields = bottomUp24();
    fields.headerSize = GetParam().headerSize;
    if (GetParam().paletted) {
        fields.bitCount = 8;
        fields.coloursUsed = 5;
        fields.palette = {Red, White, Green, Blue, Magenta};
        // Indices into the palette above: 2, 3, 4 are Green, Blue, Magenta and 0, 1, 2 are Red,
        // White, Green. The fourth byte of each row is padding.
        fields.pixels = {2, 3, 4, 0, 0, 1, 2, 0};  // bottom row, then top row, each padded to 4
    }
    Bitmap bitmap(surface.dc, dir.write("h.bmp", bmpFile(fields)).c_str());
    ASSERT_NE(bitmap.bitmapHandle(), nullptr);
    bitmap.draw(surface.dc, 1, 1, FALSE, Magenta);
    expectDrawn(1, 1, Picture);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitmapHeaderTest,
                         ::testing::Values(HeaderCase{40, false}, HeaderCase{108, false}, HeaderCase{124, false},
                                           HeaderCase{40, true}, HeaderCase{108, true}, HeaderCase{124, true}));

TEST_F(BitmapTest, PixelDataEndingEarlyStillLoadsWithTheRestBlack) {
    BmpFields fields = bottomUp24();
    // Taken before the pixels are cut, so the header promises 24 bytes while the file holds 12.
    fields.imageSize = uint32_t(fields.pixels.size());
    fields.pixels.resize(12);  // only the bottom row is in the file
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.loadFromFile(surface.dc, dir.write("s.bmp", bmpFile(fields)).c_str()));
    bitmap.draw(surface.dc, 2, 2, FALSE, Magenta);
    // The 12 bytes present are the bottom row, so it is the top row that stays black.
    expectDrawn(2, 2, {{Black, Black, Black}, Picture[1]});
}

TEST_F(BitmapTest, ImageSizeZeroReadsNoPixelBytes) {
    BmpFields fields = bottomUp24();
    // The 24 pixel bytes are still in the file; the black result shows that the loader goes by
    // this field and does not work out the size itself.
    fields.imageSize = 0;
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.loadFromFile(surface.dc, dir.write("z.bmp", bmpFile(fields)).c_str()));
    bitmap.draw(surface.dc, 2, 2, FALSE, Magenta);
    expectDrawn(2, 2, {{Black, Black, Black}, {Black, Black, Black}});
}

TEST_F(BitmapTest, ImageSizeBeyondTheImageCopiesOnlyWhatTheImageHolds) {
    BmpFields fields = bottomUp24();
    // Claims 1048576 bytes for an image that holds 24. The file really has 256 KiB of extra bytes,
    // so the copy has to be limited by the image and not by the end of the file.
    fields.imageSize = 1u << 20;
    fields.pixels.resize(fields.pixels.size() + 256 * 1024, 0xEE);
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.loadFromFile(surface.dc, dir.write("big.bmp", bmpFile(fields)).c_str()));
    bitmap.draw(surface.dc, 2, 2, FALSE, Magenta);
    expectDrawn(2, 2, Picture);
}

TEST_F(BitmapTest, PixelOffsetPastTheEndLoadsABlackImage) {
    BmpFields fields = bottomUp24();
    fields.pixelOffset = 5000;
    Bytes file = bmpFile(fields);
    // Fixes the file at 14 + 40 + 24 = 78 bytes, whatever the builder did about the offset, so
    // that 5000 lies well past the end.
    file.resize(54 + fields.pixels.size());
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.loadFromFile(surface.dc, dir.write("o.bmp", file).c_str()));
    bitmap.draw(surface.dc, 2, 2, FALSE, Magenta);
    expectDrawn(2, 2, {{Black, Black, Black}, {Black, Black, Black}});
}

// Files the loader refuses: the bitmap ends empty and draws nothing.
struct RejectCase {
    const char* what;
    Bytes file;
};

// Changes one aspect of an otherwise good file, so a refusal can be put down to that change. The
// parameter is a plain function pointer, so the lambdas passed in can't capture anything.
Bytes withHeader(void (*change)(BmpFields&)) {
    BmpFields fields = bottomUp24();
    change(fields);
    return bmpFile(fields);
}

std::vector<RejectCase> rejectCases() {
    Bytes good = bmpFile(bottomUp24());
    Bytes wrongType = good;
    wrongType[0] = 'P';
    return {
        {"empty file", {}},
        {"shorter than the file header", Bytes(good.begin(), good.begin() + 10)},
        {"type is not BM", wrongType},
        {"info header cut short", Bytes(good.begin(), good.begin() + 14 + 39)},
        {"more than 256 colours used", withHeader([](BmpFields& s) {
             // All 300 palette entries are in the file, so the refusal has to come from the count
             // and not from missing data.
             s.bitCount = 8;
             s.coloursUsed = 300;
             s.palette.assign(300, Red);
         })},
        {"header size below 40", withHeader([](BmpFields& s) { s.headerSize = 12; })},
        {"header size 0", withHeader([](BmpFields& s) { s.headerSize = 0; })},
        {"bit count the platform does not know", withHeader([](BmpFields& s) { s.bitCount = 7; })},
        {"dimensions too large for any section", withHeader([](BmpFields& s) {
             // One row alone would take nearly 8 GiB, and its size no longer fits in 32 bits.
             s.width = 0x7FFFFFFF;
             s.height = 0x7FFFFFFF;
             s.bitCount = 32;
         })},
    };
}

TEST_F(BitmapTest, RefusedFilesLeaveAnEmptyBitmapThatDrawsNothing) {
    for (const RejectCase& c : rejectCases()) {
        SCOPED_TRACE(c.what);
        // The same name is used for each case; write truncates, so a shorter file keeps nothing of
        // the one before.
        std::string path = dir.write("r.bmp", c.file);
        // Both ways of loading are tried. The constructor returns no result, so the null handle is
        // how a caller notices the failure.
        Bitmap constructed(surface.dc, path.c_str());
        EXPECT_EQ(constructed.bitmapHandle(), nullptr);
        Bitmap loaded;
        EXPECT_FALSE(loaded.loadFromFile(surface.dc, path.c_str()));
        EXPECT_EQ(loaded.bitmapHandle(), nullptr);
        constructed.draw(surface.dc, 0, 0, FALSE, Magenta);
        EXPECT_EQ(surface.at(0, 0), Background);
    }
}

TEST_F(BitmapTest, MissingFileAndEmptyNameGiveAnEmptyBitmap) {
    for (const char* name : {"no-such-file.bmp", ""}) {
        Bitmap bitmap(surface.dc, name);
        EXPECT_EQ(bitmap.bitmapHandle(), nullptr) << name;
        EXPECT_EQ(bitmap.pixelWidth(), 0);
        EXPECT_EQ(bitmap.pixelHeight(), 0);
    }
    // At 64 bytes this is longer than both headers together, so it is refused for its content. The
    // zero sizes below show that no dimensions are kept from a refused file.
    Bitmap notBmp(surface.dc, dir.write("x.bmp", Bytes(64, 'x')).c_str());
    EXPECT_EQ(notBmp.bitmapHandle(), nullptr);
    EXPECT_EQ(notBmp.pixelWidth(), 0);
    EXPECT_EQ(notBmp.pixelHeight(), 0);
}

// Why a load failed: no file there, or a file the loader refuses. A folder or a device is no
// file: "NUL" opens on Windows (reading it gives nothing), yet the loader counts it as missing.
TEST_F(BitmapTest, ALoadSaysWhetherThePictureIsMissingOrRefused) {
    std::filesystem::create_directory(dir.path / "folder.bmp");
    struct Case {
        std::filesystem::path file;
        BitmapFileLoad result;
    } const cases[] = {
        {dir.path / "none.bmp", BitmapFileLoad::Missing},
        {dir.path / "folder.bmp", BitmapFileLoad::Missing},
        {"NUL", BitmapFileLoad::Missing},
        {"", BitmapFileLoad::Missing},
        {dir.write("text.bmp", Bytes(64, 'x')), BitmapFileLoad::Refused},
        {dir.write("empty.bmp", {}), BitmapFileLoad::Refused},
        {dir.write("good.bmp", bmpFile(bottomUp24())), BitmapFileLoad::Loaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        Bitmap bitmap;
        EXPECT_EQ(bitmap.loadFile(surface.dc, c.file), c.result);
        // The handle has to agree with the result: an image exists exactly when the load says
        // Loaded.
        EXPECT_EQ(bitmap.bitmapHandle() != nullptr, c.result == BitmapFileLoad::Loaded);
    }
}

TEST_F(BitmapTest, ReloadingDeletesTheOldImageEvenWhenTheNewLoadFails) {
    std::string good = dir.write("g.bmp", bmpFile(bottomUp24()));
    Bitmap bitmap(surface.dc, good.c_str());
    HBITMAP old = bitmap.bitmapHandle();
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(bitmap.loadFromFile(surface.dc, dir.write("bad.bmp", Bytes(20, 'x')).c_str()));
    EXPECT_EQ(bitmap.bitmapHandle(), nullptr);
    BITMAP info{};
    // GetObjectA returns 0 for a deleted handle. Ask before the next load, since a new bitmap
    // could be given the same handle value.
    EXPECT_EQ(GetObjectA(old, sizeof info, &info), 0) << "the old bitmap is still alive";

    BmpFields fields = bottomUp24();
    // Stores the top row where a bottom-up file has its bottom one, so this picture appears with
    // its rows swapped and can't be confused with the one loaded just before.
    fields.pixels = rows24({Picture[0], Picture[1]});
    ASSERT_TRUE(bitmap.loadFromFile(surface.dc, good.c_str()));
    ASSERT_TRUE(bitmap.loadFromFile(surface.dc, dir.write("flipped.bmp", bmpFile(fields)).c_str()));
    bitmap.draw(surface.dc, 2, 2, FALSE, Magenta);
    expectDrawn(2, 2, {Picture[1], Picture[0]});
}

TEST_F(BitmapTest, EmptyBitmapDrawsNothing) {
    Bitmap empty;
    empty.draw(surface.dc, 0, 0, FALSE, Magenta);
    empty.draw(surface.dc, 0, 0, TRUE, Magenta);
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x) ASSERT_EQ(surface.at(x, y), Background);
}

TEST_F(BitmapTest, SolidBitmapFillsItsWholeArea) {
    Bitmap solid(surface.dc, 4, 3, Blue);
    ASSERT_NE(solid.bitmapHandle(), nullptr);
    EXPECT_EQ(solid.pixelWidth(), 4);
    EXPECT_EQ(solid.pixelHeight(), 3);
    solid.draw(surface.dc, 5, 5, FALSE, Magenta);
    expectDrawn(5, 5, std::vector<std::vector<COLORREF>>(3, std::vector<COLORREF>(4, Blue)));
}

struct SkinSize {
    int id;
    int width;
    int height;
};

TEST_F(BitmapTest, EverySkinResourceLoadsAtItsSize) {
    const SkinSize sizes[] = {
        {2000, 270, 695}, {2001, 10, 20}, {2002, 10, 20}, {2003, 1, 20},  {2004, 1, 20},  {2005, 10, 20},
        {2006, 10, 20},   {2007, 10, 20}, {2008, 1, 20},  {2009, 10, 20}, {2010, 20, 10}, {2011, 20, 1},
        {2012, 20, 10},   {2013, 40, 40}, {2014, 40, 40}, {2015, 40, 40}, {2016, 40, 40},
    };
    // The handle of the running executable, so the skin bitmaps have to be linked into the test
    // program itself.
    HINSTANCE module = GetModuleHandleA(nullptr);
    for (const SkinSize& s : sizes) {
        SCOPED_TRACE(s.id);
        Bitmap skin;
        ASSERT_TRUE(skin.loadFromResource(surface.dc, s.id, module));
        EXPECT_NE(skin.bitmapHandle(), nullptr);
        EXPECT_EQ(skin.pixelWidth(), s.width);
        EXPECT_EQ(skin.pixelHeight(), s.height);
    }
}

TEST_F(BitmapTest, ResourceLoadsBottomUpPixelsUpright) {
    // The vertical thumb's top cap: its top row is outline with dark grey-green corners.
    Bitmap cap(surface.dc, 2010, GetModuleHandleA(nullptr));
    ASSERT_NE(cap.bitmapHandle(), nullptr);
    // The cap is 20 x 10, too wide for the fixture's surface of 12 x 10. Drawn at (1, 1) it covers
    // columns 1 to 20 and rows 1 to 10.
    Surface wide(24, 12, Background);
    cap.draw(wide.dc, 1, 1, FALSE, Magenta);
    // Tells the two ways up apart: with the rows flipped this pixel would have the bottom left
    // colour, RGB(26, 26, 26).
    EXPECT_EQ(wide.at(1, 1), RGB(49, 54, 50));
    EXPECT_EQ(wide.at(2, 1), RGB(26, 26, 26));
    EXPECT_EQ(wide.at(2, 10), RGB(64, 64, 64));
    EXPECT_EQ(wide.at(1, 10), RGB(26, 26, 26));
    EXPECT_EQ(wide.at(1, 11), Background);
}

TEST_F(BitmapTest, MissingOrNonBitmapResourceGivesAnEmptyBitmap) {
    HINSTANCE module = GetModuleHandleA(nullptr);
    for (int id : {1999, 1000, 0}) {
        Bitmap bitmap(surface.dc, id, module);
        EXPECT_EQ(bitmap.bitmapHandle(), nullptr) << id;
        // The constructor and a later load on the same object have to agree that there is no such
        // bitmap.
        EXPECT_FALSE(bitmap.loadFromResource(surface.dc, id, module)) << id;
    }
}

}  // namespace
