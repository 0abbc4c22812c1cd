// The operations on the area grid's cells.
#include "editor/area_grid.h"

#include <algorithm>

// NoBuildBrush works on the old value and wraps the sum at 8, while the pass brushes replace the
// whole value with their own number. A brush outside both cases hands the value back, which
// PaintCell then reports as no change.
int32_t Brushed(int32_t value, Brush brush) {
    if (brush == NoBuildBrush) return (value + NoBuildFlag) % 8;
    if (brush >= AllPassBrush && brush <= NoPassBrush) return brush;
    return value;
}

bool PaintCell(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, int32_t row, int32_t column, Brush brush) {
    // The grid check comes first, so Cell is not reached with a position outside the grid; the
    // ring stays as it is under every brush.
    if (!InGrid(row, column) || OnRing(row, column, mapWidth, mapHeight)) return false;
    int32_t& cell = Cell(grid, row, column);
    const int32_t painted = Brushed(cell, brush);
    if (painted == cell) return false;
    cell = painted;
    return true;
}

// Writes only the part of the map that fits the grid; cells beyond it keep their old values.
// OnRing gets the full map size, not the clipped one.
void ClearMap(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight) {
    const int32_t rows = std::min(mapHeight, GridRows);
    const int32_t columns = std::min(mapWidth, GridColumns);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            Cell(grid, row, column) = OnRing(row, column, mapWidth, mapHeight) ? NobodyPasses : EveryonePasses;
}

// Cells outside the record's block are not touched, so a caller that reuses a grid has to empty it
// first, as ReadCommittedVersion does.
void GridFromRecord(const AreaMapRecord& record, AreaGrid& grid) {
    const int32_t rows = std::min(record.height, GridRows);
    const int32_t columns = std::min(record.width, GridColumns);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            // Steps by the record's own width, not the clipped one: with width 100, row 2, column
            // 5 is index 205. A record with too few cells reads as 0 past its end.
            const size_t index = static_cast<size_t>(row) * static_cast<size_t>(record.width) + column;
            Cell(grid, row, column) = index < record.cells.size() ? record.cells[index] : 0;
        }
}

AreaMapRecord RecordFromGrid(const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, int32_t startX,
                             int32_t startY) {
    AreaMapRecord record;
    record.startX = startX;
    record.startY = startY;
    // A negative size becomes 0 and gives a record without cells.
    record.width = std::clamp(mapWidth, 0, GridColumns);
    record.height = std::clamp(mapHeight, 0, GridRows);
    record.cells.reserve(static_cast<size_t>(record.width) * static_cast<size_t>(record.height));
    for (int32_t row = 0; row < record.height; ++row)
        for (int32_t column = 0; column < record.width; ++column) record.cells.push_back(Cell(grid, row, column));
    return record;
}
