// The layout of the area files "M00.map" to "M23.map" as plain functions on bytes, with no
// files, windows or editor state: reading a file's bytes into a record, checking that the
// record fits the editor's grid, and writing the leading part of a file from a record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A map as an area file holds it.
struct AreaMapRecord {
    int32_t startX = 0;  // start view in cells (map pixels / 32)
    int32_t startY = 0;
    int32_t width = 0;           // columns
    int32_t height = 0;          // rows
    std::vector<int32_t> cells;  // row-major, width x height, each 0 to 7
};

enum class AreaMapResult {
    Ok,
    TooShort,          // shorter than 18 bytes: the height byte is missing
    WidthOutOfRange,   // width byte not in 64..96
    HeightOutOfRange,  // height byte not in 64..80
};

constexpr int32_t AreaMapMinWidth = 64;
constexpr int32_t AreaMapMaxWidth = 96;
constexpr int32_t AreaMapMinHeight = 64;
constexpr int32_t AreaMapMaxHeight = 80;
constexpr size_t AreaMapHeaderSize = 21;
constexpr size_t AreaMapCellRecordSize = 17;
constexpr size_t AreaMapTrailerSize = 5;
constexpr size_t AreaMapMinFileSize = 18;

// Reads a file's bytes. The signature is not checked, and a mark byte past the end of the data
// counts as not set, so a file that ends inside its cell records still reads. Only on Ok are
// the cells filled; with a size out of range the record keeps the header values it read
// (start view, width, height), and a file too short leaves it empty.
AreaMapResult ReadAreaMap(const uint8_t* data, size_t size, AreaMapRecord& record);

// Length of the part of a file that WriteAreaMap produces: header, cell records, trailer.
size_t AreaMapWrittenSize(int32_t width, int32_t height);

// The leading part of an area file for the record: the 21-byte header, one 17-byte record per
// cell in row order and five zero bytes. Cells missing from the record are written as 0.
std::vector<uint8_t> WriteAreaMap(const AreaMapRecord& record);
