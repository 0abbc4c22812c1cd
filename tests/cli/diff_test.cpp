// diff: a map against itself, against a copy painted with the editor's brushes, and against maps
// of another size and start view.
#include "cli/png_image.h"
#include "tests/cli/cli_fixture.h"

namespace {

using namespace cli_test;

class DiffTest : public ::testing::Test {
protected:
    support::TempFolder folder;
};

TEST_F(DiffTest, AMapAgainstItselfIsTheSame) {
    // A size other than 64 x 64, with width and height unequal, so that mixing up the two would
    // show.
    ASSERT_TRUE(WriteMapFile("M04.map", SampleMap(96, 80)));
    // The bytes after the map are not part of what the editor reads.
    ASSERT_TRUE(WriteMapFile("copy.map", SampleMap(96, 80), 50));
    for (const char* other : {"M04.map", "copy.map"}) {
        const ToolRun run = Tool({"diff", "M04.map", other});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        EXPECT_EQ(run.out, "the two area files hold the same map\n");
    }
}

TEST_F(DiffTest, APaintedCopyShowsEachChangedRunOfCells) {
    const AreaMapRecord map = SampleMap(64, 64);
    ASSERT_TRUE(WriteMapFile("M04.map", map));
    // Size and start view are passed separately when the grid is turned back into a record below.
    // They are taken from the original map, so only painted cells can differ.
    AreaGrid grid{};
    GridFromRecord(map, grid);
    // Row 6, columns 10 to 13 hold 4, 1, 6, 3 in the sample; "nobody passes" over them changes three.
    for (int32_t column = 10; column <= 13; ++column) PaintCell(grid, 64, 64, 6, column, NoPassBrush);
    // Row 20, columns 1 to 3 (1, 6, 3) with "no building" toggled.
    for (int32_t column = 1; column <= 3; ++column) PaintCell(grid, 64, 64, 20, column, NoBuildBrush);
    // The ring cannot be painted.
    EXPECT_FALSE(PaintCell(grid, 64, 64, 0, 7, AllPassBrush));
    ASSERT_TRUE(WriteMapFile("painted.map", RecordFromGrid(grid, 64, 64, map.startX, map.startY)));

    const ToolRun run = Tool({"diff", "M04.map", "painted.map"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    // Column 13 of row 6 already held 3, so it gets no line. Toggling "no building" flips the bit
    // worth 4: 1 becomes 5, 6 becomes 2 and 3 becomes 7. Neighbouring cells whose old or new
    // values differ are listed separately, which gives 3 + 3 = 6 cells.
    const std::vector<std::string> expected = {
        "row 6, column 10: 4 -> 3", "row 6, column 11: 1 -> 3", "row 6, column 12: 6 -> 3", "row 20, column 1: 1 -> 5",
        "row 20, column 2: 6 -> 2", "row 20, column 3: 3 -> 7", "6 cells differ",
    };
    EXPECT_EQ(Lines(run.out), expected);
}

TEST_F(DiffTest, RunsOfTheSameChangeShareALine) {
    AreaMapRecord map = SampleMap(64, 64);
    // In the sample pattern neighbouring cells differ, so no run could form. A row of zeros
    // between the two ring cells gives every change the same old value.
    for (int32_t column = 1; column < 63; ++column) MapCell(map, 9, column) = 0;
    ASSERT_TRUE(WriteMapFile("a.map", map));
    // The same record is edited on after a.map has been written. Column 10 stays 0 and splits the
    // change into columns 5 to 9 and column 11, 5 + 1 = 6 cells.
    for (int32_t column = 5; column <= 9; ++column) MapCell(map, 9, column) = 6;
    MapCell(map, 9, 11) = 6;
    ASSERT_TRUE(WriteMapFile("b.map", map));
    const ToolRun run = Tool({"diff", "a.map", "b.map"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Lines(run.out), (std::vector<std::string>{"row 9, columns 5 to 9: 0 -> 6", "row 9, column 11: 0 -> 6",
                                                        "6 cells differ"}));
}

TEST_F(DiffTest, SizeAndStartViewComeFirst) {
    AreaMapRecord small = SampleMap(64, 64);
    AreaMapRecord large = SampleMap(96, 80);
    // Only the x of the start view changes, from 3 to 8; the line still prints both numbers.
    large.startX = 8;
    ASSERT_TRUE(WriteMapFile("small.map", small));
    ASSERT_TRUE(WriteMapFile("large.map", large));
    const ToolRun run = Tool({"diff", "small.map", "large.map"});
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> lines = Lines(run.out);
    // At least one cell line must follow the two header lines, because the small map's ring lies
    // over inner cells of the large one. At row 1, column 63 the small map has 3 and the large one
    // (3 + 315) % 8 = 6.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "size: 64 x 64 -> 96 x 80 (cells compared where both maps have them)");
    EXPECT_EQ(lines[1], "start view: 3, 17 -> 8, 17");
}

TEST_F(DiffTest, AFileTheEditorRefusesIsAnError) {
    ASSERT_TRUE(WriteMapFile("good.map", SampleMap(64, 64)));
    // Twelve zero bytes end before the 18-byte header does. The refused file is the second
    // argument here and the first one below, so both sides are covered, and exit code 2 keeps an
    // error apart from the 1 for differing maps.
    ASSERT_TRUE(WriteFileBytes("short.map", Bytes(12, 0)));
    ToolRun run = Tool({"diff", "good.map", "short.map"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "vellmark-area diff: short.map: is only 12 bytes long; an area file needs at least 18 bytes "
                       "(its header with the map size)\n");
    run = Tool({"diff", "missing.map", "good.map"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "vellmark-area diff: missing.map: is missing\n");
}

}  // namespace

namespace {

// diff --png: B drawn as render draws it, with each changed cell framed in magenta at its edge,
// and nothing framed where A and B agree; the text output stays the same.
TEST(DiffPictureTest, ChangedCellsAreFramedOverTheRender) {
    support::TempFolder folder;
    AreaMapRecord a = SampleMap(64, 64);
    MapCell(a, 5, 5) = 0;
    MapCell(a, 5, 6) = 0;
    AreaMapRecord b = a;
    MapCell(b, 5, 5) = 4;
    ASSERT_TRUE(WriteMapFile("a/M05.map", a));
    ASSERT_TRUE(WriteMapFile("b/M05.map", b));
    ASSERT_TRUE(WritePicture("b/bmp/M05.bmp", PlainPicture(640, 640)));
    const ToolRun plain = Tool({"diff", "a/M05.map", "b/M05.map"});
    const ToolRun run = Tool({"diff", "a/M05.map", "b/M05.map", "--png", "out.png"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, plain.out);
    const Bytes bytes = ReadFileBytes("out.png");
    PngImage image;
    std::string problem;
    ASSERT_EQ(DecodePng(bytes.data(), bytes.size(), 2000, 2000, image, problem), PngDecodeResult::Ok) << problem;
    ASSERT_EQ(image.width, 640);
    const auto at = [&](int32_t x, int32_t y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return RGB(p[0], p[1], p[2]);
    };
    const COLORREF magenta = RGB(255, 0, 255);
    // Cell (5, 5) covers x, y 50 to 59: its frame is two pixels wide, over the grid line.
    for (const auto& [x, y] : {std::pair{50, 55}, std::pair{51, 55}, std::pair{58, 55}, std::pair{59, 55},
                               std::pair{55, 50}, std::pair{55, 59}})
        EXPECT_EQ(at(x, y), magenta) << x << ", " << y;
    EXPECT_NE(at(55, 55), magenta);
    // The unchanged neighbour (5, 6) is not framed.
    for (const auto& [x, y] : {std::pair{61, 55}, std::pair{65, 60}, std::pair{68, 55}})
        EXPECT_NE(at(x, y), magenta) << x << ", " << y;
}

}  // namespace
