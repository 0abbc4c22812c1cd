// Saves of area files that are more than one name or more than a map: through a symbolic link
// the file it leads to is written and the link stays (the editor's save and the tool's import);
// a file with two hard links is written in place, so both names see the new map; a file with a
// tail of many megabytes keeps its tail and stays the same file.
#include "cli/cli.h"
#include "platform/file_names.h"
#include "shell/replacement_file.h"
#include "tests/support/symbolic_link.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using namespace editor_test;
using support::Bytes;
using support::ReadFileBytes;
using support::WriteFileBytes;

// The file's identity (volume and index), as the system tells it; 0 when it cannot be opened.
uint64_t FileIdentity(const fs::path& name) {
    const std::u16string wide = WideFileName(name);
    HANDLE file = CreateFileW(AsWide(wide), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info = {};
    const bool ok = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return ok ? (uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow) ^ info.dwVolumeSerialNumber : 0;
}

int TemporaryFilesIn(const fs::path& folder) {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".tmp") ++count;
    return count;
}

class SaveLinksTest : public support::EditorTest {
protected:
    // Loads map 5, paints one cell "nobody passes" and saves.
    void paintAndSave() {
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
        editor->clickControl(NoPassButton);
        editor->click(CellX(30), CellY(30));
        messages.clear();
        editor->clickControl(SaveButton);
        EXPECT_TRUE(messages.boxes().empty());
    }

    static int32_t SavedCell(const fs::path& name, int32_t row, int32_t column) {
        const Bytes bytes = ReadFileBytes(name);
        AreaMapRecord map;
        if (ReadAreaMap(bytes.data(), bytes.size(), map) != AreaMapResult::Ok) return -1;
        return MapCell(map, row, column);
    }
};

TEST_F(SaveLinksTest, ASaveThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
    fs::create_directory("game");
    ASSERT_TRUE(WriteMap(0, UniformMap(64, 64, 0)));
    fs::rename(MapFileName(0), fs::path("game") / MapFileName(5));
    const std::string problem = support::MakeSymbolicLink(fs::path("game") / MapFileName(5), MapFileName(5));
    if (!problem.empty()) GTEST_SKIP() << "no symbolic links here: " << problem;
    ASSERT_NE(FileIdentity(MapFileName(5)), 0u);
    ASSERT_EQ(FileIdentity(MapFileName(5)), FileIdentity(fs::path("game") / MapFileName(5))) << "the link leads there";

    paintAndSave();
    // The name is still the link: it leads to the saved file, not to a new file of its own.
    EXPECT_NE(FileIdentity(MapFileName(5)), 0u);
    EXPECT_EQ(FileIdentity(MapFileName(5)), FileIdentity(fs::path("game") / MapFileName(5)));
    EXPECT_EQ(SavedCell(fs::path("game") / MapFileName(5), 30, 30), NobodyPasses);
    EXPECT_EQ(TemporaryFilesIn("."), 0);
    EXPECT_EQ(TemporaryFilesIn("game"), 0);

    // The tool's import goes the same way.
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"dump", MapFileName(5)}, out, err), 0) << err.str();
    std::string dump = out.str();
    const size_t start = dump.find("\nstart ");
    ASSERT_NE(start, std::string::npos);
    const size_t row0 = dump.find('\n', start + 1) + 1;
    const size_t row1 = dump.find('\n', row0) + 1;
    dump[row1 + 2] = '7';  // row 1, column 2: nobody passes, no building
    ASSERT_TRUE(WriteFileBytes("M05.txt", Bytes(dump.begin(), dump.end())));
    std::ostringstream out2, err2;
    ASSERT_EQ(RunCli({"import", MapFileName(5), "--from", "M05.txt"}, out2, err2), 0) << err2.str();
    EXPECT_EQ(FileIdentity(MapFileName(5)), FileIdentity(fs::path("game") / MapFileName(5)));
    EXPECT_EQ(SavedCell(fs::path("game") / MapFileName(5), 30, 30), NobodyPasses);
    EXPECT_EQ(SavedCell(fs::path("game") / MapFileName(5), 1, 2), 7);
}

// The final path of a followed link comes back from Windows in its long form; the new file is
// made and named in the short form the user knows.
TEST(FinalPathForm, TheLongFormsOfTheSystemBecomeTheShortOnes) {
    const struct {
        std::u16string answered, shown;
    } cases[] = {
        {u"\\\\?\\C:\\maps\\M05.map", u"C:\\maps\\M05.map"},
        {u"\\\\?\\Z:\\tmp\\game\\M05.map", u"Z:\\tmp\\game\\M05.map"},
        {u"\\\\?\\UNC\\server\\share\\maps\\M05.map", u"\\\\server\\share\\maps\\M05.map"},
        {u"C:\\maps\\M05.map", u"C:\\maps\\M05.map"},
        {u"\\\\server\\share\\M05.map", u"\\\\server\\share\\M05.map"},
        {u"/home/modder/maps/M05.map", u"/home/modder/maps/M05.map"},
    };
    for (const auto& c : cases) {
        const std::u16string shown = ShortPathForm(c.answered);
        EXPECT_TRUE(shown == c.shown) << fs::path(c.answered).string() << " became " << fs::path(shown).string();
    }
}

TEST_F(SaveLinksTest, AFileWithTwoHardLinksIsWrittenInPlaceForBothNames) {
    fs::create_directory("backup");
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 0)));
    std::error_code error;
    fs::create_hard_link(MapFileName(5), fs::path("backup") / MapFileName(5), error);
    if (error) GTEST_SKIP() << "no hard links here: " << error.message();
    const uint64_t identity = FileIdentity(MapFileName(5));
    ASSERT_NE(identity, 0u);

    paintAndSave();
    EXPECT_EQ(SavedCell(MapFileName(5), 30, 30), NobodyPasses);
    EXPECT_EQ(SavedCell(fs::path("backup") / MapFileName(5), 30, 30), NobodyPasses);
    EXPECT_EQ(FileIdentity(MapFileName(5)), identity);
    EXPECT_EQ(TemporaryFilesIn("."), 0);
}

// A smaller map written in place over the file of a bigger one (two names): both names hold the
// smaller map followed by the file's own tail, and none of the bigger map's further records.
TEST_F(SaveLinksTest, ASmallerMapInPlaceOverABiggerOneKeepsOnlyTheFilesOwnTail) {
    fs::create_directory("backup");
    Bytes bigger = WriteAreaMap(UniformMap(96, 80, 3));
    const Bytes tail{'t', 'a', 'i', 'l', 0, 7};
    bigger.insert(bigger.end(), tail.begin(), tail.end());
    ASSERT_TRUE(WriteFileBytes(MapFileName(5), bigger));
    std::error_code error;
    fs::create_hard_link(MapFileName(5), fs::path("backup") / MapFileName(5), error);
    if (error) GTEST_SKIP() << "no hard links here: " << error.message();
    const uint64_t identity = FileIdentity(MapFileName(5));

    const AreaMapRecord smaller = UniformMap(64, 64, 1);
    FileVersion written;
    ASSERT_TRUE(WriteAreaMapFile(MapFileName(5), smaller, nullptr, nullptr, &written));
    Bytes expected = WriteAreaMap(smaller);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(ReadFileBytes(MapFileName(5)), expected);
    EXPECT_EQ(ReadFileBytes(fs::path("backup") / MapFileName(5)), expected);
    EXPECT_EQ(FileIdentity(MapFileName(5)), identity) << "written in place";
    EXPECT_EQ(written.status.size, expected.size()) << "the version noted is the file as cut";
}

// A tail this long is not copied into a new file: the map's part is written in place.
TEST_F(SaveLinksTest, AFileWithALargeTailKeepsItAndStaysTheSameFile) {
    const AreaMapRecord map = UniformMap(96, 80, 0);
    Bytes bytes = WriteAreaMap(map);
    const size_t mapSize = bytes.size();
    ASSERT_TRUE(WriteFileBytes(MapFileName(5), bytes));
    const uintmax_t size = mapSize + AreaMapLargeTail + 4096;
    std::error_code error;
    fs::resize_file(MapFileName(5), size, error);
    ASSERT_FALSE(error) << error.message();
    {
        std::fstream file(MapFileName(5), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(size - 3));
        file.write("end", 3);
    }
    const uint64_t identity = FileIdentity(MapFileName(5));

    paintAndSave();
    EXPECT_EQ(fs::file_size(MapFileName(5)), size);
    EXPECT_EQ(FileIdentity(MapFileName(5)), identity) << "written in place";
    EXPECT_EQ(SavedCell(MapFileName(5), 30, 30), NobodyPasses);
    std::ifstream file(MapFileName(5), std::ios::binary);
    file.seekg(static_cast<std::streamoff>(size - 3));
    char end[4] = {};
    file.read(end, 3);
    EXPECT_STREQ(end, "end");
}

}  // namespace
