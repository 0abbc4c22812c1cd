// check on a small working folder: a clean folder passes, and each kind of damage the editor
// refuses or the game would trip over gives its one finding with the right severity and exit
// code; single files, JSON, and names in Czech letters.
#include "tests/cli/cli_fixture.h"

#include <cstring>
#include <functional>

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

struct Expected {
    std::string file;      // the file's name, without its folder
    std::string severity;  // error, warning or note
    std::string text;      // part of the message
};

// The finding lines of check's output (all but the closing count).
std::vector<std::string> FindingLines(const std::string& out) {
    std::vector<std::string> lines = Lines(out);
    if (!lines.empty() && lines.back().rfind("checked ", 0) == 0) lines.pop_back();
    return lines;
}

void ExpectFindings(const ToolRun& run, const std::vector<Expected>& expected) {
    const std::vector<std::string> lines = FindingLines(run.out);
    EXPECT_EQ(lines.size(), expected.size()) << run.out;
    for (const Expected& e : expected) {
        const std::string head = e.file + ": " + e.severity + ": ";
        bool found = false;
        for (const std::string& line : lines) {
            const size_t at = line.find(head);
            found = found || (at != std::string::npos && line.find(e.text, at) != std::string::npos);
        }
        EXPECT_TRUE(found) << "no finding \"" << head << "..." << e.text << "\" in:\n" << run.out;
    }
}

class CheckTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteWorkspace("ws")); }
    support::TempFolder folder;
};

TEST_F(CheckTest, EachDamageOfAWorkingFolderGivesItsFinding) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int exitCode;
        std::vector<Expected> findings;
    };
    const auto setByte = [](const char* name, size_t offset, uint8_t value) {
        Bytes bytes = ReadFileBytes(fs::path("ws") / name);
        bytes[offset] = value;
        WriteFileBytes(fs::path("ws") / name, bytes);
    };
    const auto cut = [](const char* name, size_t length) {
        Bytes bytes = ReadFileBytes(fs::path("ws") / name);
        bytes.resize(length);
        WriteFileBytes(fs::path("ws") / name, bytes);
    };
    const size_t fullLength = AreaMapWrittenSize(64, 64);
    const Case cases[] = {
        {"clean folder", [] {}, 0, {}},
        {"area file missing", [] { fs::remove("ws/M03.map"); }, 1, {{"M03.map", "error", "is missing"}}},
        {"area file a folder",
         [] {
             fs::remove("ws/M16.map");
             fs::create_directory("ws/M16.map");
         },
         1,
         {{"M16.map", "error", "is a folder"}}},
        {"shorter than its header", [&] { cut("M04.map", 10); }, 1, {{"M04.map", "error", "only 10 bytes long"}}},
        {"width below 64", [&] { setByte("M05.map", 13, 63); }, 1, {{"M05.map", "error", "map width of 63 cells"}}},
        {"width above 96", [&] { setByte("M05.map", 13, 97); }, 1, {{"M05.map", "error", "map width of 97 cells"}}},
        {"height above 80", [&] { setByte("M06.map", 17, 81); }, 1, {{"M06.map", "error", "map height of 81 cells"}}},
        {"other signature", [&] { setByte("M07.map", 1, 'W'); }, 1, {{"M07.map", "error", "signature"}}},
        {"ends inside the cell records",
         [&] { cut("M08.map", AreaMapHeaderSize + 17 * 100 + 5); },
         1,
         {{"M08.map", "error", "holds 100 of the map's 4096 cells"}}},
        {"ends inside the trailer",
         [&] { cut("M09.map", fullLength - 2); },
         0,
         {{"M09.map", "warning", "five zero bytes"}}},
        {"bytes after the trailer",
         [] { WriteMapFile("ws/M10.map", SampleMap(64, 64, 10), 100); },
         0,
         {{"M10.map", "note", "100 bytes after the area data"}}},
        {"outer ring open",
         [] {
             AreaMapRecord map = SampleMap(64, 64, 11);
             MapCell(map, 0, 5) = 4;
             MapCell(map, 63, 63) = 1;
             WriteMapFile("ws/M11.map", map);
         },
         0,
         {{"M11.map", "warning",
           "2 cells of the outer ring are not \"nobody passes\" (the first at row 0, "
           "column 5)"}}},
        {"picture missing", [] { fs::remove("ws/bmp/M12.bmp"); }, 1, {{"M12.bmp", "error", "is missing"}}},
        {"picture of another size",
         [] { WritePicture("ws/bmp/M13.bmp", PlainPicture(960, 800)); },
         1,
         {{"M13.bmp", "error", "is 960 x 800 pixels; its map has 64 x 64 cells, so the picture must be 640 x 640"}}},
        {"top-down picture of the right size", [] { WritePicture("ws/bmp/M13.bmp", PlainPicture(640, -640)); }, 0, {}},
        {"picture not a .bmp",
         [] {
             WriteFileBytes("ws/bmp/M14.bmp", Bytes{'h', 'e', 'l', 'l', 'o'});
         },
         1,
         {{"M14.bmp", "error", "not a .bmp picture the editor can load"}}},
        {"picture header with no image size",
         [] {
             Bytes bytes = PlainPicture(640, 640);
             std::memset(bytes.data() + 14 + 20, 0, 4);  // the info header's image size
             WritePicture("ws/bmp/M15.bmp", bytes);
         },
         0,
         {{"M15.bmp", "warning", "shows the rest black"}}},
        {"picture cut short",
         [] {
             Bytes bytes = PlainPicture(640, 640);
             bytes.resize(bytes.size() / 2);
             WritePicture("ws/bmp/M17.bmp", bytes);
         },
         0,
         {{"M17.bmp", "warning", "ends before its pixels do"}}},
        {"damaged map: its picture is still looked at",
         [&] {
             setByte("M18.map", 13, 20);
             fs::remove("ws/bmp/M18.bmp");
         },
         1,
         {{"M18.map", "error", "map width of 20"}, {"M18.bmp", "error", "is missing"}}},
        {"unnumbered picture missing", [] { fs::remove("ws/bmp/M.bmp"); }, 1, {{"M.bmp", "error", "is missing"}}},
        {"prefix missing", [] { fs::remove("ws/pref.srf"); }, 1, {{"pref.srf", "error", "is missing"}}},
        {"prefix empty", [] { WriteFileBytes("ws/pref.srf", {}); }, 1, {{"pref.srf", "error", "is empty"}}},
        {"JPEG picture missing", [] { fs::remove("ws/M.jpg"); }, 1, {{"M.jpg", "error", "is missing"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const ToolRun run = Tool({"check", "ws"});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        ExpectFindings(run, c.findings);
        EXPECT_EQ(Lines(run.out).back().rfind("checked 24 area files and ", 0), 0u) << run.out;
        fs::remove_all("ws");
        ASSERT_TRUE(WriteWorkspace("ws"));
    }
}

TEST_F(CheckTest, CleanFolderSaysSoAndTheCurrentFolderIsTheDefault) {
    fs::current_path("ws");
    const ToolRun run = Tool({"check"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "checked 24 area files and 25 pictures: no findings\n");
    EXPECT_EQ(run.err, "");
    fs::current_path("..");
}

TEST_F(CheckTest, GivenFilesAreCheckedAloneAndAMissingOneIsAUsageError) {
    Bytes bytes = ReadFileBytes("ws/M02.map");
    bytes[17] = 99;
    ASSERT_TRUE(WriteFileBytes("ws/M02.map", bytes));
    ToolRun run = Tool({"check", "ws/M01.map", "ws/M02.map", "ws/bmp/M.bmp"});
    EXPECT_EQ(run.exitCode, 1);
    ExpectFindings(run, {{"M02.map", "error", "map height of 99 cells"}});
    EXPECT_NE(run.out.find("checked 2 area files and 3 pictures: 1 error"), std::string::npos) << run.out;

    run = Tool({"check", "ws/M01.map", "ws/nothing.map"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("ws/nothing.map: no such file or folder"), std::string::npos) << run.err;
}

TEST_F(CheckTest, JsonGivesTheSameFindingsWithTheirCounts) {
    fs::remove("ws/M.jpg");
    WriteMapFile("ws/M10.map", SampleMap(64, 64, 10), 7);
    const ToolRun run = Tool({"check", "--json", "ws"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.front(), '{');
    EXPECT_NE(run.out.find("\"severity\": \"error\", \"message\": \"is missing; the surface package (pack) is made "
                           "from it\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"message\": \"has 7 bytes after the area data; the editor leaves them as they are\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"areaFiles\": 24, \"pictures\": 25, \"errors\": 1, \"warnings\": 0, \"notes\": 1}"),
              std::string::npos)
        << run.out;
}

TEST_F(CheckTest, FolderWithCzechLettersInItsName) {
    const fs::path czech = fs::path(u8"pracovní složka čtvrtá");
    fs::rename("ws", czech);
    fs::remove(czech / "bmp" / "M12.bmp");
    const ToolRun run = Tool({"check", Utf8(czech)});
    EXPECT_EQ(run.exitCode, 1);
    ExpectFindings(run, {{"M12.bmp", "error", "is missing"}});
    EXPECT_NE(run.out.find(Utf8(czech)), std::string::npos) << "findings name the folder as given";
}

}  // namespace
