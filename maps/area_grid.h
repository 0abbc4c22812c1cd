// The area grid and every operation on its cells: reading and writing a cell, what a brush
// makes of a cell, painting one cell of a map, clearing a map, and copying cells between the
// grid and an area file's record. No editor state: the grid and the map size come as arguments.
#pragma once

#include "maps/area_map_format.h"

#include <array>
#include <cstdint>

constexpr int32_t GridRows = 80;
constexpr int32_t GridColumns = 96;

// A cell holds 0 to 7: PassClass in bits 0 and 1, NoBuildFlag in bit 2. Row-major, 96 cells a
// row whatever the width of the map.
using AreaGrid = std::array<int32_t, GridRows * GridColumns>;

enum PassClass : int32_t { EveryonePasses = 0, NoGround = 1, NoAir = 2, NobodyPasses = 3 };
constexpr int32_t PassClassMask = 3;
constexpr int32_t NoBuildFlag = 4;

// The paint tools: brushes 0 to 3 set the cell to that class (dropping NoBuildFlag), brush 4
// toggles NoBuildFlag and keeps the class.
enum Brush : int32_t {
    AllPassBrush = 0,
    NoGroundBrush = 1,
    NoAirBrush = 2,
    NoPassBrush = 3,
    NoBuildBrush = 4,
};
constexpr int32_t BrushCount = 5;

inline bool InGrid(int32_t row, int32_t column) {
    return row >= 0 && row < GridRows && column >= 0 && column < GridColumns;
}
inline int32_t& Cell(AreaGrid& grid, int32_t row, int32_t column) { return grid[row * GridColumns + column]; }
inline int32_t Cell(const AreaGrid& grid, int32_t row, int32_t column) { return grid[row * GridColumns + column]; }

// The map's outermost ring: row 0, column 0, the last row and the last column.
inline bool OnRing(int32_t row, int32_t column, int32_t mapWidth, int32_t mapHeight) {
    return row == 0 || column == 0 || row == mapHeight - 1 || column == mapWidth - 1;
}

// What the brush makes of a cell holding `value`.
int32_t Brushed(int32_t value, Brush brush);

// Paints one cell with the brush unless it lies on the map's ring or outside the grid. True
// when the cell's value changed.
bool PaintCell(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, int32_t row, int32_t column, Brush brush);

// A block of cells, first and last row and column included.
struct CellRange {
    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    int32_t lastRow = -1;
    int32_t lastColumn = -1;
    bool empty() const { return lastRow < firstRow || lastColumn < firstColumn; }
    bool operator==(const CellRange&) const = default;
};

// The block between two cells, in whichever order they come.
CellRange RangeBetween(int32_t row, int32_t column, int32_t otherRow, int32_t otherColumn);
// The square of `size` cells a side centred on a cell (size odd).
CellRange SquareAround(int32_t row, int32_t column, int32_t size);
// The part of a block that lies in the map.
CellRange ClipToMap(const CellRange& range, int32_t mapWidth, int32_t mapHeight);

// Paints every cell of the block that lies in the map, once each, except the ring. True when a
// cell changed.
bool PaintRange(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const CellRange& range, Brush brush);

// Paints, once each, the cells 4-connected to the given one that hold its value, within the
// map and inside its ring. True when a cell changed.
bool FloodFill(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, int32_t row, int32_t column, Brush brush);

// The map's ring becomes 3 (nobody passes), every other cell of the map 0; cells beyond the
// map's size are not touched.
void ClearMap(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight);

// The record's cells into the top-left block of the grid (a record of a checked size).
void GridFromRecord(const AreaMapRecord& record, AreaGrid& grid);
// The top-left block of mapWidth x mapHeight cells as a record with that start view.
AreaMapRecord RecordFromGrid(const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, int32_t startX, int32_t startY);
