// A command that writes a whole new file ('render', 'export', 'pack') and meets a replace that
// fails: where the system removed the old file first (Windows may, with error 1176) and moving
// the new one there fails too, the new file is the only copy left: it stays, and the message
// names it. A replace that removed nothing leaves the old file and no new one. Native only: the
// faults are the stand-in's.
#include "cli/tool_files.h"
#include "platform/standin_test.h"
#include "tests/cli/cli_fixture.h"

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

struct ReplaceCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* target;
    Bytes start;  // how the new file begins
};

class ReplaceFaultTest : public ::testing::TestWithParam<ReplaceCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteMapFile("M05.map", SampleMap(64, 64)));
        ASSERT_TRUE(MakeFolders("ws/x"));
        ASSERT_TRUE(WriteFileBytes("ws/pref.srf", Bytes{1, 2, 3}));
        ASSERT_TRUE(WriteFileBytes("ws/M.jpg", Bytes{4, 5, 6, 7}));
    }
    void TearDown() override {
        standin::test::failReplaceFile(0);
        standin::test::failMoveFile(false);
    }
    support::TempFolder folder;
};

std::vector<fs::path> NewFilesBeside(const fs::path& target) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(target.parent_path().empty() ? fs::path(".") : target.parent_path()))
        if (entry.path().extension() == ".tmp") found.push_back(entry.path());
    return found;
}

TEST_P(ReplaceFaultTest, ANewFileThatIsTheOnlyCopyLeftIsKeptAndNamed) {
    const ReplaceCase& c = GetParam();
    const Bytes old = support::Pattern(50, 8);
    ASSERT_TRUE(WriteFileBytes(c.target, old));

    standin::test::failReplaceFile(ERROR_ACCESS_DENIED);
    standin::test::failMoveFile(true);
    ToolRun run = Tool(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("changed"), std::string::npos) << "says nothing changed: " << run.err;
    EXPECT_EQ(ReadFileBytes(c.target), old);
    EXPECT_TRUE(NewFilesBeside(c.target).empty());

    standin::test::failReplaceFile(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    run = Tool(c.arguments);
    standin::test::failReplaceFile(0);
    standin::test::failMoveFile(false);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(fs::exists(c.target));
    const std::vector<fs::path> kept = NewFilesBeside(c.target);
    ASSERT_EQ(kept.size(), 1u) << "the new file stays";
    const Bytes bytes = ReadFileBytes(kept[0]);
    ASSERT_GE(bytes.size(), c.start.size());
    EXPECT_TRUE(std::equal(c.start.begin(), c.start.end(), bytes.begin())) << "it is the new file";
    const std::string where = ShowPath(fs::canonical(kept[0]));
    EXPECT_NE(run.err.find("the new file is in " + where + ": rename that file to " +
                           ShowPath(fs::path(c.target).filename())),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("changed"), std::string::npos) << "does not claim nothing changed: " << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ReplaceFaultTest,
    ::testing::Values(
        ReplaceCase{"Render", {"render", "M05.map", "--no-picture", "-o", "out.png"}, "out.png",
                    Bytes{0x89, 'P', 'N', 'G'}},
        ReplaceCase{"Export", {"export", "M05.map", "-o", "out.png"}, "out.png", Bytes{0x89, 'P', 'N', 'G'}},
        ReplaceCase{"Pack", {"pack", "ws"}, "ws/M.srf", Bytes{1, 2, 3, 4, 5, 6, 7}}),
    [](const ::testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

}  // namespace
