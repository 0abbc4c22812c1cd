// The road of one edit, as a user takes it: choose map 5 with ">", confirm, paint with every
// brush, save, and the bytes of the area file afterwards.
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace {

using namespace editor_test;
using support::Bytes;

// Takes one map from file to screen and back with the mouse alone, then checks the saved file byte
// by byte. The test holds the map in three forms: `map` as first built, `original` as the altered
// bytes put on disk, and `expected` as the result of the strokes. Painting comes after the map is
// confirmed, and the file is read back only after the save.
class EditRoadTest : public support::EditorTest {};

// The 17 bytes a cell's record must hold after saving.
Bytes ExpectedRecord(int32_t row, int32_t column, int32_t value) {
    const Bytes set = {253, 255, 255};
    Bytes record(17, 0);
    record[0] = static_cast<uint8_t>(row);
    record[1] = static_cast<uint8_t>(column);
    // Bit 1 of the value fills bytes 2 to 4 and bit 2 fills bytes 6 to 8, while a value of 4 or
    // more sets byte 12. Value 5 thus marks bytes 2 to 4 and byte 12, and value 2 marks bytes 6 to
    // 8 alone.
    if (value & 1) std::copy(set.begin(), set.end(), record.begin() + 2);
    if (value & 2) std::copy(set.begin(), set.end(), record.begin() + 6);
    record[12] = value >= 4 ? 1 : 0;
    return record;
}

TEST_F(EditRoadTest, ChoosePaintEveryBrushAndSave) {
    AreaMapRecord map = UniformMap(64, 64);
    map.startX = 31;
    map.startY = 5;
    for (int32_t i = 0; i < 64; ++i) {
        MapCell(map, 0, i) = MapCell(map, 63, i) = MapCell(map, i, 0) = MapCell(map, i, 63) = 3;
    }
    MapCell(map, 10, 10) = 7;
    MapCell(map, 10, 12) = 5;
    MapCell(map, 10, 14) = 3;
    MapCell(map, 10, 15) = 4;
    Bytes original = WriteAreaMap(map);
    const size_t writtenSize = original.size();
    // Loading must accept these five bytes in place of the usual signature, and saving must put
    // the usual one back, as `header` below demands.
    const Bytes foreignSignature = {'X', 'Y', 'Z', 'W', 'Q'};
    std::copy(foreignSignature.begin(), foreignSignature.end(), original.begin());
    // The 200 extra bytes all differ, since 7 is odd, so a lost or shifted tail shows in the
    // comparison after saving.
    for (int i = 0; i < 200; ++i) original.push_back(static_cast<uint8_t>(i * 7 + 3));
    ASSERT_TRUE(support::WriteFileBytes("M05.map", original));
    ASSERT_TRUE(WriteMap(4, UniformMap(64, 64, 1)));
    const Bytes otherMap = support::ReadFileBytes("M04.map");
    startEditor();

    for (int n = 0; n < 4; ++n) {
        editor->clickControl(NextMapButton);
        EXPECT_EQ(editorState.loadedMap, 24);
        EXPECT_FALSE(editorState.mapLoaded);
    }
    EXPECT_EQ(editorState.chosenMap, 5);
    editor->clickControl(ConfirmButton);
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_EQ(editorState.loadedMap, 5);
    for (int32_t id = AllPassButton; id <= SaveButton; ++id) EXPECT_TRUE(Visible(id)) << "control " << id;
    EXPECT_FALSE(Visible(ConvertButton));

    struct Stroke {
        int32_t brushButton;
        int32_t column;
    };
    // Four brushes replace what the cell held: 7 becomes 0 and 5 becomes 2. NoBuildButton flips
    // only the 4, so 3 becomes 7 at column 14 and 4 becomes 0 at column 15.
    const Stroke strokes[] = {{AllPassButton, 10}, {NoGroundButton, 11}, {NoAirButton, 12},
                              {NoPassButton, 13},  {NoBuildButton, 14},  {NoBuildButton, 15}};
    for (const Stroke& stroke : strokes) {
        editor->clickControl(stroke.brushButton);
        editor->click(CellX(stroke.column), CellY(10));
    }
    editor->clickControl(NoGroundButton);
    editor->mouseDown(CellX(5), CellY(20));
    for (int32_t column = 6; column <= 8; ++column) editor->mouseMove(CellX(column), CellY(20));
    editor->mouseUp(CellX(8), CellY(20));
    // The button is already up, so this move must leave column 9 unpainted.
    editor->mouseMove(CellX(9), CellY(20));

    AreaMapRecord expected = map;
    MapCell(expected, 10, 10) = 0;
    MapCell(expected, 10, 11) = 1;
    MapCell(expected, 10, 12) = 2;
    MapCell(expected, 10, 13) = 3;
    MapCell(expected, 10, 14) = 7;
    MapCell(expected, 10, 15) = 0;
    for (int32_t column = 5; column <= 8; ++column) MapCell(expected, 20, column) = 1;
    EXPECT_EQ(editor->pixel(13 * 10 + 1, 10 * 10 + 1), Grey3);
    EXPECT_EQ(editor->pixel(9 * 10 + 1, 20 * 10 + 1), Background);

    editor->clickControl(SaveButton);
    EXPECT_TRUE(messages.boxes().empty());

    const Bytes saved = support::ReadFileBytes("M05.map");
    ASSERT_EQ(saved.size(), original.size());
    // The start place is stored times 32, low byte first: 31 gives 992, which is 224 and 3, and 5
    // gives 160.
    const Bytes header = {0x04, 'V', 'E', 'R', '7', 224, 3, 0, 0, 160, 0, 0, 0, 64, 0, 0, 0, 64, 0, 0, 0};
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 21), header);
    auto recordAt = [&saved](int32_t row, int32_t column) {
        // Records follow the 21 header bytes row by row, so cell (10, 10) is number 650 and begins
        // at byte 11071.
        const size_t at = 21 + 17 * static_cast<size_t>(row * 64 + column);
        return Bytes(saved.begin() + at, saved.begin() + at + 17);
    };
    // WriteAreaMap also made the input, so comparing with its output alone would miss a mistake of
    // its own; these records are built without it.
    for (const auto& [row, column] :
         {std::pair{10, 10}, {10, 11}, {10, 12}, {10, 13}, {10, 14}, {10, 15}, {20, 7}, {0, 0}, {63, 63}, {30, 30}}) {
        EXPECT_EQ(recordAt(row, column), ExpectedRecord(row, column, MapCell(expected, row, column)))
            << "row " << row << " column " << column;
    }
    EXPECT_EQ(Bytes(saved.begin() + writtenSize - 5, saved.begin() + writtenSize), Bytes(5, 0));
    EXPECT_EQ(Bytes(saved.begin(), saved.begin() + writtenSize), WriteAreaMap(expected));
    EXPECT_EQ(Bytes(saved.begin() + writtenSize, saved.end()), Bytes(original.begin() + writtenSize, original.end()));
    EXPECT_EQ(support::ReadFileBytes("M04.map"), otherMap);
}

}  // namespace
