// Which cells differ between two versions of a map.
#include "maps/area_difference.h"

#include <algorithm>

namespace {

// Cells are stored row by row, so in a map 10 wide, row 2, column 3 is cells[23]. The column must
// stay below the width, or the index runs into the next row.
int32_t RecordCell(const AreaMapRecord& record, int32_t row, int32_t column) {
    const size_t at = static_cast<size_t>(row) * static_cast<size_t>(record.width) + static_cast<size_t>(column);
    // A cell list shorter than width times height reads as 0 past its end, so a missing cell
    // equals a stored 0.
    return at < record.cells.size() ? record.cells[at] : 0;
}

}  // namespace

std::vector<CellPosition> ChangedCells(const AreaMapRecord& before, const AreaMapRecord& after) {
    std::vector<CellPosition> changed;
    // Heights 8 and 6 compare rows 0 to 5, so added or removed rows are not reported; a zero or
    // negative size gives an empty list.
    const int32_t rows = std::min(before.height, after.height);
    const int32_t columns = std::min(before.width, after.width);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            if (RecordCell(before, row, column) != RecordCell(after, row, column))
                changed.push_back(CellPosition{row, column});
    return changed;
}

std::vector<CellPosition> ChangedCells(const AreaMapRecord& before, const AreaGrid& after, int32_t width,
                                       int32_t height) {
    std::vector<CellPosition> changed;
    // The grid's own limits also cap the block, so a larger given size never makes Cell look
    // outside the grid.
    const int32_t rows = std::min({before.height, height, GridRows});
    const int32_t columns = std::min({before.width, width, GridColumns});
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            if (RecordCell(before, row, column) != Cell(after, row, column))
                changed.push_back(CellPosition{row, column});
    return changed;
}
