// The background colour wherever the map picture, the side panel and the bars leave the screen
// uncovered: around a picture smaller than the view, and in the edge strips once a large picture
// is scrolled away from them.
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_test;

COLORREF PictureColour(int32_t x, int32_t y) { return RGB(x / 10 % 200, y / 10 % 200, 90); }

class BackgroundTest : public support::EditorTest {
protected:
    void expectAt(int x, int y, COLORREF colour) { EXPECT_EQ(editor->pixel(x, y), colour) << x << ", " << y; }
};

TEST_F(BackgroundTest, ShowsAroundAPictureSmallerThanTheView) {
    ASSERT_TRUE(WritePicture("bmp/M05.bmp", 300, 200, PictureColour));
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64)));
    startEditor();
    ConfirmMap(*editor, 5);
    ASSERT_TRUE(editorState.mapLoaded);
    expectAt(155, 105, PictureColour(155, 105));
    expectAt(299, 199, PictureColour(299, 199));
    expectAt(301, 105, Background);
    expectAt(155, 201, Background);
    expectAt(455, 455, Background);
    expectAt(945, 300, Background);
    expectAt(700, 700, Background);
    expectAt(642, 300, BarColour);
}

TEST_F(BackgroundTest, ShowsInTheEdgeStripsOnceALargePictureIsScrolledAway) {
    ASSERT_TRUE(WritePicture("bmp/M05.bmp", 960, 800, PictureColour));
    ASSERT_TRUE(WriteMap(5, UniformMap(96, 80)));
    startEditor();
    ConfirmMap(*editor, 5);
    ASSERT_TRUE(editorState.mapLoaded);
    expectAt(945, 300, PictureColour(945, 300));
    expectAt(700, 700, PictureColour(700, 700));

    for (const POINT press : {POINT{100, 655}, POINT{655, 100}}) {
        editor->mouseDown(press.x, press.y);
        editor->mouseMove(press.x + 900 * (press.y == 655), press.y + 900 * (press.x == 655));
        editor->mouseUp(press.x + 900 * (press.y == 655), press.y + 900 * (press.x == 655));
    }
    ASSERT_EQ(editorState.scrollX, 32);
    ASSERT_EQ(editorState.scrollY, 16);
    expectAt(5, 5, PictureColour(325, 165));
    expectAt(635, 635, PictureColour(955, 795));
    expectAt(945, 300, Background);
    expectAt(700, 700, Background);
    expectAt(642, 300, BarColour);
}

}  // namespace
