/*
 * Mirrors single cells and whole edits across a map's centre lines. MirroredPlaces works out
 * coordinates for one cell, while ChangeSymmetrically needs none from its callback: it turns the
 * whole grid over with ImageOf, runs the same change there and turns the result back. The second
 * turn restores the places because each image undoes itself. Nothing is kept between calls.
 */
#include "maps/symmetry.h"

SymmetryMode NextSymmetryMode(SymmetryMode mode) {
    // The last mode, HalfTurn, wraps round to Off: (4 + 1) % 5 = 0.
    return static_cast<SymmetryMode>((static_cast<int32_t>(mode) + 1) % SymmetryModeCount);
}

int32_t MirroredPlaces(int32_t row, int32_t column, int32_t mapWidth, int32_t mapHeight, SymmetryMode mode,
                       CellPlace (&places)[4]) {
    const int32_t otherRow = mapHeight - 1 - row;
    const int32_t otherColumn = mapWidth - 1 - column;
    int32_t count = 0;
    const auto add = [&](int32_t r, int32_t c) {
        // A place already listed is skipped, as happens on a centre line: with mapWidth 5, column
        // 2 mirrors to 5 - 1 - 2 = 2, so LeftRight returns 1.
        for (int32_t i = 0; i < count; ++i)
            if (places[i].row == r && places[i].column == c) return;
        places[count++] = {r, c};
    };
    add(row, column);
    switch (mode) {
    case SymmetryMode::Off:
        break;
    case SymmetryMode::LeftRight:
        add(row, otherColumn);
        break;
    case SymmetryMode::TopBottom:
        add(otherRow, column);
        break;
    case SymmetryMode::Both:
        add(row, otherColumn);
        add(otherRow, column);
        add(otherRow, otherColumn);
        break;
    case SymmetryMode::HalfTurn:
        add(otherRow, otherColumn);
        break;
    }
    return count;
}

namespace {

enum class Image { Columns, Rows, HalfTurn };

// The grid turned over its centre column, its centre row, or half about its centre, within the
// map; cells beyond the map as they are. Each image is its own inverse.
void ImageOf(const AreaGrid& from, AreaGrid& to, int32_t mapWidth, int32_t mapHeight, Image image) {
    to = from;
    for (int32_t row = 0; row < mapHeight; ++row)
        for (int32_t column = 0; column < mapWidth; ++column) {
            const int32_t r = image == Image::Columns ? row : mapHeight - 1 - row;
            const int32_t c = image == Image::Rows ? column : mapWidth - 1 - column;
            Cell(to, row, column) = Cell(from, r, c);
        }
}

}  // namespace

bool ChangeSymmetrically(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, SymmetryMode mode,
                         const std::function<bool(AreaGrid&)>& change) {
    if (mode == SymmetryMode::Off) return change(grid);
    if (mapWidth > GridColumns) mapWidth = GridColumns;
    if (mapHeight > GridRows) mapHeight = GridRows;
    // The images are made from this copy, not from the grid the first run has changed, so no run
    // starts from another's cells; the loop below also compares with it to tell which cells
    // changed.
    const AreaGrid before = grid;
    bool changed = change(grid);
    static constexpr Image LeftRight[] = {Image::Columns};
    static constexpr Image TopBottom[] = {Image::Rows};
    static constexpr Image Both[] = {Image::Columns, Image::Rows, Image::HalfTurn};
    static constexpr Image HalfTurn[] = {Image::HalfTurn};
    const Image* images = mode == SymmetryMode::LeftRight   ? LeftRight
                          : mode == SymmetryMode::TopBottom ? TopBottom
                          : mode == SymmetryMode::Both      ? Both
                                                            : HalfTurn;
    // Must match the length of the array chosen above, which the pointer does not carry.
    const int32_t count = mode == SymmetryMode::Both ? 3 : 1;
    AreaGrid turned, changedThere;
    for (int32_t i = 0; i < count; ++i) {
        ImageOf(before, turned, mapWidth, mapHeight, images[i]);
        if (!change(turned)) continue;
        // Back to the map's own places: the cells the change made in the image.
        ImageOf(turned, changedThere, mapWidth, mapHeight, images[i]);
        for (int32_t row = 1; row < mapHeight - 1; ++row)
            for (int32_t column = 1; column < mapWidth - 1; ++column) {
                int32_t& cell = Cell(grid, row, column);
                const int32_t value = Cell(changedThere, row, column);
                // Skips cells the image run left alone and cells an earlier run already changed:
                // if a cell was 0, the first run made it 3 and the image gives 5, it stays 3.
                if (value == Cell(before, row, column) || cell != Cell(before, row, column)) continue;
                cell = value;
                changed = true;
            }
    }
    return changed;
}
