// The tool in a real git repository: git-setup, then git merge of two branches that changed
// different cells of one map (clean), and of two that changed one cell differently (the file
// stays unmerged, and what is there is a valid area file holding ours).
#include "shell/child_process.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/run_program.h"

#include <fstream>

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

// Drives git and the built vellmark-area program as child processes and checks what they leave in
// a temporary repository. SetUp makes the repository, runs git-setup and commits a base map;
// Branches then adds one commit to side and one to main, and a test merges side into main, so
// main's change counts as ours. Git starts the merge driver itself, from the attributes and
// config. Paths are relative, so the temporary folder has to be the current directory.
ChildRun Git(const std::vector<std::string>& arguments) { return RunChildProgram("git", arguments); }

class GitMergeTest : public ::testing::Test {
protected:
    support::TempFolder folder;
    AreaMapRecord base = SampleMap(96, 80);

    void SetUp() override {
        if (!Git({"--version"}).started) GTEST_SKIP() << "git is not installed";
        ASSERT_EQ(Git({"init", "-q", "-b", "main", "."}).exitCode, 0);
        // Git may refuse to commit without a name and an email, and a global setting could demand
        // signed commits.
        for (const auto& [key, value] : {std::pair{"user.name", "Modder"}, std::pair{"user.email", "m@example.org"},
                                         std::pair{"commit.gpgsign", "false"}})
            ASSERT_EQ(Git({"config", key, value}).exitCode, 0);
        // Runs before the base commit, so that add -A puts .gitattributes into the history both
        // branches share.
        const support::ProgramRun setup =
            support::RunProgram(support::BuiltProgram("vellmark-area"), {"git-setup", Utf8(folder.path())});
        ASSERT_EQ(setup.exitCode, 0) << setup.output;
        ASSERT_TRUE(WriteMapFile("M05.map", base));
        Commit("base");
    }
    void Commit(const std::string& message) {
        ASSERT_EQ(Git({"add", "-A"}).exitCode, 0);
        const ChildRun run = Git({"commit", "-q", "-m", message});
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    }
    // On a new branch from main, then on main, one cell each.
    void Branches(int32_t theirRow, int32_t theirValue, int32_t ourRow, int32_t ourValue) {
        // Both values must differ from the base's cells, or git commit fails with nothing to
        // commit. The column is fixed at 30, so equal rows mean the same cell.
        ASSERT_EQ(Git({"checkout", "-q", "-b", "side"}).exitCode, 0);
        AreaMapRecord theirs = base;
        MapCell(theirs, theirRow, 30) = theirValue;
        ASSERT_TRUE(WriteMapFile("M05.map", theirs));
        Commit("theirs");
        ASSERT_EQ(Git({"checkout", "-q", "main"}).exitCode, 0);
        // Starts from base again, so that ours lacks their change and the merge has to bring it
        // in.
        AreaMapRecord ours = base;
        MapCell(ours, ourRow, 30) = ourValue;
        ASSERT_TRUE(WriteMapFile("M05.map", ours));
        Commit("ours");
    }
};

TEST_F(GitMergeTest, SetupIsWrittenOnceAndSaysSo) {
    const Bytes attributes = ReadFileBytes(".gitattributes");
    const std::string text(attributes.begin(), attributes.end());
    EXPECT_EQ(text, "M[0-9][0-9].map -text diff=vellmark-area merge=vellmark-area\n"
                    "m[0-9][0-9].map -text diff=vellmark-area merge=vellmark-area\n");
    const ChildRun driver = Git({"config", "merge.vellmark-area.driver"});
    // Git fills in %O with the ancestor, %A with ours, %B with theirs and %P with the path.
    EXPECT_NE(driver.output.find("vellmark-area' merge %O %A %B --name %P"), std::string::npos) << driver.output;
    EXPECT_EQ(Git({"config", "mergetool.vellmark-area-editor.trustExitCode"}).output, "true\n");
    const support::ProgramRun again =
        support::RunProgram(support::BuiltProgram("vellmark-area"), {"git-setup", Utf8(folder.path())});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(again.output.find(" set "), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("added"), std::string::npos) << again.output;
    EXPECT_EQ(ReadFileBytes(".gitattributes"), attributes);
}

TEST_F(GitMergeTest, DifferentCellsOfOneRowMergeCleanly) {
    Branches(10, 3, 11, 4);
    const ChildRun merge = Git({"merge", "--no-edit", "side"});
    EXPECT_EQ(merge.exitCode, 0) << merge.output << merge.errors;
    AreaMapRecord merged;
    ASSERT_TRUE(ReadAreaMapFile("M05.map", merged).ok());
    EXPECT_EQ(MapCell(merged, 10, 30), 3);
    EXPECT_EQ(MapCell(merged, 11, 30), 4);
    // Empty output means the merge is committed and no stray file lies in the folder.
    EXPECT_EQ(Git({"status", "--porcelain"}).output, "");
    // The text form shows in git diff.
    const ChildRun diff = Git({"diff", "HEAD~1", "--", "M05.map"});
    // HEAD~1 is the merge's first parent, the "ours" commit, so the diff holds their cell.
    EXPECT_EQ(diff.output.find("Binary files"), std::string::npos) << diff.output;
}

TEST_F(GitMergeTest, AConflictLeavesTheFileUnmergedAndValid) {
    Branches(10, 3, 10, 1);
    const ChildRun merge = Git({"merge", "--no-edit", "side"});
    EXPECT_NE(merge.exitCode, 0) << merge.output;
    // ls-files -u lists unmerged index entries; a resolved path would print nothing.
    EXPECT_NE(Git({"ls-files", "-u", "M05.map"}).output, "");
    AreaMapRecord merged;
    ASSERT_TRUE(ReadAreaMapFile("M05.map", merged).ok());
    EXPECT_EQ(MapCell(merged, 10, 30), 1);
    EXPECT_NE((merge.output + merge.errors).find("1 cell in conflict"), std::string::npos)
        << merge.output << merge.errors;
}

}  // namespace
