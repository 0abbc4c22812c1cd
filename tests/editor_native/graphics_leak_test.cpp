// Bitmap loading and drawing, the image holders and widget drawing leave no GDI object behind,
// on their failure paths too; counted by the stand-in.
#include "editor/editor_state.h"
#include "editor/images.h"
#include "graphics/bitmap.h"
#include "graphics/cp1250_text.h"
#include "platform/standin_test.h"
#include "tests/graphics/graphics_test_support.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <memory>

using namespace gfxtest;

namespace {

// Checks by counting that loading, drawing, replacing and dropping images gives back each drawing
// object it takes. Each test starts from a baseline, lets images and widgets come and go, and
// compares the live count with that baseline plus the bitmaps that should be held at that point.
// The widget list, the editor state and the loaded images are shared by the whole program, so the
// fixture clears them around each test.
class GraphicsLeakTest : public ::testing::Test {
protected:
    void SetUp() override {
        widgetList.clear();
        editorState = EditorState{};
        editorState.instance = GetModuleHandleA(nullptr);
        surface = std::make_unique<Surface>(300, 120, RGB(0, 0, 0));
        // Counted last, so that the objects of the surface itself are part of the baseline and
        // only what a test adds shows up.
        baseline = standin::test::liveGdiObjects();
    }
    void TearDown() override {
        widgetList.clear();
        ReleaseImages();
        surface.reset();
        editorState = EditorState{};
    }

    std::string picture(const char* name, void (*change)(BmpFields&) = nullptr) {
        BmpFields fields;
        fields.width = 3;
        fields.height = 2;
        fields.pixels =
            rows24({{RGB(1, 2, 3), RGB(4, 5, 6), RGB(255, 0, 255)}, {RGB(7, 8, 9), RGB(0, 0, 0), RGB(9, 9, 9)}});
        // The change runs on the finished fields, just before the bytes are built, so it can
        // contradict the pixels already set.
        if (change) change(fields);
        return dir.write(name, bmpFile(fields));
    }

    TempDir dir;
    std::unique_ptr<Surface> surface;
    int baseline = 0;
};

TEST_F(GraphicsLeakTest, BitmapLoadsDrawsAndFailuresLeaveNothingBehind) {
    std::string good = picture("good.bmp");
    std::string shortData = picture("short.bmp", [](BmpFields& s) {
        // The full size is recorded before the pixels are cut to 4 bytes, so the header promises
        // more than the file holds.
        s.imageSize = uint32_t(s.pixels.size());
        s.pixels.resize(4);
    });
    std::string tooManyColours = picture("colours.bmp", [](BmpFields& s) { s.coloursUsed = 300; });
    std::string refused = picture("refused.bmp", [](BmpFields& s) { s.bitCount = 7; });
    std::string longHeader = picture("long.bmp", [](BmpFields& s) { s.headerSize = 124; });
    std::string notBmp = dir.write("text.bmp", Bytes(80, 'x'));
    HDC dc = surface->dc;
    {
        Bitmap bitmap(dc, good.c_str());
        ASSERT_NE(bitmap.bitmapHandle(), nullptr);
        int loaded = standin::test::liveGdiObjects();
        EXPECT_EQ(loaded, baseline + 1);
        bitmap.draw(dc, 1, 1, FALSE, 0xFF00FF);
        bitmap.draw(dc, 1, 1, TRUE, 0xFF00FF);
        EXPECT_EQ(standin::test::liveGdiObjects(), loaded) << "draw keeps its memory DC";
        // The list ends with the good file, so exactly one bitmap must be held at the count,
        // whatever the refused files before it left.
        for (const std::string& path : {good, shortData, tooManyColours, refused, longHeader, notBmp, good})
            bitmap.loadFromFile(dc, path.c_str());
        EXPECT_EQ(standin::test::liveGdiObjects(), loaded) << "a reload keeps the old image";
        // A failed load also drops the image held before it, hence the baseline and not one more.
        bitmap.loadFromFile(dc, "missing.bmp");
        EXPECT_EQ(standin::test::liveGdiObjects(), baseline);
        bitmap.loadFromResource(dc, 2000, editorState.instance);
        bitmap.loadFromResource(dc, 2010, editorState.instance);
        bitmap.loadFromResource(dc, 1999, editorState.instance);
        EXPECT_EQ(standin::test::liveGdiObjects(), baseline);
        Bitmap solid(dc, 4, 4, RGB(10, 20, 30));
        EXPECT_EQ(standin::test::liveGdiObjects(), baseline + 1) << "the solid fill keeps its DC or brush";
        solid.draw(dc, 0, 0, FALSE, 0xFF00FF);
        // Gives the bitmap an image again, so that both destructors have one to release at the end
        // of the block.
        bitmap.loadFromFile(dc, good.c_str());
    }
    EXPECT_EQ(standin::test::liveGdiObjects(), baseline);
}

TEST_F(GraphicsLeakTest, ImagesAndWidgetDrawingLeaveNothingBehind) {
    picture("bmp/M00.bmp");
    picture("bmp/M.bmp");
    LoadImages(surface->dc);
    // The second read must replace the first picture; one kept from each would make the count one
    // too high.
    ReadMapPicture(0, surface->dc);
    ReadMapPicture(0, surface->dc);
    int loaded = standin::test::liveGdiObjects();
    EXPECT_EQ(loaded, baseline + SkinImageCount + 2) << "the skins, M.bmp and the one map picture in use";

    const WidgetKind kinds[] = {Panel, Button, HorizontalThumb, VerticalThumb, Hidden, Label};
    for (int i = 0; i < 16; ++i) {
        WidgetKind kind = kinds[i % 6];
        widgetList.append(std::make_unique<Widget>(0, kind, 10 + 15 * i, 10, 40 + 15 * i, 60, true, 40 * i));
        // The literal is split because a hex escape takes in every hex digit that follows, and "e"
        // is one.
        widgetList.byId(widgetList.size())
            ->setText("Ulo\x9Eit v\x9A"
                      "e");
    }
    WidgetLook look;
    look.skins = EditorWidgetSkins();
    look.litId = 13;
    // Widgets start 15 pixels apart and the last ends at 265, so steps of 7 at height 20 put the
    // mouse over each of them.
    for (int x = 0; x < 300; x += 7) {
        look.mouseX = x;
        look.mouseY = 20;
        widgetList.drawAll(surface->dc, look);
        ASSERT_EQ(standin::test::liveGdiObjects(), loaded) << "after a draw with the mouse at " << x;
    }
    RECT r{0, 0, 100, 20};
    DrawText1250(surface->dc, "Potvrdit", &r, DT_SINGLELINE);
    EXPECT_EQ(standin::test::liveGdiObjects(), loaded);

    ReleaseImages();
    EXPECT_EQ(standin::test::liveGdiObjects(), baseline);
    // The widgets are still listed but the images are gone, so this draws with a fresh look
    // instead of the one filled while they were loaded.
    widgetList.drawAll(surface->dc, WidgetLook{});
    EXPECT_EQ(standin::test::liveGdiObjects(), baseline);
}

}  // namespace
