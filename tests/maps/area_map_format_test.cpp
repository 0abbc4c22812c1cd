// The area file layout on bytes: what is read from a file, what is written back, and which
// files are refused because they do not fit the grid.
#include "maps/area_map_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Checks the area map writer and reader against each other and against exact bytes. The tests
// build a record from a pattern, turn it into bytes with WriteAreaMap, patch or cut those bytes
// where a case needs it, and read them back through ReadAreaMap. The pattern (i * 7 + i / width) %
// 8 stays within 0 to 7, and its row term shifts each row against the one before: at width 64,
// cell 0 is 0 but cell 64 is 1. Neighbouring rows read in the wrong order would therefore show in
// the comparison.
AreaMapRecord PatternMap(int32_t width, int32_t height) {
    AreaMapRecord map;
    map.startX = 37;
    map.startY = 2047;
    map.width = width;
    map.height = height;
    for (int32_t i = 0; i < width * height; ++i) {
        map.cells.push_back((i * 7 + i / width) % 8);
    }
    return map;
}

// Records lie row by row, 17 bytes each, after the 21-byte header. At width 64, row 5, column 9 is
// cell 329 and starts at 21 + 17 * 329 = 5614.
size_t RecordOffset(int32_t width, int32_t row, int32_t column) {
    return AreaMapHeaderSize + AreaMapCellRecordSize * static_cast<size_t>(row * width + column);
}

AreaMapResult Read(const Bytes& bytes, AreaMapRecord& map) { return ReadAreaMap(bytes.data(), bytes.size(), map); }

TEST(AreaMapFormat, BothGameSizesRoundTrip) {
    // The lengths are the header, the records and 5 closing bytes: 21 + 17 * 4096 + 5 = 69658 and
    // 21 + 17 * 7680 + 5 = 130586.
    for (auto [width, height, length] : {std::tuple{64, 64, size_t{69658}}, std::tuple{96, 80, size_t{130586}}}) {
        const AreaMapRecord map = PatternMap(width, height);
        const Bytes bytes = WriteAreaMap(map);
        ASSERT_EQ(bytes.size(), length);
        EXPECT_EQ(AreaMapWrittenSize(width, height), length);

        AreaMapRecord back;
        ASSERT_EQ(Read(bytes, back), AreaMapResult::Ok);
        EXPECT_EQ(back.startX, map.startX);
        EXPECT_EQ(back.startY, map.startY);
        EXPECT_EQ(back.width, width);
        EXPECT_EQ(back.height, height);
        EXPECT_EQ(back.cells, map.cells);
    }
}

TEST(AreaMapFormat, HeaderLayout) {
    AreaMapRecord map = PatternMap(96, 80);
    map.startX = 1;
    map.startY = 2047;
    const Bytes bytes = WriteAreaMap(map);
    const Bytes header(bytes.begin(), bytes.begin() + 21);
    // The start view is stored in pixels, 32 to a cell, low byte first: 2047 * 32 = 65504 becomes
    // 224, 255. Width begins at byte 13 and height at byte 17, the offsets the size tests patch.
    EXPECT_EQ(header, (Bytes{4, 'V', 'E', 'R', '7', 32, 0, 0, 0, 224, 255, 0, 0, 96, 0, 0, 0, 80, 0, 0, 0}));
    EXPECT_EQ(Bytes(bytes.end() - 5, bytes.end()), Bytes(5, 0));
}

TEST(AreaMapFormat, CellRecordsCarryRowColumnAndMarks) {
    AreaMapRecord map = PatternMap(96, 80);
    // The four values separate the marks: 7 sets all three, 4 only byte 12, 0 none, and 3 the
    // groups at bytes 2 and 6. Index 79 * 96 + 95 is the last cell of the map.
    map.cells[0] = 7;
    map.cells[1] = 4;
    map.cells[95] = 0;
    map.cells[79 * 96 + 95] = 3;
    const Bytes bytes = WriteAreaMap(map);
    auto record = [&](int32_t row, int32_t column) {
        const size_t at = RecordOffset(96, row, column);
        return Bytes(bytes.begin() + at, bytes.begin() + at + 17);
    };
    EXPECT_EQ(record(0, 0), (Bytes{0, 0, 253, 255, 255, 0, 253, 255, 255, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(record(0, 1), (Bytes{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(record(0, 95), (Bytes{0, 95, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record(79, 95), (Bytes{79, 95, 253, 255, 255, 0, 253, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(AreaMapFormat, StartViewIsRoundedDownToWholeCells) {
    Bytes bytes = WriteAreaMap(PatternMap(64, 64));
    // 1000 pixels (232, 3) with junk in the high bytes; 333 pixels (77, 1).
    bytes[5] = 232;
    bytes[6] = 3;
    bytes[7] = 0x12;
    bytes[8] = 0x34;
    bytes[9] = 77;
    bytes[10] = 1;
    AreaMapRecord map;
    ASSERT_EQ(Read(bytes, map), AreaMapResult::Ok);
    // 1000 / 32 is 31.25 and 333 / 32 is about 10.4, so both lose their remainder. Bytes 7 and 8
    // take no part, or startX would be far larger.
    EXPECT_EQ(map.startX, 31);
    EXPECT_EQ(map.startY, 10);
    // Writing starts from whole cells, so neither remainder nor junk returns: 31 * 32 = 992 is
    // 224, 3 and 10 * 32 = 320 is 64, 1.
    const Bytes again = WriteAreaMap(map);
    EXPECT_EQ(Bytes(again.begin() + 5, again.begin() + 13), (Bytes{224, 3, 0, 0, 64, 1, 0, 0}));
}

TEST(AreaMapFormat, MarkBytesThatSetEachBit) {
    struct Case {
        size_t offset;  // within the cell record
        uint8_t value;
        int32_t cell;
    };
    // Bytes 2 and 6 set their bit from 251 up, while byte 12 must be exactly 1. The row and column
    // bytes are not used to place a cell: changing them leaves the result at 0, because the
    // position comes from the record's order.
    const Case cases[] = {
        {2, 0, 0},  {2, 250, 0},  {2, 251, 1}, {2, 253, 1}, {2, 255, 1}, {3, 255, 0}, {4, 255, 0},
        {6, 0, 0},  {6, 250, 0},  {6, 251, 2}, {6, 255, 2}, {7, 255, 0}, {12, 0, 0},  {12, 1, 4},
        {12, 2, 0}, {12, 255, 0}, {13, 1, 0},  {0, 255, 0}, {1, 1, 0},
    };
    for (const Case& c : cases) {
        AreaMapRecord empty = PatternMap(64, 64);
        empty.cells.assign(64 * 64, 0);
        Bytes bytes = WriteAreaMap(empty);
        const size_t at = RecordOffset(64, 5, 9);
        bytes[at + c.offset] = c.value;
        AreaMapRecord map;
        ASSERT_EQ(Read(bytes, map), AreaMapResult::Ok);
        EXPECT_EQ(map.cells[5 * 64 + 9], c.cell) << "byte " << c.offset << " = " << int(c.value);
        // The next cell must stay 0, which catches a mark read from the wrong record.
        EXPECT_EQ(map.cells[5 * 64 + 10], 0) << "byte " << c.offset << " = " << int(c.value);
    }
}

TEST(AreaMapFormat, ForeignSignatureLoadsAndIsRewritten) {
    const AreaMapRecord original = PatternMap(64, 64);
    Bytes bytes = WriteAreaMap(original);
    for (size_t i = 0; i < 5; ++i) {
        bytes[i] = static_cast<uint8_t>('a' + i);
    }
    AreaMapRecord map;
    ASSERT_EQ(Read(bytes, map), AreaMapResult::Ok);
    EXPECT_EQ(map.cells, original.cells);
    const Bytes again = WriteAreaMap(map);
    EXPECT_EQ(Bytes(again.begin(), again.begin() + 5), (Bytes{4, 'V', 'E', 'R', '7'}));
}

TEST(AreaMapFormat, SizesOutsideTheGridAreRefused) {
    struct Case {
        uint8_t width;
        uint8_t height;
        AreaMapResult result;
    };
    const Case cases[] = {
        {64, 64, AreaMapResult::Ok},
        {96, 80, AreaMapResult::Ok},
        {65, 79, AreaMapResult::Ok},
        {0, 64, AreaMapResult::WidthOutOfRange},
        {63, 64, AreaMapResult::WidthOutOfRange},
        {97, 64, AreaMapResult::WidthOutOfRange},
        {255, 255, AreaMapResult::WidthOutOfRange},
        {64, 0, AreaMapResult::HeightOutOfRange},
        {64, 63, AreaMapResult::HeightOutOfRange},
        {96, 81, AreaMapResult::HeightOutOfRange},
        {96, 96, AreaMapResult::HeightOutOfRange},
    };
    for (const Case& c : cases) {
        Bytes bytes = WriteAreaMap(PatternMap(64, 64));
        // Only the low size bytes change while the records stay those of a 64 x 64 map. Accepted
        // larger sizes thus run out of records and still load. Width is judged before height, so
        // 255 x 255 reports the width.
        bytes[13] = c.width;
        bytes[17] = c.height;
        AreaMapRecord map;
        EXPECT_EQ(Read(bytes, map), c.result) << int(c.width) << " x " << int(c.height);
        EXPECT_EQ(map.width, c.width);
        EXPECT_EQ(map.height, c.height);
        // A refused size stays readable in the record, but no cells are made for it.
        EXPECT_EQ(map.cells.size(), c.result == AreaMapResult::Ok ? size_t{c.width} * c.height : 0u);
    }
}

TEST(AreaMapFormat, FilesWithoutTheSizeBytesAreTooShort) {
    const Bytes full = WriteAreaMap(PatternMap(64, 64));
    for (size_t length : {size_t{0}, size_t{5}, size_t{13}, size_t{17}}) {
        AreaMapRecord map;
        // A stale width shows that a failed read resets the record, even at length 17, where the
        // width byte is present.
        map.width = 1;
        EXPECT_EQ(ReadAreaMap(full.data(), length, map), AreaMapResult::TooShort) << length;
        EXPECT_EQ(map.width, 0);
        EXPECT_TRUE(map.cells.empty());
    }
    AreaMapRecord map;
    // Byte 17, the low byte of the height, is the last one required, so 18 bytes are enough for a
    // map of empty cells.
    ASSERT_EQ(ReadAreaMap(full.data(), 18, map), AreaMapResult::Ok);
    EXPECT_EQ(map.cells, std::vector<int32_t>(64 * 64, 0));
}

TEST(AreaMapFormat, FileEndingInsideTheRecordsLoadsTheCellsItHas) {
    AreaMapRecord full = PatternMap(64, 64);
    full.cells.assign(64 * 64, 7);
    const Bytes bytes = WriteAreaMap(full);
    // Cut cell 100 after its ground mark: it keeps only that bit, the cells after it are empty.
    const size_t cut = RecordOffset(64, 1, 36) + 3;
    AreaMapRecord map;
    ASSERT_EQ(ReadAreaMap(bytes.data(), cut, map), AreaMapResult::Ok);
    ASSERT_EQ(map.cells.size(), 64u * 64u);
    EXPECT_EQ(map.cells[99], 7);
    EXPECT_EQ(map.cells[100], 1);
    EXPECT_EQ(map.cells[101], 0);
    EXPECT_EQ(map.cells[4095], 0);
}

TEST(AreaMapFormat, MissingCellsAreWrittenEmpty) {
    AreaMapRecord map = PatternMap(64, 64);
    // The record still says 64 x 64 but holds 10 cells. The writer goes by the size and must not
    // index past the end of the vector.
    map.cells.resize(10);
    const Bytes bytes = WriteAreaMap(map);
    ASSERT_EQ(bytes.size(), 69658u);
    AreaMapRecord back;
    ASSERT_EQ(Read(bytes, back), AreaMapResult::Ok);
    EXPECT_EQ(std::vector<int32_t>(back.cells.begin(), back.cells.begin() + 10), map.cells);
    EXPECT_EQ(back.cells[10], 0);
}

}  // namespace
