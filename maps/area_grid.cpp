// The operations on the area grid's cells.
#include "maps/area_grid.h"

#include <algorithm>
#include <vector>

// Changes cell values with brushes and copies cells between the grid and a record. PaintRange
// sends each cell of its clipped block through PaintCell, which leaves the ring alone, while
// FloodFill makes its own bounds test and writes the grid directly; both routes take the new value
// from Brushed. The grid keeps 96 cells a row, whereas a record packs its rows at its own width,
// so the record functions convert between the two layouts.
int32_t Brushed(int32_t value, Brush brush) {
    // Adding 4 modulo 8 flips bit 2 and leaves the class bits alone: 1 becomes 5, and 5 becomes 9
    // % 8 = 1. This holds only for values 0 to 7.
    if (brush == NoBuildBrush) return (value + NoBuildFlag) % 8;
    if (brush >= AllPassBrush && brush <= NoPassBrush) return brush;
    return value;
}

bool PaintCell(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, int32_t row, int32_t column, Brush brush) {
    // Cell does no bounds check, so this test has to come before the reference is taken.
    if (!InGrid(row, column) || OnRing(row, column, mapWidth, mapHeight)) return false;
    int32_t& cell = Cell(grid, row, column);
    const int32_t painted = Brushed(cell, brush);
    if (painted == cell) return false;
    cell = painted;
    return true;
}

CellRange RangeBetween(int32_t row, int32_t column, int32_t otherRow, int32_t otherColumn) {
    return CellRange{std::min(row, otherRow), std::min(column, otherColumn), std::max(row, otherRow),
                     std::max(column, otherColumn)};
}

CellRange SquareAround(int32_t row, int32_t column, int32_t size) {
    // Size 3 gives half 1, so three rows and columns; a size of 0 or less counts as 1 and gives
    // the single cell.
    const int32_t half = std::max(size, 1) / 2;
    return CellRange{row - half, column - half, row + half, column + half};
}

// A block wholly outside the map comes out with its last row or column before its first, so loops
// over it run zero times.
CellRange ClipToMap(const CellRange& range, int32_t mapWidth, int32_t mapHeight) {
    return CellRange{std::max(range.firstRow, 0), std::max(range.firstColumn, 0),
                     std::min({range.lastRow, mapHeight - 1, GridRows - 1}),
                     std::min({range.lastColumn, mapWidth - 1, GridColumns - 1})};
}

bool PaintRange(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const CellRange& range, Brush brush) {
    const CellRange cells = ClipToMap(range, mapWidth, mapHeight);
    bool changed = false;
    // PaintCell stands left of the ||, so it still runs for each cell after the first change; with
    // the operands swapped, painting would stop there.
    for (int32_t row = cells.firstRow; row <= cells.lastRow; ++row)
        for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column)
            changed = PaintCell(grid, mapWidth, mapHeight, row, column, brush) || changed;
    return changed;
}

bool FloodFill(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, int32_t row, int32_t column, Brush brush) {
    const int32_t rows = std::min(mapHeight, GridRows);
    const int32_t columns = std::min(mapWidth, GridColumns);
    // Neighbours are tested here before their index is computed: column -1 would otherwise land on
    // column 95 of the row above.
    const auto inside = [&](int32_t r, int32_t c) {
        return r > 0 && c > 0 && r < rows - 1 && c < columns - 1 && !OnRing(r, c, mapWidth, mapHeight);
    };
    if (!inside(row, column)) return false;
    const int32_t value = Cell(grid, row, column);
    // The region is found first and painted after, so that a brush that keeps the value
    // (brush 4 toggles only the flag) cannot make the search see a painted cell again.
    std::array<bool, GridRows * GridColumns> seen{};
    std::vector<int32_t> region;
    std::vector<int32_t> pending{row * GridColumns + column};
    seen[static_cast<size_t>(pending.back())] = true;
    while (!pending.empty()) {
        const int32_t index = pending.back();
        pending.pop_back();
        region.push_back(index);
        const int32_t r = index / GridColumns;
        const int32_t c = index % GridColumns;
        const int32_t next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& [nr, nc] : next) {
            if (!inside(nr, nc)) continue;
            const size_t at = static_cast<size_t>(nr * GridColumns + nc);
            if (seen[at] || grid[at] != value) continue;
            // Marked when queued, not when taken out, so a cell reached from two neighbours enters
            // the list once.
            seen[at] = true;
            pending.push_back(nr * GridColumns + nc);
        }
    }
    bool changed = false;
    for (const int32_t index : region) {
        const int32_t painted = Brushed(grid[static_cast<size_t>(index)], brush);
        // The comparison has to come before the write below, which overwrites the old value.
        changed = changed || painted != grid[static_cast<size_t>(index)];
        grid[static_cast<size_t>(index)] = painted;
    }
    return changed;
}

void ClearMap(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight) {
    const int32_t rows = std::min(mapHeight, GridRows);
    const int32_t columns = std::min(mapWidth, GridColumns);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            Cell(grid, row, column) = OnRing(row, column, mapWidth, mapHeight) ? NobodyPasses : EveryonePasses;
}

void GridFromRecord(const AreaMapRecord& record, AreaGrid& grid) {
    const int32_t rows = std::min(record.height, GridRows);
    const int32_t columns = std::min(record.width, GridColumns);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            // Uses the record's full width, not the clamped column count: at width 64, row 2,
            // column 3 is record cell 131 but grid cell 195. Cells the record lacks become 0.
            const size_t index = static_cast<size_t>(row) * static_cast<size_t>(record.width) + column;
            Cell(grid, row, column) = index < record.cells.size() ? record.cells[index] : 0;
        }
}

AreaMapRecord RecordFromGrid(const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, int32_t startX,
                             int32_t startY) {
    AreaMapRecord record;
    record.startX = startX;
    record.startY = startY;
    // Clamped first, so that a negative size cannot turn into a huge reserve and the loops stay
    // within the grid.
    record.width = std::clamp(mapWidth, 0, GridColumns);
    record.height = std::clamp(mapHeight, 0, GridRows);
    record.cells.reserve(static_cast<size_t>(record.width) * static_cast<size_t>(record.height));
    for (int32_t row = 0; row < record.height; ++row)
        for (int32_t column = 0; column < record.width; ++column) record.cells.push_back(Cell(grid, row, column));
    return record;
}
