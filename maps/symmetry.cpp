#include "maps/symmetry.h"

SymmetryMode NextSymmetryMode(SymmetryMode mode) {
    return static_cast<SymmetryMode>((static_cast<int32_t>(mode) + 1) % SymmetryModeCount);
}

int32_t MirroredPlaces(int32_t row, int32_t column, int32_t mapWidth, int32_t mapHeight, SymmetryMode mode,
                       CellPlace (&places)[4]) {
    const int32_t otherRow = mapHeight - 1 - row;
    const int32_t otherColumn = mapWidth - 1 - column;
    int32_t count = 0;
    const auto add = [&](int32_t r, int32_t c) {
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

bool MirrorChangedCells(AreaGrid& grid, const AreaGrid& before, int32_t mapWidth, int32_t mapHeight,
                        SymmetryMode mode) {
    if (mode == SymmetryMode::Off) return false;
    if (mapWidth > GridColumns) mapWidth = GridColumns;
    if (mapHeight > GridRows) mapHeight = GridRows;
    // Reading order visits a set's first changed place first; what it writes is then settled for
    // the rest of the set, which must not write back a value of its own.
    AreaGrid settled{};
    bool changed = false;
    CellPlace places[4];
    for (int32_t row = 0; row < mapHeight; ++row)
        for (int32_t column = 0; column < mapWidth; ++column) {
            const int32_t value = Cell(grid, row, column);
            if (value == Cell(before, row, column) || Cell(settled, row, column)) continue;
            const int32_t count = MirroredPlaces(row, column, mapWidth, mapHeight, mode, places);
            for (int32_t i = 0; i < count; ++i) {
                const CellPlace& p = places[i];
                Cell(settled, p.row, p.column) = 1;
                if (i == 0 || OnRing(p.row, p.column, mapWidth, mapHeight)) continue;
                int32_t& cell = Cell(grid, p.row, p.column);
                changed = changed || cell != value;
                cell = value;
            }
        }
    return changed;
}
