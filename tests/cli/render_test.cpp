// render: the whole map in one PNG with the picture under it, the grey cells, the crosses and the
// grid, at each scale; without picture or grid; and what happens when the picture is missing.
// That the part the editor shows has the editor's pixels is shown in the editor's tests.
#include "cli/png_image.h"
#include "tests/cli/cli_fixture.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

constexpr COLORREF Background = RGB(210, 255, 210);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Red = RGB(255, 0, 0);

COLORREF PictureColour(int32_t x, int32_t y) { return RGB(x % 256, y % 256, 77); }

struct Rendered {
    PngImage image;
    COLORREF at(int32_t x, int32_t y) const {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return RGB(p[0], p[1], p[2]);
    }
};

Rendered Read(const fs::path& png) {
    const Bytes bytes = ReadFileBytes(png);
    Rendered rendered;
    std::string problem;
    EXPECT_EQ(DecodePng(bytes.data(), bytes.size(), 2000, 2000, rendered.image, problem), PngDecodeResult::Ok)
        << problem;
    return rendered;
}

class RenderTest : public ::testing::Test {
protected:
    // Map 5, 64 x 64 cells, the sample values, with cells (row 2, columns 2 to 5) holding 0, 1, 4
    // and 7; its picture a pattern that differs at every pixel.
    void SetUp() override {
        map = SampleMap(64, 64);
        MapCell(map, 2, 2) = 0;
        MapCell(map, 2, 3) = 1;
        MapCell(map, 2, 4) = 4;
        MapCell(map, 2, 5) = 7;
        ASSERT_TRUE(WriteMapFile("M05.map", map));
        ASSERT_TRUE(WritePicture("bmp/M05.bmp", PatternPicture(640, 640, PictureColour)));
    }

    // Checks the cells (row 2, columns 2 to 5) at the scale: picture, grey, picture with a cross,
    // dark grey with a cross; `under` gives what shows beneath a cell of class 0.
    template <class Under>
    void expectCells(const Rendered& r, int32_t scale, Under under) {
        const int32_t size = 10 * scale;
        const int32_t top = 2 * size;
        for (int32_t column = 2; column <= 5; ++column) {
            SCOPED_TRACE(testing::Message() << "column " << column);
            const int32_t left = column * size;
            const int32_t value = MapCell(map, 2, column);
            // Just inside the cell's top-left corner: never on a line or a cross.
            const int32_t x = left + 1, y = top + size - 2;
            const COLORREF fill = value % 4 == 0 ? under(x, y) : RGB(PassGrey(value), PassGrey(value), PassGrey(value));
            EXPECT_EQ(r.at(x, y), fill);
            EXPECT_EQ(r.at(left + 2, top + 2), value >= 4 ? Red : (value % 4 ? fill : under(left + 2, top + 2)));
            const int32_t end = left + size - 2, bottom = top + size - 2;
            EXPECT_EQ(r.at(end, bottom), value >= 4 ? Red : (value % 4 ? fill : under(end, bottom)));
        }
    }

    static int32_t PassGrey(int32_t value) {
        const int32_t greys[4] = {0, 127, 95, 63};
        return greys[value % 4];
    }

    support::TempFolder folder;
    AreaMapRecord map;
};

TEST_F(RenderTest, WholeMapAtScaleOneWithPictureOverlayAndGrid) {
    const ToolRun run = Tool({"render", "M05.map"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Rendered r = Read("M05.png");
    ASSERT_EQ(r.image.width, 640);
    ASSERT_EQ(r.image.height, 640);
    expectCells(r, 1, PictureColour);
    for (const int32_t k : {0, 1, 31, 63})
        for (const int32_t along : {0, 7, 333, 639}) {
            EXPECT_EQ(r.at(along, k * 10), Black) << "horizontal line " << k;
            EXPECT_EQ(r.at(k * 10, along), Black) << "vertical line " << k;
        }
    // The last column and row of pixels belong to the last cells (the dark grey ring).
    EXPECT_EQ(r.at(639, 333), RGB(63, 63, 63));
    EXPECT_EQ(r.at(333, 639), RGB(63, 63, 63));
}

// 10 pixels per cell times the scale, no more: the render lies pixel for pixel over the map's
// picture, whatever the map's size.
TEST_F(RenderTest, IsExactlyTheMapsCellsInEachSizeAndScale) {
    ASSERT_TRUE(WriteMapFile("M07.map", SampleMap(96, 80)));
    ASSERT_TRUE(WritePicture("bmp/M07.bmp", PatternPicture(960, 800, PictureColour)));
    struct Case {
        const char* map;
        const char* scale;
        int32_t width, height;
    } const cases[] = {{"M07.map", "1", 960, 800},
                       {"M07.map", "2", 1920, 1600},
                       {"M05.map", "1", 640, 640},
                       {"M05.map", "3", 1920, 1920}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map << " at scale " << c.scale);
        for (const char* grid : {"--no-grid", ""}) {
            std::vector<std::string> arguments = {"render", c.map, "--scale", c.scale, "-o", "out.png"};
            if (*grid) arguments.push_back(grid);
            ASSERT_EQ(Tool(arguments).exitCode, 0);
            const Bytes bytes = ReadFileBytes("out.png");
            PngImage image;
            std::string problem;
            ASSERT_EQ(DecodePng(bytes.data(), bytes.size(), 4000, 4000, image, problem), PngDecodeResult::Ok)
                << problem;
            EXPECT_EQ(image.width, c.width) << grid;
            EXPECT_EQ(image.height, c.height) << grid;
        }
    }
}

TEST_F(RenderTest, LargerScalesMakeEachPicturePixelABlock) {
    const ToolRun run = Tool({"render", "M05.map", "--scale", "2", "-o", "big.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Rendered r = Read("big.png");
    ASSERT_EQ(r.image.width, 1280);
    ASSERT_EQ(r.image.height, 1280);
    const auto under = [](int32_t x, int32_t y) { return PictureColour(x / 2, y / 2); };
    expectCells(r, 2, under);
    EXPECT_EQ(r.at(40 + 5, 40 + 6), under(45, 46));
    EXPECT_EQ(r.at(40 + 6, 40 + 6), under(46, 46));
    for (const int32_t k : {0, 3, 63}) {
        EXPECT_EQ(r.at(21, k * 20), Black);
        EXPECT_EQ(r.at(k * 20, 21), Black);
    }
    EXPECT_NE(r.at(10, 41), Black) << "no line between the grid lines";
}

TEST_F(RenderTest, WithoutGridOrPicture) {
    ASSERT_EQ(Tool({"render", "M05.map", "--no-grid", "-o", "plain.png"}).exitCode, 0);
    Rendered r = Read("plain.png");
    ASSERT_EQ(r.image.width, 640);
    ASSERT_EQ(r.image.height, 640);
    EXPECT_EQ(r.at(20, 20), PictureColour(20, 20)) << "no line at the corner of cell (2, 2)";

    ASSERT_EQ(Tool({"render", "M05.map", "--no-picture", "-o", "bare.png"}).exitCode, 0);
    r = Read("bare.png");
    expectCells(r, 1, [](int32_t, int32_t) { return Background; });
}

// A picture smaller than the map covers its own pixels only: the background shows beside it
// and below it, whichever way its rows are stored.
TEST_F(RenderTest, SmallerPictureLeavesTheBackgroundBesideAndBelowIt) {
    AreaMapRecord open = SampleMap(64, 64);
    std::fill(open.cells.begin(), open.cells.end(), 0);
    ASSERT_TRUE(WriteMapFile("M06.map", open));
    const auto colour = [](int32_t x, int32_t y) { return RGB(x % 256, 200, y % 256); };
    for (const bool topDown : {false, true}) {
        SCOPED_TRACE(topDown ? "rows stored top down" : "rows stored bottom up");
        support::BmpFields fields;
        fields.width = 300;
        fields.height = topDown ? -200 : 200;
        std::vector<std::vector<COLORREF>> stored(200);
        for (int32_t y = 0; y < 200; ++y)
            for (int32_t x = 0; x < 300; ++x)
                stored[static_cast<size_t>(topDown ? y : 199 - y)].push_back(colour(x, y));
        fields.pixels = support::rows24(stored);
        ASSERT_TRUE(WritePicture("small.bmp", support::bmpFile(fields)));
        ASSERT_EQ(Tool({"render", "M06.map", "--picture", "small.bmp", "--no-grid", "-o", "small.png"}).exitCode, 0);
        const Rendered r = Read("small.png");
        ASSERT_EQ(r.image.width, 640);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{299, 3}, std::pair{7, 199}, std::pair{299, 199}})
            EXPECT_EQ(r.at(x, y), colour(x, y)) << x << ", " << y;
        for (const auto& [x, y] :
             {std::pair{300, 0}, std::pair{639, 199}, std::pair{0, 200}, std::pair{299, 200}, std::pair{639, 639}})
            EXPECT_EQ(r.at(x, y), Background) << x << ", " << y;
    }
}

TEST_F(RenderTest, PictureFromElsewhereOrMissing) {
    ASSERT_TRUE(WritePicture(u8"jiný obrázek.bmp",
                             PatternPicture(900, 700, [](int32_t x, int32_t y) { return RGB(y % 256, 5, x % 256); })));
    ToolRun run = Tool({"render", "M05.map", "--picture", "jiný obrázek.bmp", "-o", "výsledek.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Rendered r = Read(u8"výsledek.png");
    ASSERT_EQ(r.image.width, 640) << "a larger picture is cut at the map's edge";
    expectCells(r, 1, [](int32_t x, int32_t y) { return RGB(y % 256, 5, x % 256); });

    fs::remove("bmp/M05.bmp");
    run = Tool({"render", "M05.map"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("note: " + Utf8(fs::path("bmp") / "M05.bmp") + ": missing or not loadable"),
              std::string::npos)
        << run.err;
    r = Read("M05.png");
    expectCells(r, 1, [](int32_t, int32_t) { return Background; });

    fs::copy_file("M05.map", "other.map");
    run = Tool({"render", "other.map"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.err.find("other.map is not named M00.map to M23.map"), std::string::npos) << run.err;
    expectCells(Read("other.png"), 1, [](int32_t, int32_t) { return Background; });

    run = Tool({"render", "M05.map", "--picture", "none.bmp"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "vellmark-area render: none.bmp: missing, or not a .bmp picture the editor can load\n");
}

}  // namespace
