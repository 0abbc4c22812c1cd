// The editor's image holders: every skin slot holds the right resource, the map pictures come
// from the "bmp" folder of the working directory, and releasing empties every slot.
#include "editor/editor_state.h"
#include "editor/images.h"
#include "tests/graphics/graphics_test_support.h"

#include <gtest/gtest.h>

using namespace gfxtest;

namespace {

// Loads the global image slots, draws their bitmaps onto a memory surface and compares sizes and
// single pixels with known values. LoadImages fills the skin slots and creates the map holders,
// ReadMapPicture then gives one map holder its bitmap, and ReleaseImages drops the holders
// themselves. The slots and `editorState` outlive a test, so the fixture resets both after each
// one.
constexpr COLORREF Background = RGB(0, 0, 160);
constexpr COLORREF Outline = RGB(26, 26, 26);
constexpr COLORREF Corner = RGB(49, 54, 50);
constexpr COLORREF NormalTop = RGB(64, 64, 64);
constexpr COLORREF LitTop = RGB(76, 86, 79);

struct Probe {
    int x, y;
    COLORREF colour;
};

struct SlotCase {
    int slot;
    int width, height;
    // An empty list leaves only the size to be checked, as for PanelBackground, whose colours have
    // a test of their own.
    std::vector<Probe> probes;  // pixels of the image drawn opaque at (0, 0)
};

// Slots of equal size are told apart by their probes: ButtonLeftNormal and ButtonLeftLit share the
// outline at (0, 1) and differ at (5, 1), while left and right pieces carry the outline at x 0 and
// x 9. The table is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const std::vector<SlotCase>& slotCases() {
    static const std::vector<SlotCase> cases = {
        {PanelBackground, 270, 695, {}},
        {ButtonLeftNormal, 10, 20, {{0, 1, Outline}, {5, 1, NormalTop}}},
        {ButtonLeftLit, 10, 20, {{0, 1, Outline}, {5, 1, LitTop}}},
        {ButtonMiddleNormal, 1, 20, {{0, 0, Outline}, {0, 1, NormalTop}}},
        {ButtonMiddleLit, 1, 20, {{0, 0, Outline}, {0, 1, LitTop}}},
        {ButtonRightNormal, 10, 20, {{9, 1, Outline}, {0, 1, NormalTop}}},
        {ButtonRightLit, 10, 20, {{9, 1, Outline}, {0, 1, LitTop}}},
        {AltButtonLeft, 10, 20, {{0, 0, Corner}, {0, 19, Corner}, {5, 1, NormalTop}}},
        {AltButtonMiddle, 1, 20, {{0, 1, NormalTop}}},
        {AltButtonRight, 10, 20, {{9, 0, Corner}, {9, 19, Corner}, {0, 1, NormalTop}}},
        {VThumbTop, 20, 10, {{0, 0, Corner}, {1, 0, Outline}, {1, 9, NormalTop}}},
        {VThumbMiddle, 20, 1, {{0, 0, Outline}, {1, 0, NormalTop}, {19, 0, Outline}}},
        {VThumbBottom, 20, 10, {{0, 9, Corner}, {1, 9, Outline}, {1, 0, NormalTop}}},
        {SquareButtonADark, 40, 40, {{5, 0, Outline}, {5, 1, RGB(64, 65, 65)}}},
        {SquareButtonALight, 40, 40, {{5, 0, Outline}, {5, 1, LitTop}}},
        {SquareButtonBDark, 40, 40, {{5, 0, RGB(43, 43, 43)}, {5, 1, RGB(106, 108, 108)}}},
        {SquareButtonBLight, 40, 40, {{5, 0, RGB(43, 43, 43)}, {5, 1, RGB(126, 142, 131)}}},
    };
    return cases;
}

class ImagesTest : public ::testing::Test {
protected:
    // Large enough for the biggest image, the 270 x 695 panel, to be drawn whole.
    Surface surface{280, 700, Background};
    TempDir dir;

    void SetUp() override {
        ASSERT_TRUE(surface.ready());
        // A null name yields the module of the running test program, so resources looked up
        // through this handle are the ones linked into it.
        editorState.instance = GetModuleHandleA(nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a failed ASSERT, so a test that stops early leaves no images
        // behind for the next one.
        ReleaseImages();
        editorState = EditorState{};
    }

    void writePicture(const std::string& name, int width) {
        BmpFields fields;
        fields.width = width;
        fields.height = 2;
        // The first stored row is the bottom one on screen, so RGB(4, 5, 6) appears at y 0 and
        // RGB(1, 2, 3) at y 1.
        fields.pixels =
            rows24({std::vector<COLORREF>(width, RGB(1, 2, 3)), std::vector<COLORREF>(width, RGB(4, 5, 6))});
        dir.write(name, bmpFile(fields));
    }
};

TEST_F(ImagesTest, EverySkinSlotHoldsItsResource) {
    LoadImages(surface.dc);
    for (const SlotCase& c : slotCases()) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot);
        Bitmap* image = SkinImages[c.slot].get();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->bitmapHandle(), nullptr);
        EXPECT_EQ(image->pixelWidth(), c.width);
        EXPECT_EQ(image->pixelHeight(), c.height);
        // Wiping the surface for each slot keeps pixels of the image drawn before from satisfying
        // a probe.
        surface.fill(Background);
        image->draw(surface.dc, 0, 0, FALSE, 0xFF00FF);
        for (const Probe& p : c.probes) EXPECT_EQ(surface.at(p.x, p.y), p.colour) << p.x << "," << p.y;
    }
}

TEST_F(ImagesTest, PanelBackgroundIsADarkGreyGreenWithoutMagenta) {
    LoadImages(surface.dc);
    ASSERT_NE(SkinImages[PanelBackground]->bitmapHandle(), nullptr);
    SkinImages[PanelBackground]->draw(surface.dc, 0, 0, FALSE, 0xFF00FF);
    long long sum[3] = {0, 0, 0}, count = 0;
    for (int y = 0; y < 695; y += 3)
        for (int x = 0; x < 270; x += 3) {
            COLORREF c = surface.at(x, y);
            // The limit of 66 rules out magenta and also the surface's own blue of 160, so a spot
            // the panel failed to cover is caught too. Every third pixel each way gives 232 x 90
            // samples.
            ASSERT_LE(GetRValue(c), 66);
            ASSERT_LE(GetGValue(c), 66);
            ASSERT_LE(GetBValue(c), 66);
            sum[0] += GetRValue(c);
            sum[1] += GetGValue(c);
            sum[2] += GetBValue(c);
            ++count;
        }
    EXPECT_NEAR(double(sum[0]) / count, 41, 1.5);
    EXPECT_NEAR(double(sum[1]) / count, 47, 1.5);
    EXPECT_NEAR(double(sum[2]) / count, 42, 1.5);
}

// At start only "bmp\M.bmp" is read; a map's picture is read when its map is loaded, and the
// other map slots are emptied then.
TEST_F(ImagesTest, MapPicturesAreReadWhenTheirMapIsLoadedAndSlot24NeverHasOne) {
    // Each file has its own width, so pixelWidth() tells which one was read. M24.bmp exists on
    // purpose: its slot must stay empty even though a file is there to read.
    writePicture("bmp/M03.bmp", 3);
    writePicture("bmp/M23.bmp", 5);
    writePicture("bmp/M.bmp", 4);
    writePicture("bmp/M24.bmp", 6);
    LoadImages(surface.dc);
    ASSERT_NE(UnnumberedMapImage, nullptr);
    EXPECT_EQ(UnnumberedMapImage->pixelWidth(), 4);
    for (int n = 0; n < MapImageCount; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(MapImages[n].get(), nullptr);
        // The holder exists from the start and only its bitmap is absent, so an unread picture is
        // recognised by the null handle and not by a null pointer.
        EXPECT_EQ(MapImages[n]->bitmapHandle(), nullptr) << "nothing read at start";
    }
    ReadMapPicture(3, surface.dc);
    ASSERT_NE(MapImages[3]->bitmapHandle(), nullptr);
    EXPECT_EQ(MapImages[3]->pixelWidth(), 3);
    MapImages[3]->draw(surface.dc, 0, 0, FALSE, 0xFF00FF);
    EXPECT_EQ(surface.at(0, 0), RGB(4, 5, 6));
    EXPECT_EQ(surface.at(2, 1), RGB(1, 2, 3));
    ReadMapPicture(23, surface.dc);
    EXPECT_EQ(MapImages[23]->pixelWidth(), 5);
    EXPECT_EQ(MapImages[3]->bitmapHandle(), nullptr) << "only the picture in use is kept";
    // Asking for NoMapLoaded reads nothing but still empties the slot used before, here 23.
    ReadMapPicture(NoMapLoaded, surface.dc);
    EXPECT_EQ(MapImages[NoMapLoaded]->bitmapHandle(), nullptr);
    EXPECT_EQ(MapImages[23]->bitmapHandle(), nullptr);
}

TEST_F(ImagesTest, ReleaseEmptiesEverySlotAndIsSafeWhenNothingIsLoaded) {
    ReleaseImages();
    LoadImages(surface.dc);
    // The second load meets slots that are already filled, and one release afterwards must still
    // clear them all.
    LoadImages(surface.dc);
    ReleaseImages();
    // After a release the pointers themselves are null, so LoadImages has to run again before a
    // slot is used.
    for (const auto& image : SkinImages) EXPECT_EQ(image, nullptr);
    for (const auto& image : MapImages) EXPECT_EQ(image, nullptr);
    EXPECT_EQ(UnnumberedMapImage, nullptr);
    ReleaseImages();
}

}  // namespace
