// Another program started through the platform's process calls, as the companion and the editor
// start git: its standard output read through a pipe, its exit code, a program that is not there,
// arguments with spaces and quotes kept whole, and the program's own path.
#include "shell/child_process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The companion of the same build, beside the test programs' folder.
std::filesystem::path Companion() {
    const std::filesystem::path self = OwnProgramPath();
    return self.parent_path().parent_path() / ("vellmark-area" + self.extension().string());
}

TEST(ChildProcessTest, ItsOutputAndExitCodeComeBack) {
    const std::filesystem::path self = OwnProgramPath();
    ASSERT_TRUE(self.is_absolute()) << self.string();
    EXPECT_NE(self.filename().string().find("shell_tests"), std::string::npos) << self.string();
    const ChildRun version = RunChildProgram(Companion().string(), {"--version"});
    ASSERT_TRUE(version.started) << Companion().string();
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("vellmark-area ", 0), 0u) << version.output;
    EXPECT_EQ(version.errors, "");
}

TEST(ChildProcessTest, ErrorsAndANonZeroExitCodeComeBackWithArgumentsWhole) {
    // A name with spaces and quotes arrives as one argument, and the companion names it.
    const ChildRun run = RunChildProgram(Companion().string(), {"dump", "no such \"file\".map"});
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find("no such \"file\".map: is missing"), std::string::npos) << run.errors;
}

TEST(ChildProcessTest, NoSuchProgramIsStarted) {
    const ChildRun run = RunChildProgram("vellmark-no-such-program-here", {"x"});
    EXPECT_FALSE(run.started);
    EXPECT_TRUE(run.output.empty());
}

TEST(ChildProcessTest, QuotedArgumentsSplitBackWhole) {
    EXPECT_EQ(QuotedArgument(u"plain"), u"\"plain\"");
    EXPECT_EQ(QuotedArgument(u"a b"), u"\"a b\"");
    EXPECT_EQ(QuotedArgument(u"say \"hi\""), u"\"say \\\"hi\\\"\"");
    EXPECT_EQ(QuotedArgument(u"C:\\Program Files\\"), u"\"C:\\Program Files\\\\\"");
    EXPECT_EQ(QuotedArgument(u"a\\\"b"), u"\"a\\\\\\\"b\"");
}

}  // namespace
