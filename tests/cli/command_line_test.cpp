// The command line itself: --help on every command, --version with the project's version,
// usage errors, and the real program started with names in Czech letters on its command line.
#include "maps/area_map_file.h"
#include "tests/cli/cli_fixture.h"
#include "tests/support/run_program.h"

#include <fstream>
#include <regex>

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

// The version in the top CMakeLists.txt's project() line.
std::string ProjectVersion() {
    // If the file can't be opened, the text stays empty and the search below ends in "(none)".
    std::ifstream in(fs::path(VELL_SOURCE_DIR) / "CMakeLists.txt");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The text also has to be a named string, because the match holds iterators into
    // it.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::smatch match;
    // The pattern wants a one-word project name and VERSION right after it, with single spaces:
    // "project(abc VERSION 1.2.3" gives "1.2.3". The fallback "(none)" makes the version test fail
    // on a readable comparison.
    if (!std::regex_search(text, match, std::regex(R"(project\(\w+ VERSION ([0-9.]+))"))) return "(none)";
    return match[1];
}

TEST(CommandLineTest, EveryCommandHasHelp) {
    for (const char* command : {"check", "dump", "diff", "render", "export", "import", "pack", "merge", "git-setup"}) {
        SCOPED_TRACE(command);
        const ToolRun run = Tool({command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find("Usage:"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(command), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
    const ToolRun run = Tool({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // The two leading spaces look for the command as an indented entry of the list, so the word
    // turning up in running text is not enough.
    for (const char* command : {"check", "dump", "diff", "render", "export", "import", "pack", "merge", "git-setup"})
        EXPECT_NE(run.out.find(std::string("  ") + command), std::string::npos) << command << " in\n" << run.out;
}

TEST(CommandLineTest, ExportHelpListsTheEightColours) {
    const ToolRun run = Tool({"export", "--help"});
    // Only the rows for the values 0 and 7 are looked up, each with its exact spacing, colour and
    // wording.
    for (const char* line : {"0  (255, 255, 255)  everyone passes", "7  (128, 0, 0)  nobody passes, no building"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
}

TEST(CommandLineTest, VersionIsTheProjectsVersion) {
    const ToolRun run = Tool({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, so an extra line or a missing line end fails too.
    EXPECT_EQ(run.out, "vellmark-area " + ProjectVersion() + "\n");
}

// Exit code 2 keeps a wrong command line apart from 1, which diff gives for maps that differ and
// check for findings.
TEST(CommandLineTest, UsageErrorsExitWithTwo) {
    // The test writes none of the files named here, so the refusal has to come from the arguments
    // themselves: a missing or surplus file, a scale out of range, two options that contradict
    // each other, a missing -o or --from, an unknown option.
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"paint", "M00.map"},
        {"dump"},
        {"dump", "a.map", "b.map"},
        {"diff", "a.map"},
        {"render", "M00.map", "--scale", "5"},
        {"render", "M00.map", "--scale", "0"},
        {"render", "M00.map", "--picture", "p.bmp", "--no-picture"},
        {"export", "M00.map"},
        {"import", "M00.map"},
        {"check", "--colour"},
    };
    for (const auto& line : lines) {
        // The argument count tells lines of the same command apart: "dump 1" has no file, "dump 3"
        // has one too many.
        SCOPED_TRACE(testing::Message() << (line.empty() ? "(nothing)" : line[0]) << " " << line.size());
        const ToolRun run = Tool(line);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Run 'vellmark-area --help'"), std::string::npos) << run.err;
    }
}

// A line without a command, or with a word that names none, is answered in the tool's own words,
// naming every command.
TEST(CommandLineTest, AWordThatNamesNoCommandIsToldTheCommands) {
    const struct {
        std::vector<std::string> line;
        const char* said;
    } cases[] = {
        {{}, "vellmark-area: a command is needed: "},
        {{"bogus"}, "vellmark-area: 'bogus' is no command; the commands are "},
        {{"bogus", "M00.map"}, "vellmark-area: 'bogus' is no command; the commands are "},
        {{"M00.map"}, "vellmark-area: 'M00.map' is no command; the commands are "},
        {{"-"}, "vellmark-area: '-' is no command; the commands are "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const ToolRun run = Tool(c.line);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // rfind with position 0 can match only at the very start, so the message has to begin with
        // these words.
        EXPECT_EQ(run.err.rfind(c.said, 0), 0u) << run.err;
        // Only the first line carries the list of commands; the hint to run --help is not part of
        // what is matched below.
        const std::string named = run.err.substr(0, run.err.find('\n'));
        EXPECT_NE(named.find("check, dump, diff, render, export, import, pack"), std::string::npos) << run.err;
        EXPECT_EQ(named.back(), '.') << run.err;
        EXPECT_NE(named.find(" or "), std::string::npos) << "the last command after 'or': " << run.err;
        EXPECT_EQ(run.err.find("subcommand"), std::string::npos) << "the parser's words: " << run.err;
    }
    // A lone "-" counts as a word, but "--bogus" is reported as an unknown option, followed by the
    // same list of commands.
    const ToolRun option = Tool({"--bogus"});
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_EQ(option.err.rfind("vellmark-area: unknown option '--bogus'; a command is needed: check, ", 0), 0u)
        << option.err;
}

// A path from the root of the current drive ("/maps/M05.map", as Wine's users type them) is a
// path and not an option, as a command's file and as an option's value: only "-" and "--"
// start options.
TEST(CommandLineTest, APathFromTheRootIsAPathNotAnOption) {
    support::TempFolder folder;
    AreaMapRecord painted = SampleMap(64, 64);
    // SampleMap gives row 5, column 6 the value (15 + 30) % 8 = 5, so writing 6 makes the two maps
    // differ in exactly this cell.
    MapCell(painted, 5, 6) = 6;
    ASSERT_TRUE(WriteMapFile("M05.map", SampleMap(64, 64)));
    ASSERT_TRUE(WriteMapFile("M06.map", painted));
    ASSERT_TRUE(WriteFileBytes("pref.srf", Bytes{1, 2, 3}));
    ASSERT_TRUE(WriteFileBytes("M.jpg", Bytes{4, 5}));
    // The files were written by relative names, so the current folder is where they are; from here
    // on they are addressed from the root.
    const std::string here = support::PathFromRoot(fs::current_path());
    // Without the leading slash the commands below would pass without testing anything about such
    // paths.
    ASSERT_EQ(here.front(), '/') << here;

    ToolRun run = Tool({"dump", here + "/M05.map"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(Lines(run.out).size(), 3u + 64u) << run.out << run.err;
    EXPECT_EQ(Lines(run.out)[1], "size 64 x 64");

    run = Tool({"diff", here + "/M05.map", here + "/M06.map"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    run = Tool({"render", here + "/M05.map", "-o", here + "/M05.png", "--no-picture"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(support::FileExists("M05.png"));
    // The cells of M06 go into M05 by way of the picture, which must leave both files equal byte
    // for byte. This overwrites M05.map, so it has to follow the diff that expects a difference.
    run = Tool({"export", here + "/M06.map", "-o", here + "/cells.png"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    run = Tool({"import", here + "/M05.map", "--from", here + "/cells.png"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadFileBytes("M05.map"), ReadFileBytes("M06.map"));
    run = Tool({"pack", here});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The package is pref.srf followed directly by M.jpg, so a few arbitrary bytes are enough as
    // contents.
    EXPECT_EQ(ReadFileBytes("M.srf"), (Bytes{1, 2, 3, 4, 5}));
    // Only the counts are matched, not the exit code: this map is not the open sample made to pass
    // check, and no bmp folder was written.
    run = Tool({"check", here + "/M05.map"});
    EXPECT_NE(run.out.find("checked 1 area file and 1 picture"), std::string::npos) << run.out << run.err;
}

// GoogleTest builds a new fixture object for each test, so every test has its own folder, which
// lasts until its body has ended.
class ProgramTest : public ::testing::Test {
protected:
    support::TempFolder folder;
};

// The program as a user starts it, with names in Czech letters: on Windows the command line
// arrives as wide characters and the files are opened by their wide names.
TEST_F(ProgramTest, NamesInCzechLettersOnTheCommandLine) {
    const fs::path program = support::BuiltProgram("vellmark-area");
    // The u8 literal is converted from UTF-8 whatever the system's code page is. The name also
    // holds a space, so it must reach the program as one argument.
    const fs::path workspace = fs::absolute(fs::path(u8"mapy Žluťoučký kůň"));
    ASSERT_TRUE(WriteWorkspace(workspace));

    support::ProgramRun run = support::RunProgram(program, {"check", Utf8(workspace)});
    ASSERT_TRUE(run.started) << Utf8(program);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The 25 pictures are the 24 numbered ones and M.bmp. The whole output has to be this single
    // line.
    EXPECT_EQ(Lines(run.output), std::vector<std::string>{"checked 24 area files and 25 pictures: no findings"});

    // Only M12's picture goes; the later steps work on M05, pref.srf and M.jpg, which stay
    // untouched.
    fs::remove(workspace / "bmp" / "M12.bmp");
    run = support::RunProgram(program, {"check", Utf8(workspace)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(Utf8(workspace / "bmp" / "M12.bmp") + ": error: is missing"), std::string::npos)
        << run.output;

    run = support::RunProgram(program, {"dump", Utf8(workspace / "M05.map")});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(Lines(run.output).size(), 3u + 64u);
    EXPECT_EQ(Lines(run.output)[1], "size 64 x 64");

    run = support::RunProgram(program, {"diff", Utf8(workspace / "M05.map"), Utf8(workspace / "M05.map")});
    EXPECT_EQ(run.exitCode, 0) << run.output;

    const fs::path png = workspace / u8"obrázek mapy.png";
    run = support::RunProgram(program, {"render", Utf8(workspace / "M05.map"), "-o", Utf8(png)});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The size is only a lower bound showing that a picture was really written; its contents are
    // not compared.
    EXPECT_GT(ReadFileBytes(png).size(), 1000u);

    run = support::RunProgram(program, {"pack", Utf8(workspace)});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The expected package is built from the files on disk: 6 bytes of pref.srf, then 9 of M.jpg.
    Bytes package = ReadFileBytes(workspace / "pref.srf");
    const Bytes picture = ReadFileBytes(workspace / "M.jpg");
    package.insert(package.end(), picture.begin(), picture.end());
    EXPECT_EQ(ReadFileBytes(workspace / "M.srf"), package);
}

// Import writes through the editor's area file writer, so it takes names in Czech letters where
// that writer does.
TEST_F(ProgramTest, ImportIntoAnAreaFileWithCzechLettersInItsName) {
    const fs::path map = fs::absolute(fs::path(u8"mapa číslo pět.map"));
    const AreaMapRecord record = SampleMap(64, 64);
    ASSERT_TRUE(WriteMapFile(map, record));
    // The same record is written again through the editor's writer purely as a probe: if it can't
    // open the name, import can't either, and the test is skipped.
    if (!WriteAreaMapFile(map, record))
        GTEST_SKIP() << "the editor's area file writer does not open this name on this system";

    AreaMapRecord edited = record;
    // The sample value here is (12 + 20) % 8 = 0, so 6 is a real change for import to carry over.
    MapCell(edited, 4, 4) = 6;
    ASSERT_TRUE(WriteMapFile("edited.map", edited));
    const fs::path png = fs::absolute(fs::path(u8"buňky.png"));
    support::ProgramRun run =
        support::RunProgram(support::BuiltProgram("vellmark-area"), {"export", "edited.map", "-o", Utf8(png)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    run = support::RunProgram(support::BuiltProgram("vellmark-area"), {"import", Utf8(map), "--from", Utf8(png)});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Both maps come from one record and differ only in the edited cell, so after the import the
    // files must be identical.
    EXPECT_EQ(ReadFileBytes(map), ReadFileBytes("edited.map"));
}

}  // namespace
