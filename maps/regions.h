// Where units can go: the regions of a map per unit class, and its pockets. Ground units cross
// the cells without bit 0, air units those without bit 1. A unit steps to any of its 8
// neighbours, diagonally only where both cells beside the step can be crossed too. A region is
// a set of cells joined by such steps; a pocket is every region of a class but its largest.
#pragma once

#include "maps/area_grid.h"

#include <cstdint>
#include <vector>

enum class UnitClass : int32_t { Ground, Air };

// The cell value bit that keeps units of the class out.
constexpr int32_t BlockedBit(UnitClass units) { return units == UnitClass::Ground ? 1 : 2; }
inline bool Crossable(int32_t value, UnitClass units) { return (value & BlockedBit(units)) == 0; }

struct Region {
    int32_t cells = 0;
    // The region's first cell in reading order (top row first, then from the left).
    int32_t firstRow = 0;
    int32_t firstColumn = 0;
    CellRange box;
};

// The regions of one class on one map. `label` holds, for every cell of the grid (96 a row), the
// index of its region, or NoRegion for a cell the class cannot cross or one beyond the map.
struct RegionMap {
    static constexpr int32_t NoRegion = -1;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    UnitClass units = UnitClass::Ground;
    std::vector<int32_t> label;
    std::vector<Region> regions;
    // The largest region (the first found of equal largest ones); NoRegion on a map no unit of
    // the class can cross anywhere.
    int32_t largest = NoRegion;

    int32_t regionAt(int32_t row, int32_t column) const {
        return InGrid(row, column) ? label[static_cast<size_t>(row * GridColumns + column)] : NoRegion;
    }
    bool isPocket(int32_t region) const { return region != NoRegion && region != largest; }
    size_t pocketCount() const { return regions.empty() ? 0 : regions.size() - 1; }
};

// Finds the regions of the top-left mapWidth x mapHeight cells of the grid into `out`, reusing
// its storage (the editor does this after every change of cells).
void FindRegions(const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, UnitClass units, RegionMap& out);
// The same over a record's cells (mapWidth a row).
void FindRegions(const AreaMapRecord& record, UnitClass units, RegionMap& out);
