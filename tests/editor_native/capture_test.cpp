// The mouse is the window's while a button is held: a release outside the window is seen, so
// a move back in with the button up paints nothing; moves outside, left of or above the window,
// hover no cell. Input goes the way the platform routes it (the stand-in's capture).
#include "platform/standin_test.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_test;

class CaptureTest : public support::EditorTest {
protected:
    void post(UINT message, int x, int y) {
        standin::test::postMouse(editor->window(), message, x, y);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    }
};

TEST_F(CaptureTest, AReleaseOutsideTheWindowEndsThePaintingThere) {
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 0)));
    startEditor();
    ConfirmMap(*editor, 5);
    editor->clickControl(NoPassButton);

    post(WM_LBUTTONDOWN, CellX(20), CellY(20));
    EXPECT_EQ(GetCapture(), editor->window());
    post(WM_MOUSEMOVE, -30, CellY(20));
    EXPECT_EQ(editorState.hoverX, 0);
    EXPECT_EQ(editorState.hoverY, 0);
    post(WM_MOUSEMOVE, CellX(20), -15);
    post(WM_LBUTTONUP, -30, -15);
    EXPECT_FALSE(editorState.leftHeld) << "the release outside reached the editor";
    EXPECT_EQ(GetCapture(), nullptr);
    post(WM_MOUSEMOVE, CellX(22), CellY(20));
    post(WM_MOUSEMOVE, CellX(24), CellY(20));

    for (int32_t row = 0; row < 64; ++row)
        for (int32_t column = 0; column < 64; ++column)
            ASSERT_EQ(GridCell(row, column), row == 20 && column == 20 ? 3 : 0) << row << ", " << column;
    editor->key('Z', true);
    EXPECT_EQ(GridCell(20, 20), 0) << "the stroke ended at the release";
}

TEST_F(CaptureTest, ADraggedThumbFollowsTheMouseBeyondTheWindowAndStopsAtItsTrack) {
    ASSERT_TRUE(WriteMap(3, UniformMap(96, 80, 0)));
    startEditor();
    ConfirmMap(*editor, 3);
    post(WM_LBUTTONDOWN, 100, 655);
    post(WM_MOUSEMOVE, 300, 655);
    EXPECT_EQ(editorState.scrollX, 30);
    post(WM_MOUSEMOVE, -200, 655);
    EXPECT_EQ(editorState.scrollX, 0) << "left of the window the thumb stops at its track's start";
    post(WM_LBUTTONUP, -200, 655);
    EXPECT_EQ(editorState.dragMode, DragMode::None);
    post(WM_MOUSEMOVE, 300, 655);
    EXPECT_EQ(editorState.scrollX, 0) << "no drag once released outside";
}

}  // namespace
