// check's notes on pockets: the regions of a map that ground or air units can neither enter nor
// leave (every region of a class but its largest), with their size, a cell and their box.
#pragma once

#include "maps/area_map_format.h"
#include "maps/regions.h"

#include <string>
#include <vector>

struct PocketFinding {
    UnitClass units = UnitClass::Ground;
    Region region;
};

// The pockets of the map, ground units' first, each class's in reading order of their first cell.
std::vector<PocketFinding> FindPockets(const AreaMapRecord& record);

// "ground" or "air".
const char* UnitClassName(UnitClass units);
// "a pocket of 9 cells at 30,30 to 32,32 that ground units can neither enter nor leave"; points
// are column,row from the top-left cell. When the box's first corner is no cell of the pocket, a
// cell of it is named too.
std::string PocketText(const PocketFinding& pocket);
