// Editor behaviour that needs the stand-in's own test hooks: scrolling with held arrow keys,
// the window receiving every composed screen, and composing without leaking drawing objects.
#include "platform/standin_test.h"
#include "shell/engine_hooks.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_test;
namespace standin_test = standin::test;

class KeysTest : public support::EditorTest {
protected:
    void TearDown() override {
        // The scrolling test ends with left and up still held; without this the next test would
        // start with them down.
        standin_test::releaseAllKeys();
        support::EditorTest::TearDown();
    }

    void loadRinged(int32_t width, int32_t height) {
        AreaMapRecord map = UniformMap(width, height);
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t column = 0; column < width; ++column) {
                // The ring differs in colour from the inside, so a pixel at the edge of the view
                // tells whether the map's border has been reached.
                if (row == 0 || column == 0 || row == height - 1 || column == width - 1) MapCell(map, row, column) = 3;
            }
        }
        ASSERT_TRUE(WriteMap(5, map));
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
    }

    // One frame with the key held down.
    static void frameWith(int virtualKey) {
        standin_test::setKeyDown(virtualKey, true);
        OnKeys();
        standin_test::setKeyDown(virtualKey, false);
    }
};

TEST_F(KeysTest, ArrowKeysMoveNothingOnAMapThatFitsTheView) {
    startEditor();
    for (const int key : {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN}) {
        frameWith(key);
        EXPECT_TRUE(editorState.needsRedraw) << "a held key presents even when nothing moves";
    }
    EXPECT_EQ(editorState.scrollX, 0);
    EXPECT_EQ(editorState.scrollY, 0);
    EXPECT_EQ(ControlRect(HScrollThumb), Rect(0, 645, 640, 665));
    EXPECT_EQ(ControlRect(VScrollThumb), Rect(645, 0, 665, 640));
}

TEST_F(KeysTest, HeldRightArrowScrollsToTheLastColumnsAndStops) {
    loadRinged(96, 80);
    // Cells are 10 pixels wide, so x 631 is column 63 while nothing is scrolled.
    EXPECT_EQ(editor->pixel(631, 301), Background) << "column 63 is inside the map";
    standin_test::setKeyDown(VK_RIGHT, true);
    // The values fit a thumb moving 10 pixels a frame on a track of 640 for 96 columns: 10 * 96 /
    // 640 = 1.5 is cut to 1, 20 gives 3, and 30 gives 4.5, cut to 4.
    const int32_t expectedScroll[] = {1, 3, 4, 6, 7, 9};
    for (const int32_t scroll : expectedScroll) {
        OnKeys();
        EXPECT_EQ(editorState.scrollX, scroll);
    }
    for (int frame = 0; frame < 30; ++frame) OnKeys();
    // The thumb covers 64 of 96 columns, 426 of 640 pixels, which leaves 214 to travel; the scroll
    // stops at 96 - 64 = 32.
    EXPECT_EQ(ControlRect(HScrollThumb).left(), 214);
    EXPECT_EQ(editorState.scrollX, 32);
    EXPECT_EQ(editor->pixel(631, 301), Grey3) << "the view ends with the map's last column";
    EXPECT_EQ(editor->pixel(621, 301), Background);
    standin_test::setKeyDown(VK_RIGHT, false);

    standin_test::setKeyDown(VK_DOWN, true);
    for (int frame = 0; frame < 20; ++frame) OnKeys();
    standin_test::setKeyDown(VK_DOWN, false);
    // With 80 rows the thumb is 512 pixels long, so it stops at 640 - 512 = 128 and the scroll at
    // 80 - 64 = 16.
    EXPECT_EQ(ControlRect(VScrollThumb).top(), 128);
    EXPECT_EQ(editorState.scrollY, 16);
    EXPECT_EQ(editor->pixel(301, 631), Grey3);

    standin_test::setKeyDown(VK_LEFT, true);
    standin_test::setKeyDown(VK_UP, true);
    for (int frame = 0; frame < 30; ++frame) OnKeys();
    EXPECT_EQ(editorState.scrollX, 0);
    EXPECT_EQ(editorState.scrollY, 0);
    EXPECT_EQ(editor->pixel(1, 301), Grey3);
}

TEST_F(KeysTest, FramesWithoutArrowKeysPresentNothing) {
    loadRinged(96, 80);
    // Only the difference from here on matters, whatever starting and loading have presented.
    const int before = standin_test::presentCount(editor->window());
    OnKeys();
    EXPECT_FALSE(editorState.needsRedraw);
    EXPECT_EQ(standin_test::presentCount(editor->window()), before);
    frameWith(VK_RIGHT);
    EXPECT_GT(standin_test::presentCount(editor->window()), before);
}

TEST_F(KeysTest, WindowShowsEveryComposedScreen) {
    loadRinged(96, 80);
    editor->clickControl(NoBuildButton);
    editor->click(CellX(20), CellY(20));
    frameWith(VK_RIGHT);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = standin_test::windowPixels(editor->window(), &width, &height);
    ASSERT_EQ(width, 950);
    ASSERT_EQ(height, 705);
    // The frame scrolled by one column, so column 20 now starts at x 190: (191, 202) lies in the
    // clicked cell and (201, 201) in its right neighbour. The last point is the window's last
    // pixel.
    for (const POINT p : {POINT{0, 0}, POINT{201, 201}, POINT{191, 202}, POINT{631, 301}, POINT{700, 20},
                          POINT{300, 655}, POINT{949, 704}}) {
        const COLORREF offscreen = editor->pixel(p.x, p.y);
        // A COLORREF keeps red in its lowest byte, the window's pixels keep blue there: RGB(1, 2,
        // 3) is 0x030201 and must be compared as 0x010203.
        const uint32_t expected = (GetRValue(offscreen) << 16) | (GetGValue(offscreen) << 8) | GetBValue(offscreen);
        EXPECT_EQ(pixels[static_cast<size_t>(p.y) * width + p.x] & 0xFFFFFF, expected) << p.x << ", " << p.y;
    }
}

TEST_F(KeysTest, ComposingLeaksNoDrawingObjects) {
    AreaMapRecord map = UniformMap(96, 80);
    for (size_t i = 0; i < map.cells.size(); ++i) map.cells[i] = static_cast<int32_t>(i % 8);
    ASSERT_TRUE(WriteMap(5, map));
    startEditor();
    ConfirmMap(*editor, 5);
    ASSERT_TRUE(editorState.mapLoaded);
    // Counted after the load, so that what the editor keeps for the loaded map is not taken for a
    // leak.
    const int live = standin_test::liveGdiObjects();
    for (int n = 0; n < 10; ++n) {
        editor->mouseMove(100 + n * 20, 100);
        // Five frames each way move a thumb by about 50 pixels, short of both ends, so every frame
        // composes a newly scrolled view.
        frameWith(n % 2 ? VK_RIGHT : VK_DOWN);
    }
    editor->clickControl(NoBuildButton);
    editor->click(CellX(30), CellY(30));
    EXPECT_EQ(standin_test::liveGdiObjects(), live);
}

}  // namespace
