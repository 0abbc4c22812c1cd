// Lifting blocks of cells out of the grid, mirroring and turning them, and placing them back.
#include "maps/cell_block.h"

namespace {

// A block of the given size whose cell (row, column) is the source's cell at from(row, column).
template <typename From>
CellBlock Remapped(const CellBlock& source, int32_t width, int32_t height, From from) {
    // Asking for the new cells in row order lets push_back build the row-major layout. Mirroring
    // and turning keep the number of cells, so the source's count is the right reserve. NoCell
    // values move along like any other.
    CellBlock block;
    block.width = width;
    block.height = height;
    block.cells.reserve(source.cells.size());
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column) block.cells.push_back(from(row, column));
    return block;
}

}  // namespace

CellBlock CopyBlock(const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const CellRange& range) {
    const CellRange cells = ClipToMap(range, mapWidth, mapHeight);
    CellBlock block;
    // Must come before the sizes are worked out: the block then keeps its 0 x 0 default.
    if (cells.empty()) return block;
    // The range's last row and column belong to it, hence the + 1.
    block.width = cells.lastColumn - cells.firstColumn + 1;
    block.height = cells.lastRow - cells.firstRow + 1;
    for (int32_t row = cells.firstRow; row <= cells.lastRow; ++row)
        for (int32_t column = cells.firstColumn; column <= cells.lastColumn; ++column)
            block.cells.push_back(Cell(grid, row, column) & 7);
    return block;
}

CellBlock MirroredLeftRight(const CellBlock& block) {
    return Remapped(block, block.width, block.height,
                    [&](int32_t row, int32_t column) { return block.at(row, block.width - 1 - column); });
}

CellBlock MirroredTopBottom(const CellBlock& block) {
    return Remapped(block, block.width, block.height,
                    [&](int32_t row, int32_t column) { return block.at(block.height - 1 - row, column); });
}

// Turned clockwise, the source's bottom-left cell comes to the top left: a new row is an old
// column read upwards.
CellBlock TurnedClockwise(const CellBlock& block) {
    // A source 3 wide and 2 high becomes 2 wide and 3 high; its new top row takes (1, 0) and then
    // (0, 0).
    return Remapped(block, block.height, block.width,
                    [&](int32_t row, int32_t column) { return block.at(block.height - 1 - column, row); });
}

CellBlock TurnedAnticlockwise(const CellBlock& block) {
    // For a source 3 wide, the new top-left cell is (0, 2), the old top right: a new row is an old
    // column, starting from the last.
    return Remapped(block, block.height, block.width,
                    [&](int32_t row, int32_t column) { return block.at(column, block.width - 1 - row); });
}

CellRange BlockRangeAt(const CellBlock& block, int32_t row, int32_t column) {
    // With the centre at column 10, a width of 5 covers 8 to 12 and a width of 4 covers 8 to 11.
    // The range is not clipped, so near the edge it may start below 0.
    const int32_t firstRow = row - block.height / 2;
    const int32_t firstColumn = column - block.width / 2;
    return CellRange{firstRow, firstColumn, firstRow + block.height - 1, firstColumn + block.width - 1};
}

bool PlaceBlock(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const CellBlock& block, int32_t firstRow,
                int32_t firstColumn) {
    bool changed = false;
    for (int32_t i = 0; i < block.height; ++i) {
        for (int32_t j = 0; j < block.width; ++j) {
            const int32_t row = firstRow + i;
            const int32_t column = firstColumn + j;
            // NoCell has to be sorted out before the mask below, since -1 & 7 is 7 and would be
            // written as a real cell. The bounds are tested before Cell is asked for a reference.
            if (!InGrid(row, column) || row >= mapHeight || column >= mapWidth ||
                OnRing(row, column, mapWidth, mapHeight) || block.at(i, j) == NoCell)
                continue;
            int32_t& cell = Cell(grid, row, column);
            const int32_t value = block.at(i, j) & 7;
            // Writing only on a difference makes the result mean a real change; stamping the same
            // block twice returns false the second time.
            if (cell != value) {
                cell = value;
                changed = true;
            }
        }
    }
    return changed;
}
