// Area files no map needs the whole of: a sparse file of 4 GiB loads at once with memory that
// stays flat (only the bytes a map can use are read), and a pipe named "M05.map" is refused at
// once instead of waiting for a writer.
#include "maps/area_map_file.h"
#include "maps/area_map_format.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/editor_messages.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using support::Bytes;
using support::ReadFileBytes;
using support::WriteFileBytes;

// Bytes this process has read through system calls so far (/proc/self/io, "rchar").
long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class HugeFileTest : public support::EditorTest {
protected:
    void confirm(int32_t map) {
        editorState.chosenMap = map;
        editor->clickControl(ConfirmButton);
    }
};

TEST_F(HugeFileTest, SparseFourGibibyteFileLoadsItsMapAndReadsNoMore) {
    AreaMapRecord map;
    map.width = 96;
    map.height = 80;
    map.cells.assign(96 * 80, 0);
    map.cells[5 * 96 + 7] = 7;
    map.cells[79 * 96 + 95] = 3;
    ASSERT_TRUE(WriteFileBytes("M05.map", WriteAreaMap(map)));
    constexpr uintmax_t FourGiB = uintmax_t{4} << 30;
    std::error_code error;
    fs::resize_file("M05.map", FourGiB, error);
    ASSERT_FALSE(error) << error.message();
    startEditor();

    const long before = PeakResidentKiB();
    const long long readBefore = BytesRead();
    ASSERT_GE(readBefore, 0) << "no /proc/self/io";
    confirm(5);
    const long long read = BytesRead() - readBefore;
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(editorState.mapWidth, 96);
    EXPECT_EQ(GridCell(5, 7), 7);
    EXPECT_EQ(GridCell(79, 95), 3);
    EXPECT_EQ(GridCell(5, 8), 0);
    // The load reads the bytes a map can have, never the gigabytes behind them.
    EXPECT_LT(read, 1 << 20) << "bytes read by the load";
    EXPECT_LT(PeakResidentKiB() - before, 64 * 1024) << "KiB of peak memory the load added";
    EXPECT_EQ(fs::file_size("M05.map"), FourGiB);
}

// A save writes the map's part in place and leaves the gigabytes of holes behind it as they are:
// no copy of the tail, no disk filled with zeros.
TEST_F(HugeFileTest, SparseThreeGibibyteFileIsSavedInPlaceAndStaysSparse) {
    AreaMapRecord map;
    map.width = 96;
    map.height = 80;
    map.cells.assign(96 * 80, 0);
    ASSERT_TRUE(WriteFileBytes("M05.map", WriteAreaMap(map)));
    constexpr uintmax_t ThreeGiB = uintmax_t{3} << 30;
    std::error_code error;
    fs::resize_file("M05.map", ThreeGiB, error);
    ASSERT_FALSE(error) << error.message();
    {
        std::fstream file("M05.map", std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(ThreeGiB - 4));
        file.write("tail", 4);
    }
    struct stat before {};
    ASSERT_EQ(stat("M05.map", &before), 0);
    startEditor();
    confirm(5);
    ASSERT_TRUE(editorState.mapLoaded);
    editor->clickControl(ClearAllButton);
    editor->clickControl(SaveButton);
    EXPECT_TRUE(messages.boxes().empty());

    struct stat after {};
    ASSERT_EQ(stat("M05.map", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same file, written in place";
    EXPECT_EQ(static_cast<uintmax_t>(after.st_size), ThreeGiB);
    EXPECT_LT(after.st_blocks * 512, 4 << 20) << "bytes on the disk: the holes stay holes";
    std::ifstream file("M05.map", std::ios::binary);
    file.seekg(static_cast<std::streamoff>(ThreeGiB - 4));
    char tail[5] = {};
    file.read(tail, 4);
    EXPECT_STREQ(tail, "tail");
    AreaMapRecord saved;
    const AreaFileResult read = ReadAreaMapFile("M05.map", saved);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(saved.cells[0], 3) << "cleared: the ring is nobody";
}

TEST_F(HugeFileTest, PipeNamedLikeAnAreaFileIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo("M05.map", 0600), 0);
    startEditor();
    confirm(5);
    const auto boxes = messages.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, support::MissingMapMessage);
    EXPECT_FALSE(editorState.mapLoaded);
    EXPECT_TRUE(fs::is_fifo("M05.map"));
}

}  // namespace
