// check on a small working folder: a clean folder passes, and each kind of damage the editor
// refuses or the game would trip over gives its one finding with the right severity and exit
// code; single files, JSON, and names in Czech letters.
#include "graphics/bitmap.h"
#include "tests/cli/cli_fixture.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <functional>

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

// Damages a good working folder, runs the check command on it and compares the exit code and
// findings with what is expected. SetUp writes the folder "ws" before each test, and the tests
// reach it by relative paths, so the current folder matters. ExpectFindings compares the text
// output after FindingLines has taken off the closing count, while the JSON tests search or parse
// the output themselves. Exit code 0 allows warnings and notes, 1 means at least one error, and 2
// a path that does not exist.
struct Expected {
    std::string file;      // the file's name, without its folder
    std::string severity;  // error, warning or note
    std::string text;      // part of the message
};

// The finding lines of check's output (all but the closing count).
std::vector<std::string> FindingLines(const std::string& out) {
    std::vector<std::string> lines = Lines(out);
    // Only a last line that starts with "checked " is dropped. If the tool stopped before its
    // count, every line stays and is compared as a finding.
    if (!lines.empty() && lines.back().rfind("checked ", 0) == 0) lines.pop_back();
    return lines;
}

// The order of the lines does not matter. Equal numbers plus a match for each expected entry rule
// out extra findings, provided each entry's text fits one line only.
void ExpectFindings(const ToolRun& run, const std::vector<Expected>& expected) {
    const std::vector<std::string> lines = FindingLines(run.out);
    EXPECT_EQ(lines.size(), expected.size()) << run.out;
    for (const Expected& e : expected) {
        // For example "M03.map: error: ". It is searched for inside the line rather than at its
        // start, because the tool prints the folder before the file name.
        const std::string head = e.file + ": " + e.severity + ": ";
        bool found = false;
        for (const std::string& line : lines) {
            const size_t at = line.find(head);
            // The message is searched from the head onwards, so a folder name that happens to
            // contain the text cannot match.
            found = found || (at != std::string::npos && line.find(e.text, at) != std::string::npos);
        }
        EXPECT_TRUE(found) << "no finding \"" << head << "..." << e.text << "\" in:\n" << run.out;
    }
}

class CheckTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
    // half-written folder.
    void SetUp() override { ASSERT_TRUE(WriteWorkspace("ws")); }
    // As a member it is built before SetUp and destroyed after the test body, so it covers the
    // whole test.
    support::TempFolder folder;
};

// Each case starts from a good folder, applies its damage and lists the complete set of findings,
// so a side effect on another file fails the case too.
TEST_F(CheckTest, EachDamageOfAWorkingFolderGivesItsFinding) {
    struct Case {
        const char* name;
        // A std::function, so that lambdas with and without captures fit in one table.
        std::function<void()> arrange;
        int exitCode;
        std::vector<Expected> findings;
    };
    // The offset must lie inside the file, since the index is not checked. Offsets 13 and 17 hold
    // the low bytes of the map's width and height: writing 63 at 13 is reported as a width of 63.
    const auto setByte = [](const char* name, size_t offset, uint8_t value) {
        Bytes bytes = ReadFileBytes(fs::path("ws") / name);
        bytes[offset] = value;
        WriteFileBytes(fs::path("ws") / name, bytes);
    };
    // The length must be below the file's size, because resize would otherwise pad the file with
    // zeros instead of cutting it.
    const auto cut = [](const char* name, size_t length) {
        Bytes bytes = ReadFileBytes(fs::path("ws") / name);
        bytes.resize(length);
        WriteFileBytes(fs::path("ws") / name, bytes);
    };
    // The size of a 64 x 64 map with its trailer of five zero bytes. Cutting 2 bytes from it
    // leaves three of the five, so all cells survive and only a warning follows.
    const size_t fullLength = AreaMapWrittenSize(64, 64);
    // The size cases sit one step outside the allowed range: 63 and 97 around 64 to 96, and 81
    // above 80. The cut inside the cells keeps 100 records of 17 bytes and 5 bytes of the next;
    // that broken record does not count, so 100 of 64 * 64 = 4096 are reported.
    const Case cases[] = {
        {"clean folder", [] {}, 0, {}},
        {"area file missing", [] { fs::remove("ws/M03.map"); }, 1, {{"M03.map", "error", "is missing"}}},
        {"area file a folder",
         [] {
             // The file has to go first, as a folder cannot be created under a name that a file
             // holds.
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
         [] { WriteMapFile("ws/M10.map", OpenSampleMap(64, 64, 10), 100); },
         0,
         {{"M10.map", "note", "100 bytes after the area data"}}},
        {"outer ring open",
         [] {
             AreaMapRecord map = OpenSampleMap(64, 64, 11);
             // MapCell takes the row before the column, so this is row 0, column 5, the cell the
             // warning names as the first.
             MapCell(map, 0, 5) = 4;
             // The second open ring cell raises the warning's count to 2. Being a corner, it is
             // also shut in by its neighbours, which adds the air pocket note.
             MapCell(map, 63, 63) = 1;
             WriteMapFile("ws/M11.map", map);
         },
         0,
         {{"M11.map", "warning",
           "2 cells of the outer ring are not \"nobody passes\" (the first at row 0, "
           "column 5)"},
          {"M11.map", "note", "a pocket of 1 cell at 63,63 that air units can neither enter nor leave"}}},
        {"picture missing", [] { fs::remove("ws/bmp/M12.bmp"); }, 1, {{"M12.bmp", "error", "is missing"}}},
        {"picture of another size",
         [] { WritePicture("ws/bmp/M13.bmp", PlainPicture(960, 800)); },
         1,
         {{"M13.bmp", "error", "is 960 x 800 pixels; its map has 64 x 64 cells, so the picture must be 640 x 640"}}},
        {"top-down picture of the right size", [] { WritePicture("ws/bmp/M13.bmp", PlainPicture(640, -640)); }, 0, {}},
        {"picture not a .bmp",
         [] {
             // Five bytes are fewer than the 14 of a bitmap file header, so nothing in the file
             // can be read as a picture.
             WriteFileBytes("ws/bmp/M14.bmp", Bytes{'h', 'e', 'l', 'l', 'o'});
         },
         1,
         {{"M14.bmp", "error", "not a .bmp picture the editor can load"}}},
        {"picture header with no image size",
         [] {
             Bytes bytes = PlainPicture(640, 640);
             // The field lies 20 bytes into the info header, which follows the 14-byte file
             // header: offset 34. The picture still loads, so this is a warning.
             std::memset(bytes.data() + 14 + 20, 0, 4);  // the info header's image size
             WritePicture("ws/bmp/M15.bmp", bytes);
         },
         0,
         {{"M15.bmp", "warning", "shows the rest black"}}},
        {"picture cut short",
         [] {
             Bytes bytes = PlainPicture(640, 640);
             // Half the file still holds the headers whole, so the picture is recognised and only
             // its pixels fall short: a warning, not an error.
             bytes.resize(bytes.size() / 2);
             WritePicture("ws/bmp/M17.bmp", bytes);
         },
         0,
         {{"M17.bmp", "warning", "ends before its pixels do; the editor shows none of it until it is whole"}}},
        {"damaged map: its picture is still looked at",
         [&] {
             // A width of 20 makes the map an error, and the missing picture must still be
             // reported beside it.
             setByte("M18.map", 13, 20);
             fs::remove("ws/bmp/M18.bmp");
         },
         1,
         {{"M18.map", "error", "map width of 20"}, {"M18.bmp", "error", "is missing"}}},
        // The editor never shows bmp/M.bmp: without it nothing looks different, so no error.
        {"unnumbered picture missing", [] { fs::remove("ws/bmp/M.bmp"); }, 0, {{"M.bmp", "note", "is missing"}}},
        {"unnumbered picture unreadable",
         [] { WriteFileBytes("ws/bmp/M.bmp", {'B', 'M', 0, 0}); },
         0,
         {{"M.bmp", "note", "is not a .bmp picture the editor can load"}}},
        {"prefix missing", [] { fs::remove("ws/pref.srf"); }, 1, {{"pref.srf", "error", "is missing"}}},
        {"prefix empty", [] { WriteFileBytes("ws/pref.srf", {}); }, 1, {{"pref.srf", "error", "is empty"}}},
        {"JPEG picture missing", [] { fs::remove("ws/M.jpg"); }, 1, {{"M.jpg", "error", "is missing"}}},
        // A folder where a file should be is no file: the editor finds none there.
        {"picture a folder",
         [] {
             // A folder in a picture's place is reported as missing, unlike the area file M16.map
             // above, which is reported as a folder.
             fs::remove("ws/bmp/M19.bmp");
             fs::create_directory("ws/bmp/M19.bmp");
         },
         1,
         {{"M19.bmp", "error", "is missing; the editor shows the map without its picture"}}},
        {"unnumbered picture a folder",
         [] {
             // The same damage as for M19.bmp, but the unnumbered picture rates only a note and
             // the exit code stays 0.
             fs::remove("ws/bmp/M.bmp");
             fs::create_directory("ws/bmp/M.bmp");
         },
         0,
         {{"M.bmp", "note", "is missing"}}},
        {"prefix a folder",
         [] {
             fs::remove("ws/pref.srf");
             fs::create_directory("ws/pref.srf");
         },
         1,
         {{"pref.srf", "error", "is missing"}}},
        {"JPEG picture a folder",
         [] {
             fs::remove("ws/M.jpg");
             fs::create_directory("ws/M.jpg");
         },
         1,
         {{"M.jpg", "error", "is missing"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        const ToolRun run = Tool({"check", "ws"});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out << run.err;
        ExpectFindings(run, c.findings);
        // The count stays at 24 even in the cases where an area file is missing or is a folder.
        // The number of pictures is left open here.
        EXPECT_EQ(Lines(run.out).back().rfind("checked 24 area files and ", 0), 0u) << run.out;
        // The whole folder goes, since some cases leave a folder under a file's name, and a file
        // could not be written there again.
        fs::remove_all("ws");
        // Stops the test on failure, because the remaining cases would run on an incomplete
        // folder.
        ASSERT_TRUE(WriteWorkspace("ws"));
    }
}

// check's verdict on a picture is the editor's loader's: what the loader refuses is an error,
// what it takes has no finding, whatever its headers say.
TEST_F(CheckTest, APictureIsAnErrorExactlyWhenTheEditorsLoaderRefusesIt) {
    // Builds a 32 x 20 picture that differs only in depth, header size and compression, so that a
    // refusal can come from these alone.
    const auto form = [](uint16_t bitCount, uint32_t headerSize, uint32_t compression) {
        support::BmpFields fields;
        fields.width = 32;
        fields.height = 20;
        fields.bitCount = bitCount;
        fields.headerSize = headerSize;
        fields.compression = compression;
        if (bitCount <= 8) {
            // Depths up to 8 bits need a palette. Two colours are fewer than 4 or 8 bits can
            // address, and such files must load all the same.
            fields.coloursUsed = 2;
            fields.palette = {RGB(10, 20, 30), RGB(200, 100, 50)};
        }
        // Rows are padded to four bytes: 1 bit gives (32 + 31) / 32 * 4 = 4 bytes a row and 80 in
        // all, 24 bits give 96 and 1920. The compressed cases get the same plain amount of data.
        fields.pixels.assign(size_t((32 * bitCount + 31) / 32 * 4 * 20), 0x42);
        return support::bmpFile(fields);
    };
    // The field loads is compared with both the loader and check, so a change to just one of them
    // fails the test.
    struct Case {
        const char* name;
        Bytes file;
        bool loads;
    } const cases[] = {
        {"1 bit", form(1, 40, BI_RGB), true},
        {"4 bits, 124-byte header", form(4, 124, BI_RGB), true},
        {"8 bits, 108-byte header", form(8, 108, BI_RGB), true},
        {"16 bits 5-5-5", form(16, 40, BI_RGB), true},
        {"24 bits", form(24, 40, BI_RGB), true},
        {"32 bits, 124-byte header", form(32, 124, BI_RGB), true},
        {"8 bits run-length", form(8, 40, BI_RLE8), false},
        {"4 bits run-length", form(4, 40, BI_RLE4), false},
        {"32 bits, masks after a 40-byte header", form(32, 40, BI_BITFIELDS), false},
        {"16 bits, masks after a 40-byte header", form(16, 40, BI_BITFIELDS), false},
        {"12-byte header", form(24, 12, BI_RGB), false},
        {"2 bits", form(2, 40, BI_RGB), false},
    };
    // One memory device context serves the loader in all cases.
    HDC dc = CreateCompatibleDC(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WritePicture("ws/bmp/M.bmp", c.file));
        // A new object for each case, so that no picture loaded before can hide a refusal.
        Bitmap editors;
        EXPECT_EQ(editors.loadFromFile(dc, "ws/bmp/M.bmp"), c.loads) << "the editor's loader";
        // The name carries no area number, so 32 x 20 pixels give no finding about the size. Given
        // by itself, an unreadable M.bmp is an error with exit code 1, whereas in the check of a
        // whole folder it is only a note.
        const ToolRun run = Tool({"check", "ws/bmp/M.bmp"});
        EXPECT_EQ(run.exitCode, c.loads ? 0 : 1) << run.out;
        if (c.loads)
            ExpectFindings(run, {});
        else
            ExpectFindings(run, {{"M.bmp", "error", "is not a .bmp picture the editor can load"}});
    }
    DeleteDC(dc);
}

// The editor opens "bmp\M07.bmp" where Windows would, in a name of any case: so does check, in
// both builds.
TEST_F(CheckTest, PicturesAreFoundWhereTheEditorFindsThem) {
    // The pictures are held in memory, because their folder is deleted before they are written
    // again.
    std::vector<std::pair<std::string, Bytes>> pictures;
    for (const auto& entry : fs::directory_iterator("ws/bmp"))
        pictures.emplace_back(entry.path().filename().string(), ReadFileBytes(entry.path()));
    // One picture for each of the 24 area files, and the unnumbered M.bmp.
    ASSERT_EQ(pictures.size(), 25u);
    // Must come before the writing: where the file system ignores case, "BMP" would otherwise lead
    // to the old folder and keep its name.
    fs::remove_all("ws/bmp");
    for (const auto& [name, bytes] : pictures) {
        std::string lower = name;
        // Both parts now differ in case from what the editor asks for: "bmp/M07.bmp" is stored as
        // "BMP/m07.bmp".
        lower[0] = 'm';
        ASSERT_TRUE(WritePicture(fs::path("ws") / "BMP" / lower, bytes));
    }
    const ToolRun run = Tool({"check", "ws"});
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, so a single finding or extra line fails the test.
    EXPECT_EQ(run.out, "checked 24 area files and 25 pictures: no findings\n");
}

// Area files in names of another case are found as the editor finds them, and so are the names
// given on the command line, by check and by the other commands.
TEST_F(CheckTest, FilesNamedInAnyCaseAreFoundByEveryCommand) {
    // The names are collected first, since renaming files during a directory iteration may make it
    // skip or repeat entries.
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator("ws"))
        if (entry.is_regular_file() && entry.path().extension() == ".map") names.push_back(entry.path().filename());
    ASSERT_EQ(names.size(), 24u);
    for (const fs::path& name : names) {
        std::string lower = name.string();
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        // The detour through a "tmp-" name makes both renames real changes. A rename that changes
        // only the case may do nothing where the file system ignores case.
        fs::rename(fs::path("ws") / name, fs::path("ws") / ("tmp-" + lower));
        fs::rename(fs::path("ws") / ("tmp-" + lower), fs::path("ws") / lower);
    }
    ASSERT_TRUE(fs::exists("ws/m06.map"));
    ToolRun run = Tool({"check", "ws"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "checked 24 area files and 25 pictures: no findings\n");

    // Folder, name and extension all differ in case here. A map given alone brings its picture
    // along, hence 1 area file and 1 picture.
    run = Tool({"check", "WS/M06.MAP"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out, "checked 1 area file and 1 picture: no findings\n");
    run = Tool({"dump", "ws/M06.map"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The output for the stored spelling is the reference, so the test does not depend on what
    // dump prints.
    EXPECT_EQ(run.out, Tool({"dump", "ws/m06.map"}).out);
    // Two spellings of one file, so diff has nothing to report and ends with 0.
    run = Tool({"diff", "ws/M06.map", "Ws/m06.Map"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(CheckTest, CleanFolderSaysSoAndTheCurrentFolderIsTheDefault) {
    fs::current_path("ws");
    const ToolRun run = Tool({"check"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "checked 24 area files and 25 pictures: no findings\n");
    EXPECT_EQ(run.err, "");
    // The current folder belongs to the whole process, so it is put back for whatever runs next.
    // The checks above are EXPECTs, which do not leave the test early, so this line is reached
    // after a mismatch too.
    fs::current_path("..");
}

TEST_F(CheckTest, GivenFilesAreCheckedAloneAndAMissingOneIsAUsageError) {
    Bytes bytes = ReadFileBytes("ws/M02.map");
    // The low byte of the height: 99 is above the limit of 80, so M02.map has one error while
    // M01.map stays good.
    bytes[17] = 99;
    ASSERT_TRUE(WriteFileBytes("ws/M02.map", bytes));
    ToolRun run = Tool({"check", "ws/M01.map", "ws/M02.map", "ws/bmp/M.bmp"});
    EXPECT_EQ(run.exitCode, 1);
    ExpectFindings(run, {{"M02.map", "error", "map height of 99 cells"}});
    // Three pictures: those of the two maps and M.bmp, which was given by name.
    EXPECT_NE(run.out.find("checked 2 area files and 3 pictures: 1 error"), std::string::npos) << run.out;

    run = Tool({"check", "ws/M01.map", "ws/nothing.map"});
    // One missing path makes the run a usage error, even though M01.map beside it exists. The
    // message goes to the error output and repeats the path as given.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("ws/nothing.map: no such file or folder"), std::string::npos) << run.err;
}

TEST_F(CheckTest, JsonGivesTheSameFindingsWithTheirCounts) {
    fs::remove("ws/M.jpg");
    WriteMapFile("ws/M10.map", OpenSampleMap(64, 64, 10), 7);
    const ToolRun run = Tool({"check", "--json", "ws"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.front(), '{');
    // A plain text search, so it also fixes the order of the fields and the spaces between them,
    // which a parser would not notice.
    EXPECT_NE(run.out.find("\"severity\": \"error\", \"message\": \"is missing; the surface package (pack) is made "
                           "from it\""),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\"message\": \"has 7 bytes after the area data; the editor leaves them as they are\""),
              std::string::npos)
        << run.out;
    // The closing brace belongs to the searched text, so the number of notes has to be the last
    // field of its object.
    EXPECT_NE(run.out.find("\"areaFiles\": 24, \"pictures\": 25, \"errors\": 1, \"warnings\": 0, \"notes\": 1}"),
              std::string::npos)
        << run.out;
}

// The JSON is JSON: a parser reads it, and its fields hold each finding and the counts. The
// files are named as given, here a full path (with backslashes on Windows) in Czech letters.
TEST_F(CheckTest, JsonParsesIntoTheFindingsAndTheirCounts) {
    // Made absolute before it is passed on, because the findings repeat the path as given and are
    // compared with full paths below.
    const fs::path workspace = fs::absolute(fs::path(u8"čtvrtá složka"));
    fs::rename("ws", workspace);
    fs::remove(workspace / "M.jpg");
    ASSERT_TRUE(WriteMapFile(workspace / "M10.map", OpenSampleMap(64, 64, 10), 7));
    Bytes bytes = ReadFileBytes(workspace / "M09.map");
    // Removes two of the five trailer bytes, which gives the single warning. The seven extra bytes
    // in M10.map give the note, and M.jpg and M13.bmp the two errors.
    bytes.resize(bytes.size() - 2);
    ASSERT_TRUE(WriteFileBytes(workspace / "M09.map", bytes));
    fs::remove(workspace / "bmp" / "M13.bmp");
    fs::create_directory(workspace / "bmp" / "M13.bmp");

    const ToolRun run = Tool({"check", "--json", Utf8(workspace)});
    EXPECT_EQ(run.exitCode, 1);
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception, and the next line reports it with the output.
    const nlohmann::json json = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << run.out;
    ASSERT_TRUE(json.is_object());
    // The five counts and the list of findings. A new top-level field has to be added here too.
    EXPECT_EQ(json.size(), 6u) << run.out;
    // The default of -1 cannot be a real count, so a field that is absent fails the comparison.
    EXPECT_EQ(json.value("areaFiles", -1), 24);
    EXPECT_EQ(json.value("pictures", -1), 25);
    EXPECT_EQ(json.value("errors", -1), 2);
    EXPECT_EQ(json.value("warnings", -1), 1);
    EXPECT_EQ(json.value("notes", -1), 1);
    ASSERT_TRUE(json.contains("findings") && json["findings"].is_array()) << run.out;

    // Hides the outer Expected within this test: here the file is a full path and the message is
    // compared whole. The array is in output order, with the maps first, then the pictures, then
    // M.jpg.
    struct Expected {
        fs::path file;
        const char* severity;
        const char* message;
    } const expected[] = {
        {workspace / "M09.map", "warning",
         "ends inside the five zero bytes after its cell records; the editor adds them when it saves"},
        {workspace / "M10.map", "note", "has 7 bytes after the area data; the editor leaves them as they are"},
        {workspace / "bmp" / "M13.bmp", "error", "is missing; the editor shows the map without its picture"},
        {workspace / "M.jpg", "error", "is missing; the surface package (pack) is made from it"},
    };
    const nlohmann::json& findings = json["findings"];
    // Fatal, because the loop uses the number of findings as its limit while it indexes the
    // expected array.
    ASSERT_EQ(findings.size(), std::size(expected)) << run.out;
    for (size_t i = 0; i < findings.size(); ++i) {
        SCOPED_TRACE(expected[i].message);
        ASSERT_TRUE(findings[i].is_object());
        // File, severity and message, and nothing else: findings that are not pockets carry no
        // "pocket" field.
        EXPECT_EQ(findings[i].size(), 3u);
        EXPECT_EQ(findings[i].value("file", ""), Utf8(expected[i].file));
        EXPECT_EQ(findings[i].value("severity", ""), expected[i].severity);
        EXPECT_EQ(findings[i].value("message", ""), expected[i].message);
    }
}

TEST_F(CheckTest, FolderWithCzechLettersInItsName) {
    const fs::path czech = fs::path(u8"pracovní složka čtvrtá");
    // Renaming keeps the contents, so the removed picture is the only damage and any other finding
    // would come from the folder's name.
    fs::rename("ws", czech);
    fs::remove(czech / "bmp" / "M12.bmp");
    const ToolRun run = Tool({"check", Utf8(czech)});
    EXPECT_EQ(run.exitCode, 1);
    ExpectFindings(run, {{"M12.bmp", "error", "is missing"}});
    EXPECT_NE(run.out.find(Utf8(czech)), std::string::npos) << "findings name the folder as given";
}

// Pockets: regions of a map that a unit class can neither enter nor leave, one note each in
// text and JSON, errors with --pockets-are-errors; passages and the ring give none.
TEST_F(CheckTest, PocketsOfGroundAndAirUnits) {
    // The column comes before the row here, the other way round from MapCell. The first pair is a
    // cell of the pocket, the last four numbers its bounding box with both ends included.
    struct Pocket {
        std::string units;
        int cells, column, row, firstColumn, firstRow, lastColumn, lastRow;
    };
    struct Case {
        const char* name;
        std::function<void(AreaMapRecord&)> paint;
        // One text for each entry in pockets, used for the text output, where the order is free.
        // The entries in pockets must follow the order of the JSON findings, with ground units
        // before air units.
        std::vector<std::string> texts;
        std::vector<Pocket> pockets;
    };
    // Paints only the outline of a rectangle, corners included, and leaves the inside alone. Rows
    // and columns 29 to 33 thus enclose 30 to 32, which is 9 cells; rows 10 to 13 with columns 20
    // to 24 enclose 2 x 3 = 6.
    const auto wall = [](AreaMapRecord& map, int32_t firstRow, int32_t firstColumn, int32_t lastRow,
                         int32_t lastColumn, int32_t value) {
        for (int32_t row = firstRow; row <= lastRow; ++row)
            for (int32_t column = firstColumn; column <= lastColumn; ++column)
                if (row == firstRow || row == lastRow || column == firstColumn || column == lastColumn)
                    MapCell(map, row, column) = value;
    };
    const Case cases[] = {
        {"sealed ring of cliffs",
         [&](AreaMapRecord& map) { wall(map, 29, 29, 33, 33, NobodyPasses); },
         {"a pocket of 9 cells at 30,30 to 32,32 that ground units can neither enter nor leave",
          "a pocket of 9 cells at 30,30 to 32,32 that air units can neither enter nor leave"},
         {{"ground", 9, 30, 30, 30, 30, 32, 32}, {"air", 9, 30, 30, 30, 30, 32, 32}}},
        {"island in water: ground units only",
         [&](AreaMapRecord& map) { wall(map, 10, 20, 13, 24, NoGround); },
         {"a pocket of 6 cells at 21,11 to 23,12 that ground units can neither enter nor leave"},
         {{"ground", 6, 21, 11, 21, 11, 23, 12}}},
        {"diagonal squeeze between two corners",
         [&](AreaMapRecord& map) {
             // The top-left corner cut off by a wall along row 3 and column 3, closed at 3,3 only
             // across the diagonal from 2,2 to 4,4.
             for (int32_t i = 1; i <= 2; ++i) {
                 MapCell(map, 3, i) = NobodyPasses;
                 MapCell(map, i, 3) = NobodyPasses;
             }
             MapCell(map, 3, 3) = EveryonePasses;
             MapCell(map, 2, 3) = NobodyPasses;
             MapCell(map, 3, 2) = NobodyPasses;
             // With this cell and the next closed, all four sides of 3,3 are shut and it touches
             // 2,2 and 4,4 only at corners. Units cannot squeeze through there, so the 4 cells and
             // the single one are separate pockets.
             MapCell(map, 4, 3) = NobodyPasses;
             MapCell(map, 3, 4) = NobodyPasses;
         },
         {"a pocket of 4 cells at 1,1 to 2,2 that ground units", "a pocket of 1 cell at 3,3 that ground units",
          "a pocket of 4 cells at 1,1 to 2,2 that air units", "a pocket of 1 cell at 3,3 that air units"},
         {{"ground", 4, 1, 1, 1, 1, 2, 2}, {"ground", 1, 3, 3, 3, 3, 3, 3}, {"air", 4, 1, 1, 1, 1, 2, 2},
          {"air", 1, 3, 3, 3, 3, 3, 3}}},
        {"a ring with a one-cell gap",
         [&](AreaMapRecord& map) {
             wall(map, 29, 29, 33, 33, NobodyPasses);
             // Opens the ring for ground units but keeps it closed to air units, so only the air
             // pocket is left.
             MapCell(map, 33, 31) = NoAir;
         },
         {"a pocket of 9 cells at 30,30 to 32,32 that air units"},
         {{"air", 9, 30, 30, 30, 30, 32, 32}}},
        {"a U-shaped pocket names one of its cells",
         [&](AreaMapRecord& map) {
             wall(map, 40, 40, 44, 44, NoGround);
             // Closes one corner of the 3 x 3 inside, leaving 8 cells. The box still starts at
             // 41,41, which is no longer part of the pocket, so the message must name a cell that
             // is: column 42, row 41.
             MapCell(map, 41, 41) = NoGround;
         },
         {"a pocket of 8 cells at 41,41 to 43,43 (one of its cells 42,41) that ground units"},
         {{"ground", 8, 42, 41, 41, 41, 43, 43}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteWorkspace("ws"));
        AreaMapRecord map = OpenSampleMap(64, 64, 2);
        c.paint(map);
        ASSERT_TRUE(WriteMapFile("ws/M02.map", map));

        // The same texts under both severities: --pockets-are-errors may change the severity and
        // the exit code, but not the wording or the number of findings.
        std::vector<Expected> notes, errors;
        for (const std::string& text : c.texts) {
            notes.push_back({"M02.map", "note", text});
            errors.push_back({"M02.map", "error", text});
        }
        const ToolRun text = Tool({"check", "ws"});
        EXPECT_EQ(text.exitCode, 0) << text.out;
        ExpectFindings(text, notes);
        const ToolRun strict = Tool({"check", "--pockets-are-errors", "ws"});
        EXPECT_EQ(strict.exitCode, 1) << strict.out;
        ExpectFindings(strict, errors);

        // Only the painted map is given, so the errors counted in the JSON are exactly its
        // pockets.
        const ToolRun run = Tool({"check", "--json", "--pockets-are-errors", "ws/M02.map"});
        EXPECT_EQ(run.exitCode, 1);
        const nlohmann::json json = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << run.out;
        EXPECT_EQ(json.value("errors", -1), static_cast<int>(c.pockets.size()));
        const nlohmann::json& findings = json["findings"];
        // Must hold before the loop, which reads one finding for each expected pocket by its
        // index.
        ASSERT_EQ(findings.size(), c.pockets.size()) << run.out;
        for (size_t i = 0; i < c.pockets.size(); ++i) {
            const Pocket& p = c.pockets[i];
            const nlohmann::json& f = findings[i];
            EXPECT_EQ(f.value("severity", ""), "error");
            // Checked first and fatally, because reading a key that is absent from a constant JSON
            // object is not allowed.
            ASSERT_TRUE(f.contains("pocket")) << f.dump();
            const nlohmann::json& pocket = f["pocket"];
            EXPECT_EQ(pocket.value("units", ""), p.units);
            EXPECT_EQ(pocket.value("cells", -1), p.cells);
            EXPECT_EQ(pocket["cell"].value("column", -1), p.column);
            EXPECT_EQ(pocket["cell"].value("row", -1), p.row);
            const nlohmann::json& box = pocket["box"];
            EXPECT_EQ(box.value("firstColumn", -1), p.firstColumn);
            EXPECT_EQ(box.value("firstRow", -1), p.firstRow);
            EXPECT_EQ(box.value("lastColumn", -1), p.lastColumn);
            EXPECT_EQ(box.value("lastRow", -1), p.lastRow);
            // Only the start of the message is compared, which fits both "1 cell" and "9 cells".
            EXPECT_NE(f.value("message", "").find("a pocket of " + std::to_string(p.cells)), std::string::npos);
        }
    }
    // No pockets: no note, and --pockets-are-errors passes.
    ASSERT_TRUE(WriteWorkspace("ws"));
    // The folder has just been written again, which replaces the map painted by the last case. The
    // strict option alone must not turn a clean folder into a failure.
    const ToolRun clean = Tool({"check", "--pockets-are-errors", "ws"});
    EXPECT_EQ(clean.exitCode, 0) << clean.out;
    EXPECT_TRUE(FindingLines(clean.out).empty()) << clean.out;
}

}  // namespace
