// The two-way difference of maps: which cells differ between two versions of a map, for the
// editor's changes view, the tool's picture of a difference and the merge tool.
#pragma once

#include "maps/area_grid.h"
#include "maps/area_map_format.h"

#include <cstdint>
#include <vector>

struct CellPosition {
    int32_t row = 0;
    int32_t column = 0;
    bool operator==(const CellPosition&) const = default;
};

// The cells, in row order, that differ between two maps, where both have them (rows and
// columns both maps have).
std::vector<CellPosition> ChangedCells(const AreaMapRecord& before, const AreaMapRecord& after);

// The same between a record and the top-left block of a grid of the given size.
std::vector<CellPosition> ChangedCells(const AreaMapRecord& before, const AreaGrid& after, int32_t width,
                                       int32_t height);
