// A rectangle of cell values lifted out of a map: what a copy keeps and a stamp places. It can
// be mirrored and turned, and placed into a grid with any part hanging over the map's edge.
// No editor state: the grid and the map size come as arguments.
#pragma once

#include "maps/area_grid.h"

#include <cstdint>
#include <vector>

// A cell of a block's rows that is not part of it: a copied set of cells keeps its bounding rows,
// and the cells between its own stay out of every placing.
constexpr int32_t NoCell = -1;

struct CellBlock {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> cells;  // row-major, width values a row

    bool empty() const { return width <= 0 || height <= 0; }
    int32_t at(int32_t row, int32_t column) const { return cells[static_cast<size_t>(row) * width + column]; }
    bool operator==(const CellBlock&) const = default;
};

// The cells of a block of the grid, clipped to the map (empty when nothing of it lies there).
CellBlock CopyBlock(const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const CellRange& range);

// Mirrored left to right, top to bottom, and turned a quarter clockwise or anticlockwise.
CellBlock MirroredLeftRight(const CellBlock& block);
CellBlock MirroredTopBottom(const CellBlock& block);
CellBlock TurnedClockwise(const CellBlock& block);
CellBlock TurnedAnticlockwise(const CellBlock& block);

// Where a block lands with its centre cell at (row, column): the centre is the cell at half its
// width and height, rounded down, as a brush's square is centred on the hovered cell.
CellRange BlockRangeAt(const CellBlock& block, int32_t row, int32_t column);

// Writes the block with its top-left cell at (firstRow, firstColumn), except the cells that fall
// outside the map or on its outermost ring and those that are no part of it (NoCell). True when a cell changed.
bool PlaceBlock(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const CellBlock& block, int32_t firstRow,
                int32_t firstColumn);
