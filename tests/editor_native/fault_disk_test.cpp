// Saving and packaging when the disk is full or a write fails part way: the message the user
// must see, and every file left exactly as it was (never shorter, emptied or half-written).
#include "maps/area_map_format.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "tests/editor_native/fault_support.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/editor_messages.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using support::Bytes;
using support::FileExists;
using support::Pattern;
using support::ReadFileBytes;
using support::SaveFailedMessage;
using support::WriteFailedMessage;
using support::WriteFileBytes;

// 64 x 64 cells, every one "ground units may not pass".
Bytes AreaFile(size_t tail = 0) {
    AreaMapRecord map;
    map.width = 64;
    map.height = 64;
    map.startX = 7;
    map.startY = 9;
    map.cells.assign(64 * 64, 1);
    Bytes bytes = WriteAreaMap(map);
    for (size_t i = 0; i < tail; ++i) {
        bytes.push_back(static_cast<uint8_t>(0xC0 + i % 50));
    }
    return bytes;
}

// An area file that ends in its tenth row: it loads, and saving it must make it longer.
Bytes CutAreaFile() {
    Bytes bytes = AreaFile();
    bytes.resize(AreaMapHeaderSize + AreaMapCellRecordSize * 64 * 10);
    return bytes;
}

class DiskFaultTest : public support::EditorTest {
protected:
    // Map 5 loaded from "M05.map" in the current folder, with cell (row 3, column 4) painted
    // "nobody passes" so that a save changes the file.
    void loadAndPaint() {
        startEditor();
        editorState.chosenMap = 5;
        editor->clickControl(ConfirmButton);
        ASSERT_TRUE(editorState.mapLoaded);
        ASSERT_TRUE(messages.boxes().empty());
        editor->clickControl(NoPassButton);
        editor->click(45, 35);
        ASSERT_EQ(GridCell(3, 4), NobodyPasses);
    }

    // The saved file reads back with the painted cell and the others as they were.
    static void expectSaved(size_t length) {
        const Bytes saved = ReadFileBytes("M05.map");
        ASSERT_EQ(saved.size(), length);
        AreaMapRecord back;
        ASSERT_EQ(ReadAreaMap(saved.data(), saved.size(), back), AreaMapResult::Ok);
        EXPECT_EQ(back.cells[3 * 64 + 4], NobodyPasses);
        EXPECT_EQ(back.cells[3 * 64 + 5], NoGround);
    }
};

TEST_F(DiskFaultTest, FullDiskRefusesToGrowAShortAreaFileAndLeavesItAsItWas) {
    faults::SmallDisk disk("disk", 128);
    if (!disk.mounted()) {
        GTEST_SKIP() << "mounting a small file system is not permitted here";
    }
    const Bytes original = CutAreaFile();
    ASSERT_TRUE(WriteFileBytes("M05.map", original));
    loadAndPaint();
    ASSERT_GT(faults::SmallDisk::Fill("filler"), 0u);

    editor->clickControl(SaveButton);
    expectOneMessage(SaveFailedMessage);
    EXPECT_EQ(ReadFileBytes("M05.map"), original);
    EXPECT_EQ(support::TemporaryFiles(), 0);
    EXPECT_TRUE(editorState.mapLoaded);

    // With room again the same save goes through.
    fs::remove("filler");
    editor->clickControl(SaveButton);
    EXPECT_TRUE(messages.boxes().empty());
    expectSaved(AreaMapWrittenSize(64, 64));
}

// No room for a second copy of the file: the save falls back to writing the file in place, which
// needs no room for a file of full length.
TEST_F(DiskFaultTest, FullDiskStillSavesAFileOfFullLengthInPlace) {
    faults::SmallDisk disk("disk", 128);
    if (!disk.mounted()) {
        GTEST_SKIP() << "mounting a small file system is not permitted here";
    }
    ASSERT_TRUE(WriteFileBytes("M05.map", AreaFile(40)));
    loadAndPaint();
    ASSERT_GT(faults::SmallDisk::Fill("filler"), 0u);

    editor->clickControl(SaveButton);
    EXPECT_TRUE(messages.boxes().empty());
    expectSaved(AreaMapWrittenSize(64, 64) + 40);
    EXPECT_EQ(support::TemporaryFiles(), 0);
}

TEST_F(DiskFaultTest, FullDiskKeepsTheOldPackage) {
    faults::SmallDisk disk("disk", 64);
    if (!disk.mounted()) {
        GTEST_SKIP() << "mounting a small file system is not permitted here";
    }
    const Bytes old = Pattern(3000, 1);
    ASSERT_TRUE(WriteFileBytes("pref.srf", Pattern(100, 2)));
    ASSERT_TRUE(WriteFileBytes("M.jpg", Pattern(20000, 3)));
    ASSERT_TRUE(WriteFileBytes("M.srf", old));
    startEditor();
    ASSERT_GT(faults::SmallDisk::Fill("filler"), 0u);

    editor->clickControl(ConvertButton);
    expectOneMessage(WriteFailedMessage);
    EXPECT_EQ(ReadFileBytes("M.srf"), old);
    EXPECT_EQ(support::TemporaryFiles(), 0);
    EXPECT_FALSE(widgetList.byId(ConvertDoneLabel)->visible());
    EXPECT_TRUE(widgetList.byId(ConvertButton)->visible());
}

// The same faults without a file system of our own: a write past a set length fails, as it
// would on a full disk or over a quota.
struct LimitCase {
    const char* name;
    Bytes file;
    rlim_t limit;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class WriteLimitTest : public DiskFaultTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(WriteLimitTest, FailedAreaSaveLeavesTheFileAsItWas) {
    const Bytes original = GetParam().file;
    ASSERT_TRUE(WriteFileBytes("M05.map", original));
    loadAndPaint();
    {
        faults::FileSizeLimit limit(GetParam().limit);
        ASSERT_TRUE(limit.active());
        editor->clickControl(SaveButton);
    }
    expectOneMessage(SaveFailedMessage);
    EXPECT_EQ(ReadFileBytes("M05.map"), original);
    EXPECT_EQ(support::TemporaryFiles(), 0);

    editor->clickControl(SaveButton);
    EXPECT_TRUE(messages.boxes().empty());
    expectSaved(std::max(original.size(), AreaMapWrittenSize(64, 64)));
}

INSTANTIATE_TEST_SUITE_P(Faults, WriteLimitTest,
                         ::testing::Values(LimitCase{"ShortFileCannotGrow", CutAreaFile(), 20000},
                                           LimitCase{"WriteFailsHalfWayThroughTheOldBytes", AreaFile(100), 30000},
                                           LimitCase{"WriteFailsInTheLastRecords", AreaFile(),
                                                     AreaMapWrittenSize(64, 64) - 9}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST_F(DiskFaultTest, FailedPackageWriteKeepsTheOldPackage) {
    const Bytes old = Pattern(3000, 1);
    ASSERT_TRUE(WriteFileBytes("pref.srf", Pattern(100, 2)));
    ASSERT_TRUE(WriteFileBytes("M.jpg", Pattern(200000, 3)));
    ASSERT_TRUE(WriteFileBytes("M.srf", old));
    startEditor();
    {
        faults::FileSizeLimit limit(150000);
        ASSERT_TRUE(limit.active());
        editor->clickControl(ConvertButton);
    }
    expectOneMessage(WriteFailedMessage);
    EXPECT_EQ(ReadFileBytes("M.srf"), old);
    EXPECT_EQ(support::TemporaryFiles(), 0);

    editor->clickControl(ConvertButton);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(ReadFileBytes("M.srf").size(), 200100u);
}

}  // namespace
