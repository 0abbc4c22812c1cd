// The text form of a map: what the reader takes besides the writer's own output, and where it
// says each kind of wrong input is wrong.
#include "cli/map_text.h"
#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

std::string Rows(int32_t count, const std::string& row) {
    std::string text;
    // The last row gets a line end too, so a caller can append the next line directly.
    for (int32_t i = 0; i < count; ++i) text += row + "\n";
    return text;
}

const std::string Row64(64, '0');

TEST(MapTextTest, WriterOutputReadsBackWhole) {
    // Seed 3 moves the start view to 6, 17, away from the other tests' 3, 17, and 96 x 80 is the
    // largest size the reader accepts.
    const AreaMapRecord map = SampleMap(96, 80, 3);
    AreaMapRecord read;
    const MapTextResult result = ReadMapText(MapText(map), read);
    ASSERT_TRUE(result.ok) << result.problem;
    EXPECT_TRUE(result.hasStart);
    EXPECT_EQ(read.width, 96);
    EXPECT_EQ(read.height, 80);
    EXPECT_EQ(read.startX, map.startX);
    EXPECT_EQ(read.startY, map.startY);
    EXPECT_EQ(read.cells, map.cells);
}

TEST(MapTextTest, CommentsEmptyLinesWindowsLineEndsAndTrailingSpacesAreTaken) {
    std::string text = "# made by hand\r\n\r\nsize 64 x 64   \r\n# rows follow\r\n";
    // Each row repeats one digit, row % 8, so all eight cell values occur and a cell's value tells
    // which row it came from.
    for (int32_t row = 0; row < 64; ++row) text += std::string(64, static_cast<char>('0' + row % 8)) + " \t\r\n";
    AreaMapRecord read;
    const MapTextResult result = ReadMapText(text, read);
    ASSERT_TRUE(result.ok) << result.problem;
    // A missing start line is no error; the reader reports it through hasStart and still returns
    // ok.
    EXPECT_FALSE(result.hasStart);
    // Row 9 is written with the digit 9 % 8 = 1. Comments and empty lines must not count as rows,
    // or another digit would stand here.
    EXPECT_EQ(read.cells[64 * 9 + 5], 1);
}

TEST(MapTextTest, EachWrongInputIsNamedWithItsPlace) {
    struct Case {
        const char* name;
        std::string text;
        // Compared as the whole message, so a change to the reader's wording has to be made here
        // too.
        std::string problem;
    };
    const Case cases[] = {
        {"empty", "", "no \"size W x H\" line"},
        {"rows before the size", Row64 + "\n", "line 1: a row of cells before the \"size W x H\" line"},
        {"size misspelt", "size 64 by 64\n", "line 1: the size line must read \"size W x H\""},
        {"size with more words", "size 64 x 64 x 2\n", "line 1: the size line must read \"size W x H\""},
        {"too narrow", "size 63 x 64\n", "line 1: a width of 63 cells; the editor takes 64 to 96"},
        {"too high", "size 64 x 81\n", "line 1: a height of 81 cells; the editor takes 64 to 80"},
        {"huge", "size 99999999999 x 64\n", "line 1: the size line must read \"size W x H\""},
        {"second size", "size 64 x 64\nsize 64 x 64\n", "line 2: a second size line"},
        {"start out of range", "start 2048 0\n", "line 1: a start view outside 0 to 2047 cells"},
        {"start negative", "start 0 -1\n", "line 1: a start view outside 0 to 2047 cells"},
        {"start after rows", "size 64 x 64\n" + Row64 + "\nstart 1 1\n",
         "line 3: the start line must come before the rows"},
        {"other header line", "title My map\nsize 64 x 64\n",
         "line 1: \"title\" is neither a size line, a start line nor a row of cells"},
        {"letter in a row's first column", "size 64 x 64\n" + Rows(3, Row64) + "a" + Row64.substr(1) + "\n",
         "line 5: row 3, column 0: 'a' is not a cell value (0 to 7)"},
        {"eight", "size 64 x 64\n" + Rows(10, Row64) + Row64.substr(0, 40) + "8" + Row64.substr(41) + "\n",
         "line 12: row 10, column 40: '8' is not a cell value (0 to 7)"},
        {"space inside a row", "size 64 x 64\n" + Row64.substr(0, 9) + " " + Row64.substr(10) + "\n",
         "line 2: row 0, column 9: a space is not a cell value (0 to 7)"},
        {"letter outside ASCII", "size 64 x 64\n" + Row64.substr(0, 3) + "\xc4\x8d" + Row64.substr(5) + "\n",
         "line 2: row 0, column 3: the byte 0xC4 is not a cell value (0 to 7)"},
        {"row too long", "size 64 x 64\n" + Row64 + "0\n", "line 2: row 0 has 65 cells; the map is 64 cells wide"},
        {"too many rows", "size 64 x 64\n" + Rows(65, Row64), "line 66: more rows than the 64 the size line gives"},
        {"too few rows", "size 64 x 64\n" + Rows(12, Row64), "only 12 rows of cells; the size line gives 64"},
        {"too long", std::string(MapTextMaxSize + 1, '#'), "the text is longer than any map's text can be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record starts out filled, so that a reader which stored cells before finding the
        // mistake would be caught by the comparison at the end.
        AreaMapRecord read = SampleMap(64, 64);
        const AreaMapRecord before = read;
        const MapTextResult result = ReadMapText(c.text, read);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_EQ(read.cells, before.cells) << "a refused text leaves the record as it was";
    }
}

}  // namespace
