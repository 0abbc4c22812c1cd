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
    // The cells picked by colour (Ctrl + right click): where and how, for the selection to
    // follow the tolerance; the picture's colour of each cell (-1: no pixels of it) for the map
    // and picture it was taken from.
    int32_t pickRow = 0;
    int32_t pickColumn = 0;
    bool pickWholeMap = false;
    bool pickByValues = false;
    int32_t tolerance = 24;
    bool saidNoPicture = false;
    std::vector<int32_t> cellColours;
    int32_t coloursMap = -1;
    const void* coloursPicture = nullptr;
};
