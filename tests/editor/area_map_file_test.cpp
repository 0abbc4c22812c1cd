// Loading and saving area files through the editor's own controls: the file in the working
// folder, the grid and the editor state, the visible controls and the messages shown.
#include "maps/area_map_file.h"
#include "maps/area_map_format.h"
#include "editor/commands.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/editor_messages.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using support::Bytes;
using support::MissingMapMessage;
using support::ReadFileBytes;
using support::SaveFailedMessage;
using support::WriteFileBytes;

// The cells go in row by row, so cell (row, column) sits at index row * width + column. The
// formula keeps values within 0 to 7 and tells rows from columns: row 2, column 3 gives 21 % 8 =
// 5, while row 3, column 2 gives 19 % 8 = 3, so a load that swapped the axes would show.
AreaMapRecord SampleMap(int32_t width, int32_t height) {
    AreaMapRecord map;
    map.startX = 31;
    map.startY = 5;
    map.width = width;
    map.height = height;
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            map.cells.push_back((row * 3 + column * 5) % 8);
        }
    }
    return map;
}

// A file as the game might have it: other signature, other mark bytes, junk in the fields the
// editor does not keep, and data after the written part.
Bytes GameFile(const AreaMapRecord& map, size_t tail) {
    Bytes bytes = WriteAreaMap(map);
    bytes[0] = 9;
    bytes[7] = 0x55;
    bytes[16] = 0x77;
    for (size_t i = 0; i < map.cells.size(); ++i) {
        uint8_t* record = bytes.data() + AreaMapHeaderSize + AreaMapCellRecordSize * i;
        // Only marks that are already set change, from one non-zero value to another. A zero mark
        // stays zero, so the file still stands for the same cells.
        if (record[2] != 0) {
            record[2] = 251;
        }
        record[10] = 0x42;
    }
    // The bytes step by 13 and wrap at 256 (i = 20 gives 261, stored as 5), so a tail that was
    // moved or cut would not compare equal.
    for (size_t i = 0; i < tail; ++i) {
        bytes.push_back(static_cast<uint8_t>(i * 13 + 1));
    }
    return bytes;
}

// Drives the editor through its controls and reads the result from the shared editorState, grid
// and widgetList. The tests put their map files in the working folder before they call
// startEditor.
class AreaMapFileTest : public support::EditorTest {
protected:
    // Chooses the map with "<" and ">" and confirms it, as the user does.
    void confirmMap(int32_t map) {
        // At most one of the two loops runs. When the map is already chosen neither does, and the
        // confirm alone loads the file again. The loops end only because each click moves
        // chosenMap by a step towards the target.
        while (editorState.chosenMap < map) {
            editor->clickControl(NextMapButton);
        }
        while (editorState.chosenMap > map) {
            editor->clickControl(PrevMapButton);
        }
        editor->clickControl(ConfirmButton);
    }

    // The id must belong to a control in widgetList, as the result of the lookup is used at once.
    static bool visible(int32_t id) { return widgetList.byId(id)->visible(); }

    // Collects the top left part of the grid in the same row by row order as AreaMapRecord::cells,
    // so the two vectors compare directly.
    static std::vector<int32_t> gridCells(int32_t width, int32_t height) {
        std::vector<int32_t> cells;
        for (int32_t row = 0; row < height; ++row) {
            for (int32_t column = 0; column < width; ++column) {
                cells.push_back(GridCell(row, column));
            }
        }
        return cells;
    }

    // Checks what every refused load has in common. The grid and loadedMap are left to the
    // callers, because a refusal does not clear them.
    void expectLoadRefused(const std::string& message) {
        expectOneMessage(message.c_str());
        EXPECT_FALSE(editorState.mapLoaded);
        EXPECT_EQ(editorState.mapWidth, 0);
        EXPECT_EQ(editorState.mapHeight, 0);
        EXPECT_EQ(editorState.startX, 0);
        EXPECT_EQ(editorState.startY, 0);
        // Walks the ids as one unbroken range, so a control given an id in between is expected to
        // be hidden as well.
        for (int32_t id = AllPassButton; id <= ConvertButton; ++id) {
            EXPECT_FALSE(visible(id)) << "control " << id;
        }
    }
};

TEST_F(AreaMapFileTest, LoadsTheChosenMapAndSavesItBackInPlace) {
    const AreaMapRecord map = SampleMap(64, 64);
    const Bytes original = GameFile(map, 300);
    ASSERT_TRUE(WriteFileBytes("M05.map", original));
    // A second map of another size that is never chosen; the end of the test checks that saving
    // M05 left it alone.
    ASSERT_TRUE(WriteFileBytes("M04.map", WriteAreaMap(SampleMap(96, 80))));
    startEditor();

    confirmMap(5);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_TRUE(editorState.mapLoaded);
    EXPECT_EQ(editorState.loadedMap, 5);
    EXPECT_EQ(editorState.mapWidth, 64);
    EXPECT_EQ(editorState.mapHeight, 64);
    EXPECT_EQ(editorState.startX, 31);
    EXPECT_EQ(editorState.startY, 5);
    EXPECT_EQ(gridCells(64, 64), map.cells);
    for (int32_t id = AllPassButton; id <= SaveButton; ++id) {
        EXPECT_TRUE(visible(id)) << "control " << id;
    }
    EXPECT_FALSE(visible(ConvertButton));

    editor->clickControl(SaveButton);
    EXPECT_TRUE(messages.boxes().empty());
    const Bytes saved = ReadFileBytes("M05.map");
    // Must hold before the ranges below are built: the file is the written part plus 300 bytes,
    // and a shorter one would put the iterators past its end.
    ASSERT_EQ(saved.size(), original.size());
    const Bytes written = WriteAreaMap(map);
    // The written part comes out as the editor's own form, with the other signature, marks and
    // junk gone, while the tail is still the original file's.
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + written.size()), written);
    EXPECT_EQ(Bytes(saved.begin() + written.size(), saved.end()),
              Bytes(original.begin() + written.size(), original.end()));
    EXPECT_EQ(ReadFileBytes("M04.map"), WriteAreaMap(SampleMap(96, 80)));
}

TEST_F(AreaMapFileTest, PaintedCellsReachTheFile) {
    AreaMapRecord map = SampleMap(96, 80);
    // Starts from empty cells, so each painted value comes from its brush alone.
    map.cells.assign(96 * 80, 0);
    ASSERT_TRUE(WriteFileBytes("M06.map", WriteAreaMap(map)));
    startEditor();
    confirmMap(6);
    ASSERT_TRUE(editorState.mapLoaded);

    editor->clickControl(NoPassButton);
    editor->click(105, 205);  // column 10, row 20
    editor->clickControl(NoBuildButton);
    editor->click(115, 205);  // column 11, row 20
    editor->clickControl(SaveButton);

    AreaMapRecord back;
    const Bytes saved = ReadFileBytes("M06.map");
    ASSERT_EQ(ReadAreaMap(saved.data(), saved.size(), back), AreaMapResult::Ok);
    // Row 20, column 10 is index 20 * 96 + 10 = 1930. Comparing all the cells afterwards also
    // proves that the strokes touched no others.
    map.cells[20 * 96 + 10] = 3;
    map.cells[20 * 96 + 11] = 4;
    EXPECT_EQ(back.cells, map.cells);
}

TEST_F(AreaMapFileTest, LargeMapFillsTheGridAndResetsTheThumbs) {
    AreaMapRecord map = SampleMap(96, 80);
    // The pattern gives 0 for the last cell, (79 * 3 + 95 * 5) % 8, which could not be told from
    // an empty grid cell; 7 can.
    map.cells.back() = 7;
    ASSERT_TRUE(WriteFileBytes("M03.map", WriteAreaMap(map)));
    startEditor();
    confirmMap(3);
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_EQ(GridCell(79, 95), 7);
    EXPECT_EQ(gridCells(96, 80), map.cells);
    // The view shows 64 cells each way in 640 pixels, so the thumbs are 640 * 64 / 96 = 426 wide,
    // rounded down, and 640 * 64 / 80 = 512 high. Both start at 0, the unscrolled position.
    EXPECT_EQ(widgetList.byId(HScrollThumb)->rect(), Rect(0, 645, 426, 665));
    EXPECT_EQ(widgetList.byId(VScrollThumb)->rect(), Rect(645, 0, 665, 512));
}

TEST_F(AreaMapFileTest, MissingFileIsReportedAndLeavesTheGrid) {
    ASSERT_TRUE(WriteFileBytes("M02.map", WriteAreaMap(SampleMap(64, 64))));
    startEditor();
    confirmMap(2);
    ASSERT_TRUE(editorState.mapLoaded);

    confirmMap(3);
    expectLoadRefused(MissingMapMessage);
    // The number follows the confirmed map even though its load failed, while the grid still holds
    // the cells of M02.
    EXPECT_EQ(editorState.loadedMap, 3);
    EXPECT_EQ(gridCells(64, 64), SampleMap(64, 64).cells);

    messages.clear();
    // Calls the command handler directly, so the check does not rest on the control being shown.
    // With no map loaded, a save must neither speak nor create M03.map from the old grid.
    OnCommand(SaveButton);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_FALSE(support::FileExists("M03.map"));
}

TEST_F(AreaMapFileTest, FilesThatDoNotFitTheGridAreRefusedWithTheirReason) {
    struct Case {
        const char* name;
        int64_t length;  // bytes kept, or -1 for the whole file
        uint8_t width;
        uint8_t height;
        const char* message;
    };
    // The height is in byte 17, so a file of 17 bytes ends just before it. Heights 63 and 81 lie
    // one step outside the accepted 64 to 80.
    const Case cases[] = {
        {"short", 17, 64, 64, "Soubor M05.map je poškozený: je příliš krátký, chybí v něm rozměry mapy."},
        {"empty", 0, 64, 64, "Soubor M05.map je poškozený: je příliš krátký, chybí v něm rozměry mapy."},
        {"wide", -1, 200, 64, "Soubor M05.map je poškozený: šířka mapy 200 není v rozsahu 64 až 96."},
        {"narrow", -1, 0, 64, "Soubor M05.map je poškozený: šířka mapy 0 není v rozsahu 64 až 96."},
        {"tall", -1, 96, 81, "Soubor M05.map je poškozený: výška mapy 81 není v rozsahu 64 až 80."},
        {"low", -1, 64, 63, "Soubor M05.map je poškozený: výška mapy 63 není v rozsahu 64 až 80."},
    };
    const AreaMapRecord good = SampleMap(64, 64);
    ASSERT_TRUE(WriteFileBytes("M05.map", WriteAreaMap(good)));
    startEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round first loads a good file, so the zeros and hidden controls checked later come
        // from the refusal and not from the round before.
        ASSERT_TRUE(WriteFileBytes("M05.map", WriteAreaMap(good)));
        confirmMap(5);
        ASSERT_TRUE(editorState.mapLoaded);

        Bytes damaged = WriteAreaMap(good);
        // The sizes are changed before the cut, since a file cut to 0 or 17 bytes no longer has
        // byte 17.
        damaged[13] = c.width;
        damaged[17] = c.height;
        if (c.length >= 0) {
            damaged.resize(static_cast<size_t>(c.length));
        }
        ASSERT_TRUE(WriteFileBytes("M05.map", damaged));
        messages.clear();
        confirmMap(5);
        expectLoadRefused(c.message);
        EXPECT_EQ(gridCells(64, 64), good.cells);
        messages.clear();
    }
}

TEST_F(AreaMapFileTest, FileEndingInsideTheRecordsLoadsAndSaveCompletesIt) {
    AreaMapRecord map = SampleMap(64, 64);
    map.cells.assign(64 * 64, 3);
    Bytes bytes = WriteAreaMap(map);
    // Keeps the header and 640 cell records, which are rows 0 to 9 of a map 64 cells wide. The
    // cells are all 3, so those read as missing stand out as 0.
    bytes.resize(AreaMapHeaderSize + AreaMapCellRecordSize * 64 * 10);
    ASSERT_TRUE(WriteFileBytes("M00.map", bytes));
    startEditor();
    confirmMap(0);
    EXPECT_TRUE(messages.boxes().empty());
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_EQ(GridCell(9, 63), 3);
    EXPECT_EQ(GridCell(10, 0), 0);

    editor->clickControl(SaveButton);
    const Bytes saved = ReadFileBytes("M00.map");
    ASSERT_EQ(saved.size(), AreaMapWrittenSize(64, 64));
    // The save adds the missing records after the existing bytes, which stay as they were.
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + bytes.size()), bytes);
}

TEST_F(AreaMapFileTest, SaveToAFileDeletedSinceLoadingAsksBeforeWritingItAnew) {
    ASSERT_TRUE(WriteFileBytes("M05.map", WriteAreaMap(SampleMap(64, 64))));
    startEditor();
    confirmMap(5);
    ASSERT_TRUE(editorState.mapLoaded);
    std::filesystem::remove("M05.map");

    // The answer has to be set before the click, because the question is asked while the click is
    // being handled.
    messages.answerWith(IDNO);
    editor->clickControl(SaveButton);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, support::RecreateMessage5);
    EXPECT_EQ(messages.boxes()[0].buttons, "Yes No");
    EXPECT_FALSE(support::FileExists("M05.map")) << "No writes nothing";
    // Declining keeps the map loaded, so the work in the grid is not lost.
    EXPECT_TRUE(editorState.mapLoaded);
}

// Where the system itself refuses to write a read-only file (Windows' read-only attribute);
// root on Linux ignores it, so there the ordinary-user fault test proves the same.
TEST_F(AreaMapFileTest, ReadOnlyAttributeRefusesTheSaveAndChangesNothing) {
    const Bytes original = GameFile(SampleMap(64, 64), 10);
    ASSERT_TRUE(WriteFileBytes("M05.map", original));
    startEditor();
    confirmMap(5);
    ASSERT_TRUE(editorState.mapLoaded);
    support::SetReadOnly("M05.map", true);
    if (support::ReadOnlyIsIgnored("M05.map")) {
        GTEST_SKIP() << "file modes are not enforced for this user";
    }

    editor->clickControl(SaveButton);
    expectOneMessage(SaveFailedMessage);
    // The junk bytes from GameFile make this strict: even a save of unchanged cells would have
    // altered them.
    EXPECT_EQ(ReadFileBytes("M05.map"), original);
}

// What a write tells of the file it wrote is what a read of that file finds: the same status
// (size, time of writing, identity) and the same hash, taken from the file written, whichever
// way it was written: a new file put in place, a file written anew, a file written in place.
// The tail of a bigger map's file past its own cell records is not kept under a smaller map.
enum class WriteWay { Replaced, Created, InPlace };

std::string WayName(WriteWay way) {
    switch (way) {
    case WriteWay::Replaced:
        return "Replaced";
    case WriteWay::Created:
        return "Created";
    case WriteWay::InPlace:
        // Leaves the switch for the shared return at the end, so the function returns a name on
        // every path.
        break;
    }
    return "InPlace";
}

class WrittenVersion : public support::EditorTest, public ::testing::WithParamInterface<WriteWay> {};

TEST_P(WrittenVersion, IsTheVersionAReadFinds) {
    const AreaMapRecord map = SampleMap(64, 64);
    const Bytes tail{9, 8, 7, 6, 5};
    // A file for 7680 cells and five bytes after them, about to be overwritten by a map of 4096
    // cells.
    Bytes before = WriteAreaMap(SampleMap(96, 80));
    before.insert(before.end(), tail.begin(), tail.end());
    FileVersion written;
    switch (GetParam()) {
    case WriteWay::Replaced:
        ASSERT_TRUE(WriteFileBytes("M05.map", before));
        ASSERT_TRUE(WriteAreaMapFile("M05.map", map, nullptr, nullptr, &written));
        break;
    case WriteWay::Created:
        ASSERT_TRUE(CreateAreaMapFile("M05.map", map, &tail, &written));
        break;
    case WriteWay::InPlace: {
        ASSERT_TRUE(WriteFileBytes("M05.map", before));
        std::error_code error;
        // The second name for the file is what brings about the write in place. The error_code
        // form lets a file system without hard links skip the case instead of throwing.
        std::filesystem::create_hard_link("M05.map", "second.map", error);
        if (error) GTEST_SKIP() << "no hard links here: " << error.message();
        ASSERT_TRUE(WriteAreaMapFile("M05.map", map, nullptr, nullptr, &written));
        break;
    }
    }
    AreaMapRecord read;
    const AreaFileResult found = ReadAreaMapFile("M05.map", read);
    ASSERT_TRUE(found.ok());
    EXPECT_TRUE(written.status == found.status);
    EXPECT_EQ(written.contentHash, found.contentHash);
    EXPECT_EQ(written.status.size, found.fileSize);
    if (GetParam() != WriteWay::InPlace) {
        // The five tail bytes must directly follow the smaller map; the old file's other 3584 cell
        // records must be gone.
        Bytes expected = WriteAreaMap(map);
        expected.insert(expected.end(), tail.begin(), tail.end());
        // Compares inside EXPECT_TRUE so that a failure prints the size and not every byte.
        EXPECT_TRUE(ReadFileBytes("M05.map") == expected) << ReadFileBytes("M05.map").size() << " bytes";
    }
}

// The names become part of the test names and must be unique. A new WriteWay needs its own case in
// WayName, or it would also be called InPlace.
INSTANTIATE_TEST_SUITE_P(Ways, WrittenVersion, ::testing::Values(WriteWay::Replaced, WriteWay::Created, WriteWay::InPlace),
                         [](const ::testing::TestParamInfo<WriteWay>& info) { return WayName(info.param); });

}  // namespace
