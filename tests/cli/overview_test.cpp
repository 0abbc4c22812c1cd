// overview: the sheet of a folder's 24 maps as one PNG of 640 pixels a side times the scale,
// each place showing its map's cells over its picture (read the right way up, of any layout the
// editor reads), its number, dimmed where the area file is missing or damaged; and the refusals.
#include "cli/png_image.h"
#include "editor/overview_drawing.h"
#include "shell/child_process.h"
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

    // The sheet written of the folder, decoded.
    static void WriteSheet(Sheet& sheet) {
        const ToolRun run = Tool({"overview", "maps", "-o", "sheet.png"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const Bytes bytes = ReadFileBytes("sheet.png");
        std::string problem;
        ASSERT_EQ(DecodePng(bytes.data(), bytes.size(), 4000, 4000, sheet.image, problem), PngDecodeResult::Ok)
            << problem;
    }
    // Whether a map's picture on a sheet of the first scale shows a pixel of the colour.
    static bool Shows(const Sheet& sheet, int32_t map, uint32_t colour) {
        const bool unavailable = map == 3 || map == 4;
        const RECT area = OverviewPictureArea(map, 640, unavailable ? 64 : Width(map), unavailable ? 64 : Height(map));
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x)
                if (sheet.at(x, y) == AsColour(colour)) return true;
        return false;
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

// A ring of cells no unit crosses, rows and columns 20 to 40, around the cells inside it.
AreaMapRecord Ringed(AreaMapRecord map) {
    for (int32_t i = 20; i <= 40; ++i) {
        MapCell(map, 20, i) = MapCell(map, 40, i) = 3;
        MapCell(map, i, 20) = MapCell(map, i, 40) = 3;
    }
    return map;
}

TEST_F(OverviewCommandTest, PocketsAndChangesSinceTheLastCommitAreMarked) {
    // Map 1 lets air units only across its cells, map 6 ground units only: a pocket of each.
    for (const int32_t map : {1, 6}) {
        AreaMapRecord record;
        record.width = Width(map);
        record.height = Height(map);
        record.cells.assign(static_cast<size_t>(record.width) * record.height, map % 4);
        ASSERT_TRUE(WriteMapFile("maps" / fs::path(MapName(map)), Ringed(record)));
    }
    Sheet sheet;
    ASSERT_NO_FATAL_FAILURE(WriteSheet(sheet));
    for (int32_t map = 0; map < 24; ++map) {
        SCOPED_TRACE(testing::Message() << "map " << map);
        EXPECT_EQ(Shows(sheet, map, PocketsMarkColour), map == 1 || map == 6);
        EXPECT_FALSE(Shows(sheet, map, GitChangedMarkColour)) << "no repository";
    }

    if (!RunChildProgram("git", {"--version"}).started) GTEST_SKIP() << "git is not installed";
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"init", "-q", "."}, std::vector<std::string>{"add", "."},
          std::vector<std::string>{"-c", "user.name=M", "-c", "user.email=m@example.org", "-c", "commit.gpgsign=false",
                                   "commit", "-q", "-m", "base"}})
        ASSERT_EQ(RunChildProgram("git", command, "maps").exitCode, 0);
    AreaMapRecord changed;
    changed.width = changed.height = 64;
    changed.cells.assign(64 * 64, 2);
    ASSERT_TRUE(WriteMapFile("maps/M09.map", changed));
    ASSERT_TRUE(WriteMapFile("maps/M03.map", changed));  // not yet known to git
    ASSERT_NO_FATAL_FAILURE(WriteSheet(sheet));
    for (int32_t map = 0; map < 24; ++map) {
        SCOPED_TRACE(testing::Message() << "map " << map << " in git");
        const bool available = map != 4;
        const RECT area = OverviewPictureArea(map, 640, available && map != 3 ? Width(map) : 64,
                                              available && map != 3 ? Height(map) : 64);
        bool green = false;
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x) green = green || sheet.at(x, y) == AsColour(GitChangedMarkColour);
        EXPECT_EQ(green, map == 9 || map == 3);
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
