/*
 * Collects the pockets of a map in one pass per unit class, and words each as a phrase for check's
 * findings.
 */
#include "cli/check_pockets.h"

std::vector<PocketFinding> FindPockets(const AreaMapRecord& record) {
    std::vector<PocketFinding> found;
    RegionMap regions;
    for (const UnitClass units : {UnitClass::Ground, UnitClass::Air}) {
        // The air pass reuses `regions`, so each pocket's region is copied into the result first.
        FindRegions(record, units, regions);
        for (size_t i = 0; i < regions.regions.size(); ++i)
            if (regions.isPocket(static_cast<int32_t>(i))) found.push_back({units, regions.regions[i]});
    }
    return found;
}

const char* UnitClassName(UnitClass units) { return units == UnitClass::Ground ? "ground" : "air"; }

namespace {

// Takes the row first but writes the column first: row 30, column 31 gives "31,30".
std::string Point(int32_t row, int32_t column) { return std::to_string(column) + "," + std::to_string(row); }

}  // namespace

std::string PocketText(const PocketFinding& pocket) {
    const Region& r = pocket.region;
    std::string text = "a pocket of " + std::to_string(r.cells) + (r.cells == 1 ? " cell" : " cells") + " at " +
                       Point(r.box.firstRow, r.box.firstColumn);
    if (r.cells > 1) text += " to " + Point(r.box.lastRow, r.box.lastColumn);
    // Box corner 30,30 with first cell 31,30 adds " (one of its cells 31,30)".
    if (r.firstRow != r.box.firstRow || r.firstColumn != r.box.firstColumn)
        text += " (one of its cells " + Point(r.firstRow, r.firstColumn) + ")";
    return text + " that " + UnitClassName(pocket.units) + " units can neither enter nor leave";
}
