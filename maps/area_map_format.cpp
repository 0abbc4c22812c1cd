// The byte layout of the area files: reading, checking and writing.
#include "maps/area_map_format.h"

namespace {

// Turns the bytes of an area file into a record and back. After the header come the cell records,
// row by row, then the trailer. Reading rebuilds each cell value from three marks in its cell
// record, and writing sets the same marks in a zeroed buffer, so a change to an offset or mark has
// to suit both directions.
constexpr uint8_t Signature[5] = {0x04, 'V', 'E', 'R', '7'};
constexpr int32_t GroundBlocked = 1;
constexpr int32_t AirBlocked = 2;
constexpr int32_t NoBuild = 4;

// Offsets within a cell record.
constexpr size_t GroundMark = 2;
constexpr size_t AirMark = 6;
constexpr size_t NoBuildMark = 12;

// A byte past the end reads as -1, the end-of-file value of byte-wise reading.
int ByteAt(const uint8_t* data, size_t size, size_t offset) { return offset < size ? data[offset] : -1; }

// Start view in cells from the two low bytes of a pixel value.
int32_t StartCells(const uint8_t* data, size_t offset) { return data[offset] / 32 + data[offset + 1] * 8; }

// Start view in cells, written back as its pixel value byte by byte.
void PutStart(uint8_t* at, int32_t cells) {
    // 21 cells become the bytes 160 and 2, which StartCells reads back as 5 + 16. Two bytes hold 0
    // to 2047 cells.
    at[0] = static_cast<uint8_t>((cells % 8) * 32);
    at[1] = static_cast<uint8_t>(cells / 8);
}

void PutMark(uint8_t* at, bool set) {
    // An unset mark relies on the buffer already being zero. Reading looks at the first byte
    // alone, where 253 passes the test for more than 250.
    if (set) {
        at[0] = 253;
        at[1] = 255;
        at[2] = 255;
    }
}

}  // namespace

AreaMapResult ReadAreaMap(const uint8_t* data, size_t size, AreaMapRecord& record) {
    // Cleared first, so a failed read leaves no cells from an earlier map.
    record = AreaMapRecord{};
    if (size < AreaMapMinFileSize) {
        return AreaMapResult::TooShort;
    }
    record.startX = StartCells(data, 5);
    record.startY = StartCells(data, 9);
    record.width = data[13];
    record.height = data[17];
    if (record.width < AreaMapMinWidth || record.width > AreaMapMaxWidth) {
        return AreaMapResult::WidthOutOfRange;
    }
    if (record.height < AreaMapMinHeight || record.height > AreaMapMaxHeight) {
        return AreaMapResult::HeightOutOfRange;
    }
    const size_t count = static_cast<size_t>(record.width) * static_cast<size_t>(record.height);
    record.cells.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t base = AreaMapHeaderSize + AreaMapCellRecordSize * i;
        int32_t cell = 0;
        // Past the end ByteAt gives -1, which fails all three mark tests, so the missing cells of
        // a file cut short read as 0 and the result is still Ok.
        if (ByteAt(data, size, base + GroundMark) > 250) {
            cell += GroundBlocked;
        }
        if (ByteAt(data, size, base + AirMark) > 250) {
            cell += AirBlocked;
        }
        if (ByteAt(data, size, base + NoBuildMark) == 1) {
            cell += NoBuild;
        }
        record.cells[i] = cell;
    }
    return AreaMapResult::Ok;
}

size_t AreaMapWrittenSize(int32_t width, int32_t height) {
    // A negative size counts as 0; converted directly, it would become a huge unsigned number.
    const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
    const size_t h = height > 0 ? static_cast<size_t>(height) : 0;
    return AreaMapHeaderSize + AreaMapCellRecordSize * w * h + AreaMapTrailerSize;
}

std::vector<uint8_t> WriteAreaMap(const AreaMapRecord& record) {
    std::vector<uint8_t> out(AreaMapWrittenSize(record.width, record.height), 0);
    uint8_t* header = out.data();
    for (size_t i = 0; i < sizeof Signature; ++i) {
        header[i] = Signature[i];
    }
    PutStart(header + 5, record.startX);
    PutStart(header + 9, record.startY);
    header[13] = static_cast<uint8_t>(record.width);
    header[17] = static_cast<uint8_t>(record.height);
    size_t index = 0;
    for (int32_t row = 0; row < record.height; ++row) {
        for (int32_t column = 0; column < record.width; ++column, ++index) {
            // A record with too few cells is filled up with 0, keeping the file at its computed
            // size.
            const int32_t cell = index < record.cells.size() ? record.cells[index] : 0;
            uint8_t* at = out.data() + AreaMapHeaderSize + AreaMapCellRecordSize * index;
            // ReadAreaMap goes by a cell record's position and does not look at these two bytes.
            at[0] = static_cast<uint8_t>(row);
            at[1] = static_cast<uint8_t>(column);
            PutMark(at + GroundMark, (cell & GroundBlocked) != 0);
            PutMark(at + AirMark, (cell & AirBlocked) != 0);
            at[NoBuildMark] = (cell & NoBuild) != 0 ? 1 : 0;
        }
    }
    return out;
}
