// merge through the tool's exit codes: the merge cases each give 0 or 1 and the file they should,
// an input that is missing, damaged, cut short or a folder gives 2 with OURS unchanged byte for
// byte, and the real program run as git runs a merge driver.
#include "tests/cli/cli_fixture.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

// Fixture for merging three maps through the tool. A test copies base, changes the copies and
// hands them to Merge, which writes base, ours and theirs afresh under fixed names. Changes to
// base therefore count only if made before that call, and Result has a merge to read only after
// it.
class MergeTest : public ::testing::Test {
protected:
    support::TempFolder folder;
    AreaMapRecord base = SampleMap(64, 64);

    // Writes the three files, runs merge over ours and reads the result.
    ToolRun Merge(const AreaMapRecord& ours, const AreaMapRecord& theirs, size_t oursTail = 0, size_t theirsTail = 0) {
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(WriteMapFile("base.map", base));
        EXPECT_TRUE(WriteMapFile("ours.map", ours, oursTail));
        EXPECT_TRUE(WriteMapFile("theirs.map", theirs, theirsTail));
        // Without -o the merge lands in ours.map, where Result looks for it. The --name path is
        // the one the conflict messages carry.
        return Tool({"merge", "base.map", "ours.map", "theirs.map", "--name", "maps/M05.map"});
    }
    AreaMapRecord Result() {
        AreaMapRecord merged;
        EXPECT_TRUE(ReadAreaMapFile("ours.map", merged).ok());
        return merged;
    }
};

// A cell's value is its passability class in the low two bits plus 4 for the no-building cross,
// and the two parts merge separately. With base 1, ours 3 and theirs 5, ours changes the class to
// 3 and theirs adds the cross, so the result is 3 + 4 = 7 without conflict. From base 4, ours 5
// and theirs 6 both change the class, so ours' 5 stays and the exit code is 1.
TEST_F(MergeTest, TheCasesGiveTheirExitCodesAndCells) {
    struct Case {
        const char* name;
        int32_t base, ours, theirs;
        int exitCode;
        int32_t merged;
    };
    const Case cases[] = {
        {"class by one side", 1, 1, 3, 0, 3},
        {"cross by one side", 1, 5, 1, 0, 5},
        {"the same on both", 1, 2, 2, 0, 2},
        {"class by one, cross by the other", 1, 3, 5, 0, 7},
        {"class differently", 0, 1, 2, 1, 1},
        {"cross differently cannot be, class differently with crosses", 4, 5, 6, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AreaMapRecord ours = base, theirs = base;
        MapCell(base, 6, 9) = c.base;
        MapCell(ours, 6, 9) = c.ours;
        MapCell(theirs, 6, 9) = c.theirs;
        // A change of theirs elsewhere merges in every case.
        MapCell(theirs, 30, 40) = MapCell(base, 30, 40) ^ 4;
        const ToolRun run = Merge(ours, theirs);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        const AreaMapRecord merged = Result();
        // The cell is only read through the cast; merged is a const object, so writing to it this
        // way would be undefined.
        EXPECT_EQ(MapCell(const_cast<AreaMapRecord&>(merged), 6, 9), c.merged);
        EXPECT_EQ(MapCell(const_cast<AreaMapRecord&>(merged), 30, 40), MapCell(theirs, 30, 40));
        // MapCell takes row then column while the message prints column first, so the cell at 6, 9
        // is reported as (9, 6).
        if (c.exitCode == 1) {
            EXPECT_NE(run.err.find("maps/M05.map: 1 cell in conflict (1 in the passability class, 0 in the "
                                   "no-building cross), holding ours' value; at (column, row): (9, 6)"),
                      std::string::npos)
                << run.err;
        }
    }
}

TEST_F(MergeTest, StartViewTailAndSizes) {
    {
        AreaMapRecord ours = base, theirs = base;
        theirs.startX = 40;
        // base.map and ours.map have no tail here, so theirs' 20 bytes are a change by one side,
        // as its startX is.
        const ToolRun run = Merge(ours, theirs, 0, 20);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Result().startX, 40);
        // Theirs' tail, byte for byte after the written part.
        EXPECT_EQ(ReadFileBytes("ours.map"), MapBytes(Result(), 20));
    }
    {
        AreaMapRecord ours = base, theirs = base;
        ours.startY = 1;
        theirs.startY = 2;
        // Both sides move startY, to 1 and to 2, and both add a tail that base lacks, 7 and 9
        // bytes. Each is a conflict that keeps ours, hence the start of 1 and the 7 extra bytes
        // below.
        const ToolRun run = Merge(ours, theirs, 7, 9);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("start view was moved on both sides"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("bytes after the cells were changed on both sides"), std::string::npos) << run.err;
        EXPECT_EQ(Result().startY, 1);
        EXPECT_EQ(ReadFileBytes("ours.map").size(), AreaMapWrittenSize(64, 64) + 7);
    }
    {
        const AreaMapRecord ours = base;
        // Maps of different sizes are a conflict (1), not an unreadable input (2), and ours stays
        // as it was.
        const ToolRun run = Merge(ours, SampleMap(96, 80, 1));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("different sizes (ours 64 x 64, theirs 96 x 80)"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFileBytes("ours.map"), MapBytes(ours));
    }
}

TEST_F(MergeTest, AnUnreadableInputWritesNothing) {
    const AreaMapRecord ours = base;
    AreaMapRecord theirs = base;
    // Theirs must differ from base and ours, or a merge that wrongly went ahead could leave the
    // cells of ours as they were and go unnoticed.
    MapCell(theirs, 3, 3) ^= 1;
    Bytes cut = MapBytes(base);
    // Still longer than the 18 bytes an area file needs at least, so the reason is "is cut short"
    // and not "is only".
    cut.resize(5000);
    Bytes narrow = MapBytes(base);
    narrow[13] = 12;
    struct Case {
        const char* name;
        int which;  // 0 base, 1 ours, 2 theirs
        const char* reason;
    };
    // The reason is both the text expected in the message and the key that picks how the file is
    // spoiled below, so a changed wording has to change in both places. "is missing" needs no
    // branch, since removing the file is enough.
    const Case cases[] = {
        {"missing", 0, "is missing"},         {"missing", 2, "is missing"},
        {"cut short", 2, "is cut short"},     {"damaged", 0, "gives a map width of 12"},
        {"too short", 2, "is only 10 bytes"}, {"a folder", 1, "is a folder"},
        {"cut short", 1, "is cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.which));
        const char* names[3] = {"base.map", "ours.map", "theirs.map"};
        std::error_code error;
        // remove_all, because the folder case leaves a directory under the name ours.map, which
        // the next case has to replace with a file.
        for (const char* name : names) fs::remove_all(name, error);
        ASSERT_TRUE(WriteMapFile("base.map", base));
        ASSERT_TRUE(WriteMapFile("ours.map", ours, 3));
        ASSERT_TRUE(WriteMapFile("theirs.map", theirs));
        const std::string reason = c.reason;
        const fs::path spoiled = names[c.which];
        fs::remove(spoiled, error);
        if (reason == "is cut short") WriteFileBytes(spoiled, cut);
        if (reason == "gives a map width of 12") WriteFileBytes(spoiled, narrow);
        if (reason == "is only 10 bytes") WriteFileBytes(spoiled, Bytes(10, 4));
        if (reason == "is a folder") fs::create_directory(spoiled);
        // When ours is the spoiled input it may be a folder, so its bytes are neither read here
        // nor compared later.
        const Bytes oursBefore = c.which == 1 ? Bytes{} : ReadFileBytes("ours.map");
        const ToolRun run = Tool({"merge", "base.map", "ours.map", "theirs.map", "-o", "out.map"});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(std::string(names[c.which]) + ": " + reason), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists("out.map"));
        // The second run has no -o, so ours.map is now the target that a failed merge must leave
        // alone.
        const ToolRun over = Tool({"merge", "base.map", "ours.map", "theirs.map"});
        EXPECT_EQ(over.exitCode, 2);
        if (c.which != 1) {
            EXPECT_EQ(ReadFileBytes("ours.map"), oursBefore);
        }
    }
}

TEST_F(MergeTest, TheProgramGivesTheSameExitCodesAndWritesOut) {
    AreaMapRecord ours = base, theirs = base;
    MapCell(ours, 10, 10) = 3;
    MapCell(theirs, 20, 20) = 4;
    ASSERT_TRUE(WriteMapFile("base.map", base));
    ASSERT_TRUE(WriteMapFile("ours.map", ours));
    ASSERT_TRUE(WriteMapFile("theirs.map", theirs));
    const fs::path program = support::BuiltProgram("vellmark-area");
    const Bytes oursBefore = ReadFileBytes("ours.map");
    // Writing to out.map leaves ours.map with its own 3 at 10, 10, which the conflict run below
    // relies on.
    support::ProgramRun run =
        support::RunProgram(program, {"merge", "base.map", "ours.map", "theirs.map", "-o", "out.map"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(ReadFileBytes("ours.map"), oursBefore);
    AreaMapRecord merged;
    ASSERT_TRUE(ReadAreaMapFile("out.map", merged).ok());
    EXPECT_EQ(MapCell(merged, 10, 10), 3);
    EXPECT_EQ(MapCell(merged, 20, 20), 4);
    // Theirs now sets class 2 where ours has 3, which makes the one conflict; its change at 20, 20
    // still merges and is not counted.
    MapCell(theirs, 10, 10) = 2;
    ASSERT_TRUE(WriteMapFile("theirs.map", theirs));
    run = support::RunProgram(program, {"merge", "base.map", "ours.map", "theirs.map", "--name", "M05.map"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("M05.map: 1 cell in conflict"), std::string::npos) << run.output;
    run = support::RunProgram(program, {"merge", "base.map", "ours.map", "nothing.map"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
}

}  // namespace
