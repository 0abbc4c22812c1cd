// overview: the sheet of a folder's 24 maps as one PNG of 640 pixels a side times the scale,
// each place showing its map's cells over its picture (read the right way up, of any layout the
// editor reads), its number, dimmed where the area file is missing or damaged; and the refusals.
#include "cli/png_image.h"
#include "editor/overview_drawing.h"
#include "tests/cli/cli_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

constexpr COLORREF AsColour(uint32_t rgb) { return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }
constexpr COLORREF Top = RGB(220, 30, 30);
constexpr COLORREF Bottom = RGB(30, 30, 220);
constexpr COLORREF Palette = RGB(40, 90, 160);

struct Sheet {
    PngImage image;
    COLORREF at(int32_t x, int32_t y) const {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return RGB(p[0], p[1], p[2]);
    }
};

// Map n: 96 x 80 cells when n is even, else 64 x 64, every cell of class n % 4 (no building
// where n % 3 is 0 leaves it out: those cells are plain); map 3 missing, map 4 damaged.
class OverviewCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int32_t map = 0; map < 24; ++map) {
            if (map == 3) continue;
            AreaMapRecord record;
            record.width = map % 2 == 0 ? 96 : 64;
            record.height = map % 2 == 0 ? 80 : 64;
            record.cells.assign(static_cast<size_t>(record.width) * record.height, map % 4);
            ASSERT_TRUE(WriteMapFile("maps" / fs::path(MapName(map)), record));
        }
        Bytes damaged = ReadFileBytes("maps/M04.map");
        damaged[17] = 20;  // the height byte
        ASSERT_TRUE(WriteFileBytes("maps/M04.map", damaged));
        // A 24-bit picture, red above and blue below, and a picture of one palette colour.
        ASSERT_TRUE(WritePicture("maps/bmp/M08.bmp",
                                 PatternPicture(960, 800, [](int32_t, int32_t y) { return y < 400 ? Top : Bottom; })));
        ASSERT_TRUE(WritePicture("maps/bmp/M12.bmp", PlainPicture(960, 800)));
    }

    static int32_t Width(int32_t map) { return map % 2 == 0 ? 96 : 64; }
    static int32_t Height(int32_t map) { return map % 2 == 0 ? 80 : 64; }

    support::TempFolder folder;
};

TEST_F(OverviewCommandTest, TheSheetHasItsSizeAndEveryMapInItsPlace) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        std::vector<std::string> line = {"overview", "maps", "-o", "sheet.png"};
        if (scale != 1) line.insert(line.end(), {"--scale", std::to_string(scale)});
        const ToolRun run = Tool(line);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.err.find("M03.map: missing"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("M04.map: damaged: height out of range"), std::string::npos) << run.err;

        const Bytes bytes = ReadFileBytes("sheet.png");
        Sheet sheet;
        std::string problem;
        ASSERT_EQ(DecodePng(bytes.data(), bytes.size(), 4000, 4000, sheet.image, problem), PngDecodeResult::Ok)
            << problem;
        const int32_t side = 640 * scale;
        ASSERT_EQ(sheet.image.width, side);
        ASSERT_EQ(sheet.image.height, side);

        for (int32_t map = 0; map < 24; ++map) {
            SCOPED_TRACE(testing::Message() << "map " << map);
            const bool unavailable = map == 3 || map == 4;
            const RECT area = OverviewPictureArea(map, side, unavailable ? 64 : Width(map), unavailable ? 64 : Height(map));
            const int32_t middleX = (area.left + area.right) / 2;
            const int32_t upper = area.top + (area.bottom - area.top) / 4;
            const int32_t lower = area.bottom - (area.bottom - area.top) / 4;
            // Its number's box at the picture's top left corner, a white digit in it.
            EXPECT_EQ(sheet.at(area.left, area.top), RGB(0, 0, 0));
            bool digit = false;
            for (int32_t y = area.top; y < area.top + 7 * scale * 2; ++y)
                for (int32_t x = area.left; x < area.left + 5 * scale * 2; ++x) digit = digit || sheet.at(x, y) == RGB(255, 255, 255);
            EXPECT_TRUE(digit);
            const int32_t grey = (map % 4 == 1) ? 127 : (map % 4 == 2) ? 95 : 63;
            if (unavailable) {
                const COLORREF c = sheet.at(middleX, upper);
                EXPECT_LT(GetRValue(c) + GetGValue(c) + GetBValue(c), 3 * 63) << "dimmed";
            } else if (map % 4 != 0) {
                EXPECT_EQ(sheet.at(middleX, upper), RGB(grey, grey, grey));
            } else if (map == 8) {
                EXPECT_EQ(sheet.at(middleX, upper), Top);
                EXPECT_EQ(sheet.at(middleX, lower), Bottom);
            } else if (map == 12) {
                EXPECT_EQ(sheet.at(middleX, lower), Palette);
            } else {
                EXPECT_EQ(sheet.at(middleX, upper), AsColour(PictureBackground)) << "no picture";
            }
            EXPECT_EQ(sheet.at(area.left - 1, (area.top + area.bottom) / 2), AsColour(SheetBackground)) << "the margin";
        }
        // The place after the last map is empty.
        EXPECT_EQ(sheet.at(side - 64 * scale, side - 64 * scale), AsColour(SheetBackground));
    }
}

TEST_F(OverviewCommandTest, WhatItRefuses) {
    const struct {
        std::vector<std::string> line;
        const char* says;
    } cases[] = {
        {{"overview", "nowhere", "-o", "sheet.png"}, "not a folder"},
        {{"overview", "maps/M05.map", "-o", "sheet.png"}, "not a folder"},
        {{"overview", "maps"}, "--output is required"},
        {{"overview", "maps", "-o", "sheet.png", "--scale", "5"}, "--scale"},
        {{"overview", "maps", "-o", "no-folder/sheet.png"}, "sheet.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line[1]);
        const ToolRun run = Tool(c.line);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists("sheet.png"));
    }
}

}  // namespace
