// Named pipes where the commands expect files: each is refused at once as a missing file, by
// check, render, pack and import, and no command waits for a writer. Native only: the pipes are
// made with this system's own means.
#include "tests/cli/cli_fixture.h"
#include "tests/support/fifo_trap.h"

#include <chrono>

namespace fs = std::filesystem;

namespace {

using namespace cli_test;
using namespace std::chrono_literals;

constexpr auto AtOnce = 2000ms;  // far below the trap's patience, far above a command's time

class PipesNamedLikeFilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteWorkspace("ws")); }

    // Replaces a file of the workspace by a named pipe.
    void pipeAt(const fs::path& path) {
        fs::remove(path);
        ASSERT_TRUE(trap.add(path)) << path;
    }
    ToolRun timed(const std::vector<std::string>& arguments) {
        ToolRun run;
        const auto took = support::Timed([&] { run = Tool(arguments); });
        EXPECT_LT(took, AtOnce) << "vellmark-area " << arguments[0] << " waited on a pipe";
        return run;
    }

    support::TempFolder folder;
    support::FifoTrap trap;
};

TEST_F(PipesNamedLikeFilesTest, CheckCallsEachPipeMissing) {
    pipeAt("ws/bmp/M05.bmp");
    pipeAt("ws/bmp/M.bmp");
    pipeAt("ws/M.jpg");
    pipeAt("ws/pref.srf");
    const ToolRun run = timed({"check", "ws"});
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    for (const std::string expected :
         {"ws/bmp/M05.bmp: error: is missing; the editor shows the map without its picture",
          "ws/bmp/M.bmp: note: is missing; the editor never shows it, so nothing changes",
          "ws/M.jpg: error: is missing; the surface package (pack) is made from it",
          "ws/pref.srf: error: is missing; the surface package (pack) starts with its bytes"})
        EXPECT_NE(run.out.find(expected + "\n"), std::string::npos) << expected << " in\n" << run.out;
    EXPECT_NE(run.out.find("checked 24 area files and 25 pictures: 3 errors, 1 note"), std::string::npos) << run.out;

    // Given by name, a pipe is no file to check.
    const ToolRun single = timed({"check", "ws/bmp/M.bmp"});
    EXPECT_EQ(single.exitCode, 2);
    EXPECT_NE(single.err.find("ws/bmp/M.bmp: no such file or folder"), std::string::npos) << single.err;
}

TEST_F(PipesNamedLikeFilesTest, RenderTakesAPipeForAMissingPicture) {
    pipeAt("ws/bmp/M05.bmp");
    pipeAt("ws/other.bmp");
    ToolRun run = timed({"render", "ws/M05.map", "-o", "M05.png"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("ws/bmp/M05.bmp: missing or not loadable"), std::string::npos) << run.err;
    run = timed({"render", "ws/M05.map", "--picture", "ws/other.bmp"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("ws/other.bmp: missing, or not a .bmp picture the editor can load"), std::string::npos)
        << run.err;
}

TEST_F(PipesNamedLikeFilesTest, PackAndImportRefuseAPipe) {
    const Bytes oldPackage{9, 9, 9};
    ASSERT_TRUE(WriteFileBytes("ws/M.srf", oldPackage));
    for (const char* source : {"ws/M.jpg", "ws/pref.srf"}) {
        SCOPED_TRACE(source);
        pipeAt(source);
        const ToolRun run = timed({"pack", "ws"});
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_NE(run.err.find(fs::path(source).filename().string() + ": missing or unreadable"), std::string::npos)
            << run.err;
        EXPECT_EQ(ReadFileBytes("ws/M.srf"), oldPackage);
        fs::remove(source);
        ASSERT_TRUE(WriteFileBytes(source, Bytes{1, 2, 3}));
    }

    pipeAt("ws/cells.png");
    const Bytes before = ReadFileBytes("ws/M05.map");
    const ToolRun run = timed({"import", "ws/M05.map", "--from", "ws/cells.png"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(ReadFileBytes("ws/M05.map"), before);
}

}  // namespace
