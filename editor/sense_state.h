// What the editor keeps of map sense: the symmetric mode, the regions view and what it last
// showed, and the selection by colour.
#pragma once

#include "maps/area_grid.h"
#include "maps/regions.h"
#include "maps/symmetry.h"

#include <cstdint>
#include <vector>

struct SenseState {
    SymmetryMode symmetry = SymmetryMode::Off;
    // The regions view: shown or not, for which units, and the regions of the grid as it was
    // when they were last found.
    bool regionsShown = false;
    UnitClass regionUnits = UnitClass::Ground;
    bool regionsFound = false;
    RegionMap regions;
    AreaGrid regionsGrid = {};
    // What the screen last showed of the regions, a byte a cell: the pocket's colour (0: none)
    // and whether the cell's region is outlined.
    std::vector<uint8_t> shownRegions;
};
