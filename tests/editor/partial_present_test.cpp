// Painting events present only what changed: after every step of a random sequence of strokes,
// brush outlines, hovers, scrolls, zooms, brush changes and the changes view shown and hidden,
// the window's pixels are exactly a whole composition of the same state; and a painting move
// leaves the rest of the window alone.
#include "editor/layout.h"
#include "editor/screen.h"
#include "editor/overview.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace editor_test;

// A 32-bit top-down bitmap of the screen's size in a memory DC, its pixels readable.
class ScreenCopy {
public:
    ScreenCopy() {
        dc_ = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = ScreenWidth;
        info.bmiHeader.biHeight = -ScreenHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        kept_ = SelectObject(dc_, bitmap_);
    }
    ~ScreenCopy() {
        SelectObject(dc_, kept_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;

    HDC dc() const { return dc_; }
    // The pixels.
    const uint32_t* pixels() const {
        return static_cast<const uint32_t*>(bits_);
    }
    void takeWindow(HWND window) {
        HDC windowDc = GetDC(window);
        BitBlt(dc_, 0, 0, ScreenWidth, ScreenHeight, windowDc, 0, 0, SRCCOPY);
        ReleaseDC(window, windowDc);
    }

private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ kept_ = nullptr;
    void* bits_ = nullptr;
};

class PartialPresentTest : public support::EditorTest {
protected:
    void SetUp() override {
        // A map of every value in irregular patches, on a picture whose pixels all differ.
        AreaMapRecord map = UniformMap(96, 80);
        std::mt19937 random(7);
        for (int32_t& cell : map.cells) cell = static_cast<int32_t>(random() % 8);
        ASSERT_TRUE(WriteMap(5, map));
        ASSERT_TRUE(WritePicture("bmp/M05.bmp", 960, 800, [](int32_t x, int32_t y) {
            return RGB((x * 7 + y) & 0xFF, (y * 5) & 0xFF, (x ^ y) & 0xFF);
        }));
        startEditor(true);
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
    }

    // The first pixel where the window differs from a whole composition, or -1.
    long firstDifference() {
        window.takeWindow(editor->window());
        ComposeWholeScreen(whole.dc());
        const uint32_t* shown = window.pixels();
        const uint32_t* expected = whole.pixels();
        for (long i = 0; i < long{ScreenWidth} * ScreenHeight; ++i)
            if ((shown[i] & 0xFFFFFF) != (expected[i] & 0xFFFFFF)) return i;
        return -1;
    }

    ScreenCopy window;
    ScreenCopy whole;
};

TEST_F(PartialPresentTest, TheWindowIsAWholeCompositionAfterEveryStep) {
    std::mt19937 random(2024);
    const auto pick = [&random](int from, int to) { return from + static_cast<int>(random() % (to - from + 1)); };
    int held = 0;  // moves left in the current stroke
    for (int step = 0; step < 200; ++step) {
        const int x = pick(0, 700), y = pick(0, 700);
        std::string what;
        switch (pick(0, 14)) {
        case 0:
            what = "press";
            editor->mouseDown(pick(1, 639), pick(1, 639));
            held = pick(2, 8);
            break;
        case 12:
            // Where the mouse rests: the outline stays, only the cells change.
            what = "press in place";
            editor->mouseDown(editorState.mouseX, editorState.mouseY);
            held = pick(0, 3);
            if (held == 0) editor->mouseUp(editorState.mouseX, editorState.mouseY);
            break;
        case 13: {
            what = "thumb drag";
            const Rect thumb = ControlRect(pick(0, 1) ? HScrollThumb : VScrollThumb);
            const int fromX = (thumb.left() + thumb.right()) / 2, fromY = (thumb.top() + thumb.bottom()) / 2;
            editor->mouseDown(fromX, fromY);
            editor->mouseMove(fromX + pick(-200, 200), fromY + pick(-200, 200));
            editor->mouseUp(editorState.mouseX, editorState.mouseY);
            held = 0;
            break;
        }
        case 1:
            what = "scroll";
            editor->wheel(pick(0, 1) ? WHEEL_DELTA : -WHEEL_DELTA, pick(1, 639), pick(1, 639), false,
                          pick(0, 1) == 1);
            break;
        case 2:
            what = "zoom";
            editor->wheel(pick(0, 1) ? WHEEL_DELTA : -WHEEL_DELTA, pick(1, 639), pick(1, 639), true);
            break;
        case 3:
            what = "brush";
            editor->key('1' + pick(0, 4));
            break;
        case 4:
            what = "brush size";
            editor->key(pick(0, 1) ? VK_OEM_6 : VK_OEM_4);
            break;
        case 14:
            // The frames of changed cells and their count follow the strokes that come.
            what = "changes view";
            editor->key('D');
            break;
        default:
            // Mostly moves in the view, a stroke's with the button held; some leave it.
            what = held > 0 ? "stroke move" : "hover";
            editor->mouseMove(pick(0, 5) == 0 ? x : pick(1, 639), pick(0, 5) == 0 ? y : pick(1, 639));
            if (held > 0 && --held == 0) {
                what = "release";
                editor->mouseUp(editorState.mouseX, editorState.mouseY);
            }
            break;
        }
        const long at = firstDifference();
        ASSERT_EQ(at, -1) << "step " << step << " (" << what << "): pixel (" << at % ScreenWidth << ", "
                          << at / ScreenWidth << ") differs";
    }
}

// A mark drawn straight into the window far from the mouse survives painting moves and hovers in
// the view, and goes with the next whole presentation (a scroll).
TEST_F(PartialPresentTest, APaintingMoveLeavesTheRestOfTheWindowAlone) {
    editor->mouseMove(CellX(3), CellY(3));
    const RECT mark{600, 600, 610, 610};
    const auto drawMark = [&] {
        HDC dc = GetDC(editor->window());
        HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        FillRect(dc, &mark, brush);
        DeleteObject(brush);
        ReleaseDC(editor->window(), dc);
    };
    const auto markShown = [&] {
        window.takeWindow(editor->window());
        return (window.pixels()[605 * ScreenWidth + 605] & 0xFFFFFF) == 0x010203;
    };
    drawMark();
    editor->mouseMove(CellX(4), CellY(3));
    EXPECT_TRUE(markShown()) << "a hover";
    editor->mouseDown(CellX(4), CellY(4));
    editor->mouseMove(CellX(5), CellY(5));
    editor->mouseUp(CellX(5), CellY(5));
    EXPECT_TRUE(markShown()) << "a stroke";
    editor->wheel(-WHEEL_DELTA, CellX(5), CellY(5));
    EXPECT_FALSE(markShown()) << "a scroll presents the whole screen";
}

// WM_PAINT shows the whole screen over whatever the window held, and painting goes on from it.
TEST_F(PartialPresentTest, AWmPaintShowsTheWholeScreenAndPaintingGoesOnFromIt) {
    editor->mouseMove(CellX(3), CellY(3));
    HDC dc = GetDC(editor->window());
    const RECT all{0, 0, ScreenWidth, ScreenHeight};
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(editor->window(), dc);
    InvalidateRect(editor->window(), nullptr, TRUE);
    UpdateWindow(editor->window());
    EXPECT_EQ(firstDifference(), -1) << "after WM_PAINT";
    editor->mouseDown(CellX(4), CellY(4));
    editor->mouseMove(CellX(6), CellY(5));
    editor->mouseUp(CellX(6), CellY(5));
    EXPECT_EQ(firstDifference(), -1) << "after a stroke";
}

// The window is shown with its whole start screen before any event, from the WM_PAINT that
// showing it brings (nothing is composed into it while it is still hidden).
class StartScreenTest : public support::EditorTest {};

TEST_F(StartScreenTest, TheShownWindowHoldsTheWholeStartScreen) {
    ASSERT_TRUE(WriteMap(1, UniformMap(64, 64)));
    startEditor(true);
    ScreenCopy window, whole;
    window.takeWindow(editor->window());
    ComposeWholeScreen(whole.dc());
    long differing = 0;
    for (long i = 0; i < long{ScreenWidth} * ScreenHeight; ++i)
        if ((window.pixels()[i] & 0xFFFFFF) != (whole.pixels()[i] & 0xFFFFFF)) ++differing;
    EXPECT_EQ(differing, 0);
}

}  // namespace

namespace {

// Tab shows the overview by presenting only the view's side of the screen: the window must show
// what a whole composition gives, whatever brush is lit and whatever control the mouse is over,
// and so again after the arrow keys and back in the map view.
TEST_F(PartialPresentTest, TheOverviewShownByTabIsAWholeComposition) {
    for (const int32_t brushButton : {NoAirButton, NoBuildButton}) {
        SCOPED_TRACE(brushButton);
        editor->clickControl(brushButton);
        const Rect over = ControlRect(brushButton == NoAirButton ? SaveButton : NoGroundButton);
        editor->mouseMove((over.left() + over.right()) / 2, (over.top() + over.bottom()) / 2);
        editor->key(VK_TAB);
        ASSERT_TRUE(OverviewShown());
        EXPECT_EQ(firstDifference(), -1);
        editor->key(VK_RIGHT);
        EXPECT_EQ(firstDifference(), -1);
        editor->key(VK_TAB);
        ASSERT_FALSE(OverviewShown());
        EXPECT_EQ(firstDifference(), -1);
    }
}

}  // namespace
