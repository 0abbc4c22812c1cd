// The command-line tool against the editor it accompanies: a render has the pixels of the
// editor's composed view at every scroll, and pack makes the "M.srf" the editor's command makes.
#include "cli/cli.h"
#include "cli/map_canvas.h"
#include "cli/png_image.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <sstream>

namespace fs = std::filesystem;

namespace {

using namespace editor_test;
using support::Bytes;
using support::ReadFileBytes;
using support::WriteFileBytes;

// Runs the command-line tool and the editor in one process on the same files and compares what
// they produce. For render, the tool draws the whole map into a PNG, and the editor's offscreen
// view is then held against the matching part of it at each scroll position in ThumbDrags. For
// pack, the editor's own command makes the file first and the tool has to arrive at the same
// bytes. RunTool discards the tool's text output, so the tests see only its exit code and its
// files.
int RunTool(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    return RunCli(arguments, out, err);
}

// Makes a picture shifted by a few pixels differ from the right one. Red repeats after 251 pixels,
// but green has moved on by 35 there, so distant columns do not look alike either.
COLORREF PictureColour(int32_t x, int32_t y) { return RGB(x % 251, (x / 7 + y) % 256, y % 241); }

// Every value in every pass class, crosses included, over the whole map; the ring closed.
AreaMapRecord MixedMap(int32_t width, int32_t height) {
    AreaMapRecord map = UniformMap(width, height);
    // Ring cells alternate between 3 and 7, which both hold bits 1 and 2. Inside, the row / 5 term
    // shifts the pattern every five rows: row 5, column 2 is (35 + 6 + 1) % 8 = 2.
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
            MapCell(map, row, column) =
                OnRing(row, column, width, height) ? 3 + 4 * (column % 2) : (row * 7 + column * 3 + row / 5) % 8;
    return map;
}

class ToolAgainstEditorTest : public support::EditorTest {
protected:
    // The view's 640 x 640 pixels of the composed screen, as RGB.
    std::vector<uint8_t> editorView() const {
        // Copying into a canvas of its own leaves the editor's surface untouched and cuts off the
        // bars and the side panel, which a render does not have.
        MapCanvas copy(640, 640);
        EXPECT_TRUE(copy.ok());
        BitBlt(copy.dc(), 0, 0, 640, 640, editorState.offscreenDc, 0, 0, SRCCOPY);
        return copy.takeRgb();
    }

    // Drags a thumb from one point to another, as a user does.
    void drag(int fromX, int fromY, int toX, int toY) {
        editor->mouseMove(fromX, fromY);
        editor->mouseDown(fromX, fromY);
        editor->mouseMove(toX, toY);
        editor->mouseUp(toX, toY);
    }
};

TEST_F(ToolAgainstEditorTest, RenderHasTheEditorsPixelsWhereverTheViewIs) {
    struct Case {
        const char* name;
        int32_t width, height;
        int32_t pictureWidth, pictureHeight;  // 0: no picture file
    };
    const Case cases[] = {
        {"large map with its picture", 96, 80, 960, 800},
        {"small map without a picture", 64, 64, 0, 0},
        {"picture smaller than the map", 96, 80, 700, 555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteMap(5, MixedMap(c.width, c.height)));
        // Without this the second case would still find the picture of the first one.
        fs::remove_all("bmp");
        if (c.pictureWidth) {
            ASSERT_TRUE(WritePicture("bmp/M05.bmp", c.pictureWidth, c.pictureHeight, PictureColour));
        }
        ASSERT_EQ(RunTool({"render", "M05.map", "-o", "render.png"}), 0);
        const Bytes png = ReadFileBytes("render.png");
        PngImage render;
        std::string problem;
        ASSERT_EQ(DecodePng(png.data(), png.size(), 960, 800, render, problem), PngDecodeResult::Ok) << problem;
        // A render covers the whole map at ten pixels a cell, not just the part the editor shows.
        ASSERT_EQ(render.width, c.width * 10);
        ASSERT_EQ(render.height, c.height * 10);

        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
        for (const ThumbDrag& view : ThumbDrags) {
            // An entry with fromX 0 stands for the view as it is, without a drag.
            if (view.fromX) drag(view.fromX, view.fromY, view.toX, view.toY);
            // The view shows 64 cells each way, so a map 96 x 80 scrolls at most 32 and 16 cells
            // and a map 64 x 64 not at all. The shared table is cut down to that.
            const int32_t scrollX = std::min(view.scrollX, c.width - 64);
            const int32_t scrollY = std::min(view.scrollY, c.height - 64);
            ASSERT_EQ(editorState.scrollX, scrollX);
            ASSERT_EQ(editorState.scrollY, scrollY);
            const std::vector<uint8_t> screen = editorView();
            ASSERT_EQ(screen.size(), 640u * 640u * 3u);
            // Counts the differences and keeps only the first, since a shifted view could
            // otherwise report up to 409600 failures.
            size_t differing = 0;
            std::string first;
            for (int32_t y = 0; y < 640; ++y)
                for (int32_t x = 0; x < 640; ++x) {
                    // The screen copy has three bytes a pixel and the render four, whose alpha is
                    // not compared. With scrollX 32, view column 5 belongs to render column 325.
                    const uint8_t* s = &screen[(static_cast<size_t>(y) * 640 + x) * 3];
                    const int32_t rx = x + scrollX * 10, ry = y + scrollY * 10;
                    const uint8_t* r = &render.rgba[(static_cast<size_t>(ry) * render.width + rx) * 4];
                    if (s[0] == r[0] && s[1] == r[1] && s[2] == r[2]) continue;
                    if (differing++ == 0)
                        first = std::to_string(x) + ", " + std::to_string(y) + ": screen (" + std::to_string(s[0]) +
                                ", " + std::to_string(s[1]) + ", " + std::to_string(s[2]) + "), render (" +
                                std::to_string(r[0]) + ", " + std::to_string(r[1]) + ", " + std::to_string(r[2]) + ")";
                }
            EXPECT_EQ(differing, 0u) << "scroll " << scrollX << ", " << scrollY << "; first at " << first;
        }
        // The next round replaces the files and starts a new editor on them.
        stopEditor();
    }
}

TEST_F(ToolAgainstEditorTest, PackMakesTheEditorsPackage) {
    Bytes prefix(3000), picture(70000);
    for (size_t i = 0; i < prefix.size(); ++i) prefix[i] = static_cast<uint8_t>(i * 31);
    // The i / 300 term keeps the bytes from repeating every 256, so a block that was moved or
    // written twice would show.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 17 + i / 300);
    ASSERT_TRUE(WriteFileBytes("pref.srf", prefix));
    ASSERT_TRUE(WriteFileBytes("M.jpg", picture));
    startEditor();
    editor->clickControl(ConvertButton);
    ASSERT_TRUE(messages.boxes().empty());
    const Bytes fromEditor = ReadFileBytes("M.srf");
    ASSERT_EQ(fromEditor.size(), prefix.size() + picture.size());
    stopEditor();

    // Replaces the editor's package with a single byte; otherwise a pack that wrote nothing would
    // pass on the file already there.
    ASSERT_TRUE(WriteFileBytes("M.srf", Bytes{1}));
    ASSERT_EQ(RunTool({"pack"}), 0);
    EXPECT_EQ(ReadFileBytes("M.srf"), fromEditor);
}

}  // namespace
