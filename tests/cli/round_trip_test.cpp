// dump, export and import: the text and the cells picture of a map, and both brought back into
// the area file exactly as the editor's save writes it.
#include "cli/cell_colours.h"
#include "cli/map_text.h"
#include "cli/png_encoder.h"
#include "cli/png_image.h"
#include "tests/cli/cli_fixture.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

// Each test writes an area file, runs the tool on it and compares the whole file byte for byte, so
// the bytes after the area data count as much as the cells. The last argument of WriteMapFile and
// MapBytes is the number of those bytes.
class RoundTripTest : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so each has a folder of its own and can use
    // bare file names without tidying up.
    support::TempFolder folder;
};

// The cells picture of a file, decoded.
PngImage Decoded(const fs::path& png) {
    const Bytes bytes = ReadFileBytes(png);
    PngImage image;
    std::string problem;
    // EXPECT, not ASSERT, since ASSERT needs a function returning void. 96 and 80 are not the
    // expected size, as a 64 x 64 picture decodes with them too; a test that depends on the size
    // checks it before indexing pixels.
    EXPECT_EQ(DecodePng(bytes.data(), bytes.size(), 96, 80, image, problem), PngDecodeResult::Ok) << problem;
    return image;
}

// The file carries 30 bytes after the area data. Exactly 3 + 64 lines means that dump prints
// nothing for them.
TEST_F(RoundTripTest, DumpShowsTheHeaderAndOneDigitPerCell) {
    AreaMapRecord map = SampleMap(64, 64);
    MapCell(map, 1, 1) = 0;
    MapCell(map, 1, 2) = 5;
    ASSERT_TRUE(WriteMapFile("M05.map", map, 30));
    const ToolRun run = Tool({"dump", "M05.map"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u + 64u);
    EXPECT_EQ(lines[0].front(), '#');
    EXPECT_EQ(lines[1], "size 64 x 64");
    EXPECT_EQ(lines[2], "start 3 17");
    // Row 0 of the sample: 7 in each fifth column from column 0, otherwise 3.
    EXPECT_EQ(lines[3], std::string("7333373333733337333373333733337333373333733337333373333733337333"));
    // Row 1: the 0 and 5 set above stand in columns 1 and 2, between the sample's own 7 and 2.
    EXPECT_EQ(lines[4].substr(0, 4), "7052");
    for (size_t row = 3; row < lines.size(); ++row) EXPECT_EQ(lines[row].size(), 64u);
}

TEST_F(RoundTripTest, DumpThenImportGivesTheSameBytes) {
    // The sizes that are not square would show a mix-up of width and height.
    for (const auto& [width, height] : {std::pair{64, 64}, std::pair{96, 80}, std::pair{70, 65}}) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        ASSERT_TRUE(WriteMapFile("M07.map", SampleMap(width, height, 4), 123));
        const Bytes before = ReadFileBytes("M07.map");
        const ToolRun dump = Tool({"dump", "M07.map"});
        ASSERT_EQ(dump.exitCode, 0) << dump.err;
        ASSERT_TRUE(WriteFileBytes("M07.txt", Bytes(dump.out.begin(), dump.out.end())));
        const ToolRun import = Tool({"import", "M07.map", "--from", "M07.txt"});
        EXPECT_EQ(import.exitCode, 0) << import.err;
        EXPECT_EQ(import.err, "");
        // The 123 bytes after the area data are not in the text, so import has to keep those
        // already in the file.
        EXPECT_EQ(ReadFileBytes("M07.map"), before);
    }
}

// The picture holds cells only: the start view and the 40 bytes at the end must come through from
// the existing area file. That import really writes cells is shown by the tests with painted and
// edited pictures.
TEST_F(RoundTripTest, ExportThenImportGivesTheSameBytes) {
    ASSERT_TRUE(WriteMapFile("M09.map", SampleMap(96, 80, 2), 40));
    const Bytes before = ReadFileBytes("M09.map");
    ASSERT_EQ(Tool({"export", "M09.map", "-o", "cells.png"}).exitCode, 0);
    const ToolRun import = Tool({"import", "M09.map", "--from", "cells.png"});
    EXPECT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(ReadFileBytes("M09.map"), before);
}

TEST_F(RoundTripTest, ExportHasOnePixelPerCellInItsValuesColour) {
    const AreaMapRecord map = SampleMap(70, 66, 1);
    ASSERT_TRUE(WriteMapFile("M01.map", map));
    ASSERT_EQ(Tool({"export", "M01.map", "-o", "cells.png"}).exitCode, 0);
    const PngImage image = Decoded("cells.png");
    ASSERT_EQ(image.width, 70);
    ASSERT_EQ(image.height, 66);
    std::vector<int32_t> seen(8, 0);
    // Cells and pixels both run row by row, so cell i is pixel i, at byte i * 4 of the RGBA data.
    // ASSERT stops at the first wrong cell instead of reporting thousands.
    for (size_t i = 0; i < map.cells.size(); ++i) {
        const uint8_t* p = &image.rgba[i * 4];
        ASSERT_EQ(CellFromColour(p[0], p[1], p[2]), map.cells[i]) << "cell " << i;
        ASSERT_EQ(p[3], 255);
        seen[static_cast<size_t>(map.cells[i])] = 1;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), 8) << "the sample map holds every value";
}

// The eight colours are the README's table, a contract with every picture a user has painted:
// export writes exactly these red, green and blue values, and import reads exactly these.
TEST_F(RoundTripTest, TheEightColoursAreTheDocumentedOnes) {
    struct Documented {
        int32_t value;
        uint8_t red, green, blue;
    };
    const Documented table[] = {{0, 255, 255, 255}, {1, 255, 216, 0}, {2, 0, 162, 232},  {3, 0, 0, 0},
                                {4, 255, 128, 128}, {5, 255, 128, 0}, {6, 128, 64, 192}, {7, 128, 0, 0}};
    // Row 1 of the map holds the values 0 to 7 in columns 1 to 8.
    AreaMapRecord map = SampleMap(64, 64);
    for (const Documented& d : table) MapCell(map, 1, 1 + d.value) = d.value;
    ASSERT_TRUE(WriteMapFile("M04.map", map));
    ASSERT_EQ(Tool({"export", "M04.map", "-o", "cells.png"}).exitCode, 0);
    const PngImage image = Decoded("cells.png");
    ASSERT_EQ(image.width, 64);
    for (const Documented& d : table) {
        SCOPED_TRACE(testing::Message() << "value " << d.value);
        // Row 1 starts at pixel 64. For value 5 the cell is in column 6, so the pixel is 64 + 1 +
        // 5 = 70 and its bytes start at 280.
        const uint8_t* p = &image.rgba[static_cast<size_t>(64 + 1 + d.value) * 4];
        EXPECT_EQ(p[0], d.red);
        EXPECT_EQ(p[1], d.green);
        EXPECT_EQ(p[2], d.blue);
        EXPECT_EQ(p[3], 255);
    }

    // A picture painted with the documented colours, read into a map whose row 1 was all 3.
    std::vector<uint8_t> rgb;
    // Copies red, green and blue of each pixel and drops alpha, giving the 3 bytes per pixel that
    // EncodePng is told to expect below.
    for (size_t i = 0; i < image.rgba.size(); i += 4) rgb.insert(rgb.end(), &image.rgba[i], &image.rgba[i] + 3);
    // Painting from the table again keeps the import half independent of the colours export has
    // just written.
    for (const Documented& d : table) {
        uint8_t* p = &rgb[static_cast<size_t>(64 + 1 + d.value) * 3];
        p[0] = d.red;
        p[1] = d.green;
        p[2] = d.blue;
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(rgb.data(), 64, 64, 3, png));
    ASSERT_TRUE(WriteFileBytes("painted.png", png));
    // The area file must differ from the expected result before the import, or an import that
    // wrote nothing would pass. Only the cell of value 3 is the same in both.
    AreaMapRecord before = map;
    for (const Documented& d : table) MapCell(before, 1, 1 + d.value) = 3;
    ASSERT_TRUE(WriteMapFile("M04.map", before));
    const ToolRun import = Tool({"import", "M04.map", "--from", "painted.png"});
    EXPECT_EQ(import.exitCode, 0) << import.err;
    EXPECT_EQ(ReadFileBytes("M04.map"), MapBytes(map));
}

TEST_F(RoundTripTest, ImportOfAnEditedPictureOrTextChangesJustThoseCells) {
    AreaMapRecord map = SampleMap(64, 64);
    ASSERT_TRUE(WriteMapFile("M02.map", map, 9));
    ASSERT_EQ(Tool({"export", "M02.map", "-o", "cells.png"}).exitCode, 0);
    PngImage image = Decoded("cells.png");
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < image.rgba.size(); i += 4) rgb.insert(rgb.end(), &image.rgba[i], &image.rgba[i] + 3);
    const CellColour& nobodyNoBuild = CellColours[7];
    // Row 10, column 20 is pixel 660, so its red byte is at 1980.
    uint8_t* edited = &rgb[(10 * 64 + 20) * 3];
    edited[0] = nobodyNoBuild.red;
    edited[1] = nobodyNoBuild.green;
    edited[2] = nobodyNoBuild.blue;
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(rgb.data(), 64, 64, 3, png));
    ASSERT_TRUE(WriteFileBytes("edited.png", png));
    ASSERT_EQ(Tool({"import", "M02.map", "--from", "edited.png"}).exitCode, 0);
    MapCell(map, 10, 20) = 7;
    EXPECT_EQ(ReadFileBytes("M02.map"), MapBytes(map, 9));

    // The text may also move the start view.
    std::string text = MapText(map);
    // Both start lines are 10 characters long, so the offsets of the rows after them stay as they
    // were.
    text.replace(text.find("start 3 17"), 10, "start 40 2");
    // Counted from the size line, because the length of the comment line before it is not fixed
    // here: 13 for the size line and 11 for the start line, each with its newline, then 65 for
    // each row. Row 30, column 31 is 24 + 1950 + 31 = 2005 characters on.
    text[text.find("size 64 x 64") + 13 + 11 + 65 * 30 + 31] = '1';  // row 30, column 31
    ASSERT_TRUE(WriteFileBytes("edited.txt", Bytes(text.begin(), text.end())));
    ASSERT_EQ(Tool({"import", "M02.map", "--from", "edited.txt"}).exitCode, 0);
    MapCell(map, 30, 31) = 1;
    map.startX = 40;
    map.startY = 2;
    EXPECT_EQ(ReadFileBytes("M02.map"), MapBytes(map, 9));
}

TEST_F(RoundTripTest, ImportRefusesWhatDoesNotFitAndChangesNothing) {
    const AreaMapRecord map = SampleMap(64, 64);
    ASSERT_TRUE(WriteMapFile("M03.map", map, 5));
    const Bytes before = ReadFileBytes("M03.map");
    // Makes a white picture, which means value 0 in every cell, then applies `change` as pairs of
    // byte offset and new byte. Offsets are uint8_t, so they reach 255 at most: at width 64, row 0
    // and the first 22 pixels of row 1.
    const auto picture = [](int32_t width, int32_t height, std::vector<uint8_t> change = {}) {
        std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 255);
        for (size_t i = 0; i + 1 < change.size(); i += 2) rgb[change[i]] = change[i + 1];
        std::vector<uint8_t> png;
        EncodePng(rgb.data(), width, height, 3, png);
        return Bytes(png.begin(), png.end());
    };
    const auto textOf = [](std::string text) { return Bytes(text.begin(), text.end()); };
    std::string goodText = MapText(map);
    std::string badRow = goodText;
    badRow[badRow.find("size 64 x 64") + 13 + 11 + 65 * 2 + 7] = 'x';
    std::string shortRow = goodText;
    shortRow.erase(shortRow.find("size 64 x 64") + 13 + 11 + 65 * 4, 1);
    // The last 65 characters are the last row and its newline, so 63 whole rows are left.
    std::string missingRow = goodText.substr(0, goodText.size() - 65);
    // An RGBA picture, as image editors often save one: white, with one half-transparent pixel.
    std::vector<uint8_t> rgba(64 * 64 * 4, 255);
    rgba[(5 * 64 + 6) * 4 + 3] = 128;
    std::vector<uint8_t> translucent;
    ASSERT_TRUE(EncodePng(rgba.data(), 64, 64, 4, translucent));

    // A good picture with an empty image data chunk before its own (the decoder would copy
    // nothing to a null pointer).
    Bytes emptyData = picture(64, 64);
    // The PNG signature (8), the header chunk's length, type and checksum (12) and its data (13):
    // the new chunk goes in at byte 33, directly after the header.
    const size_t afterHeader = 8 + 12 + 13;
    // Length 0, the type, then the checksum. The cut case below keeps 9 of these 12 bytes, so it
    // ends one byte into the checksum and must still get the same message.
    const uint8_t emptyChunk[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    emptyData.insert(emptyData.begin() + afterHeader, std::begin(emptyChunk), std::end(emptyChunk));

    // `message` is only a part of the expected error text; the loop searches for it.
    struct Case {
        const char* name;
        Bytes source;
        std::string message;
    };
    const Case cases[] = {
        {"picture of another size", picture(64, 63), "is 64 x 63 pixels; the map has 64 x 64 cells, one pixel each"},
        {"unknown colour", picture(64, 64, {static_cast<uint8_t>((1 * 64 + 2) * 3), 7}),
         "row 1, column 2: the colour (7, 255, 255) is none of the eight cell colours"},
        {"transparent pixel", Bytes(translucent.begin(), translucent.end()),
         "row 5, column 6: the pixel is not opaque (alpha 128)"},
        {"text of another size", textOf(MapText(SampleMap(96, 80))),
         "a map of 96 x 80 cells; the area file's map is 64 x 64"},
        {"unknown character", textOf(badRow), "line 6: row 2, column 7: 'x' is not a cell value (0 to 7)"},
        {"row too short", textOf(shortRow), "line 8: row 4 has 63 cells; the map is 64 cells wide"},
        {"row missing", textOf(missingRow), "only 63 rows of cells; the size line gives 64"},
        {"empty image data chunk", emptyData, "is a damaged PNG picture (an empty image data chunk)"},
        {"empty image data chunk, cut after its type", Bytes(emptyData.begin(), emptyData.begin() + afterHeader + 9),
         "is a damaged PNG picture (an empty image data chunk)"},
        {"neither picture nor text", Bytes{0, 1, 2, 3}, "is neither a size line"},
        {"damaged PNG", Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'},
         "is not a PNG picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name has no extension, so import can only tell a picture from a text by its
        // contents.
        ASSERT_TRUE(WriteFileBytes("source", c.source));
        const ToolRun run = Tool({"import", "M03.map", "--from", "source"});
        // 1 stands for a source that was read but does not fit.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("M03.map was not changed"), std::string::npos) << run.err;
        // All cases share one M03.map, so it is compared after each: a change would be reported
        // under the case that made it.
        EXPECT_EQ(ReadFileBytes("M03.map"), before);
    }
}

}  // namespace
