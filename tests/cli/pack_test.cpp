// pack: the package built in a folder, and each failure named with the old package kept. That
// it is the same package as the editor's command makes is shown in the editor's tests.
#include "tests/cli/cli_fixture.h"

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // MakeFolders creates only the parent of the path it is given, so this makes "ws" and no
        // "x".
        ASSERT_TRUE(MakeFolders("ws/x"));
        ASSERT_TRUE(WriteFileBytes("ws/pref.srf", Bytes{1, 2, 3}));
        ASSERT_TRUE(WriteFileBytes("ws/M.jpg", Bytes{4, 5, 6, 7}));
    }
    // Although declared below SetUp, the folder is constructed with the fixture and so exists
    // before SetUp writes its relative names.
    support::TempFolder folder;
};

TEST_F(PackTest, BuildsThePrefixFollowedByThePicture) {
    // The old package is longer than the new one, 100 bytes against 7, so leftover bytes would
    // show.
    ASSERT_TRUE(WriteFileBytes("ws/M.srf", Bytes(100, 9)));
    const ToolRun run = Tool({"pack", "ws"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFileBytes("ws/M.srf"), (Bytes{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(run.out, Utf8(fs::path("ws") / "M.srf") + ": written\n");

    fs::current_path("ws");
    // With the first run's package removed, the bytes read below can only come from the second
    // run.
    fs::remove("M.srf");
    EXPECT_EQ(Tool({"pack"}).exitCode, 0) << "the current folder by default";
    EXPECT_EQ(ReadFileBytes("M.srf"), (Bytes{1, 2, 3, 4, 5, 6, 7}));
    // Leaves "ws" again before the temporary folder is cleaned up.
    fs::current_path("..");
}

TEST_F(PackTest, EachFailureIsNamedAndTheOldPackageKept) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and work on fixed
        // relative paths.
        void (*arrange)();
        std::string message;
    };
    const Case cases[] = {
        {"picture missing", [] { fs::remove("ws/M.jpg"); }, "M.jpg: missing or unreadable"},
        {"prefix missing", [] { fs::remove("ws/pref.srf"); }, "pref.srf: missing or unreadable"},
        {"prefix empty", [] { WriteFileBytes("ws/pref.srf", {}); }, "pref.srf: empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A recognisable old package is laid down for each case, so "not changed" is checked
        // against real bytes.
        ASSERT_TRUE(WriteFileBytes("ws/M.srf", Bytes{8, 8}));
        c.arrange();
        const ToolRun run = Tool({"pack", "ws"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("M.srf was not changed"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFileBytes("ws/M.srf"), (Bytes{8, 8}));
        // Both inputs are restored, so the next case starts with only its own defect.
        ASSERT_TRUE(WriteFileBytes("ws/pref.srf", Bytes{1, 2, 3}));
        ASSERT_TRUE(WriteFileBytes("ws/M.jpg", Bytes{4, 5, 6, 7}));
    }
    const ToolRun run = Tool({"pack", "no such folder"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "vellmark-area pack: no such folder: no such folder\n");
}

}  // namespace
