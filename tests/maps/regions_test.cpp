// Where units can go: a table of small maps drawn in characters, each with the sizes of its
// ground and air regions and the box of its first pocket.
#include "maps/regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// '#' nobody passes, '.' everyone, 'g' no ground units (water), 'a' no air units, 'b' everyone
// but no building.
int32_t ValueOf(char c) {
    switch (c) {
    case '#':
        return NobodyPasses;
    case 'g':
        return NoGround;
    case 'a':
        return NoAir;
    case 'b':
        return EveryonePasses | NoBuildFlag;
    default:
        return EveryonePasses;
    }
}

// A 64 x 64 map of closed cells with the picture drawn from row 1, column 1; the grid beyond the
// map holds open cells, which belong to no map and so to no region.
AreaGrid MapWith(const std::vector<std::string>& picture) {
    AreaGrid grid;
    grid.fill(EveryonePasses);
    for (int32_t row = 0; row < 64; ++row)
        for (int32_t column = 0; column < 64; ++column) Cell(grid, row, column) = NobodyPasses;
    for (size_t row = 0; row < picture.size(); ++row)
        for (size_t column = 0; column < picture[row].size(); ++column)
            Cell(grid, static_cast<int32_t>(row) + 1, static_cast<int32_t>(column) + 1) = ValueOf(picture[row][column]);
    return grid;
}

std::vector<int32_t> SizesOf(const RegionMap& regions) {
    std::vector<int32_t> sizes;
    for (const Region& region : regions.regions) sizes.push_back(region.cells);
    std::sort(sizes.rbegin(), sizes.rend());
    return sizes;
}

// The pocket with most cells (the first found among equals).
const Region* BiggestPocket(const RegionMap& regions) {
    const Region* found = nullptr;
    for (size_t i = 0; i < regions.regions.size(); ++i)
        if (regions.isPocket(static_cast<int32_t>(i)) && (!found || regions.regions[i].cells > found->cells))
            found = &regions.regions[i];
    return found;
}

TEST(Regions, TableOfMaps) {
    struct Case {
        const char* name;
        std::vector<std::string> picture;
        std::vector<int32_t> ground;  // region sizes, largest first
        std::vector<int32_t> air;
        CellRange groundPocket;  // the biggest ground pocket's box, empty when none
    };
    // clang-format off (the pictures read as maps)
    const Case cases[] = {
        {"sealed ring",
         {".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#####.", "......."},
         {24, 9},
         {24, 9},
         {3, 3, 5, 5}},
        {"diagonal squeeze between two corners is no passage",
         {"..#...", "..#...", "##...."},
         {10, 4},
         {10, 4},
         {1, 1, 2, 2}},
        {"a corner with one side open is a passage", {"..#...", "......", "##...."}, {15}, {15}, {}},
        {"one-cell gap in a wall is a passage", {"...#...", ".......", "...#..."}, {19}, {19}, {}},
        {"island for air but not for ground",
         {".......", ".ggggg.", ".g.b.g.", ".ggggg.", "......."},
         {20, 3},
         {35},
         {3, 3, 3, 5}},
        {"a wall that stops air units only", {"...a...", "...a...", "..aa..."}, {21}, {9, 8}, {}},
        {"two equal halves: the first in reading order is the open land",
         {"..#.."},
         {2, 2}, {2, 2}, {1, 4, 1, 5}},
        {"nothing open", {}, {}, {}, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaGrid grid = MapWith(c.picture);
        RegionMap ground, air;
        FindRegions(grid, 64, 64, UnitClass::Ground, ground);
        FindRegions(grid, 64, 64, UnitClass::Air, air);
        EXPECT_EQ(SizesOf(ground), c.ground);
        EXPECT_EQ(SizesOf(air), c.air);
        EXPECT_EQ(ground.pocketCount(), c.ground.empty() ? 0 : c.ground.size() - 1);
        const Region* pocket = BiggestPocket(ground);
        ASSERT_EQ(pocket != nullptr, !c.groundPocket.empty());
        if (pocket) {
            EXPECT_EQ(pocket->box, c.groundPocket);
            // Its first cell is in it, and every cell of the box with its label is counted.
            const int32_t index = ground.regionAt(pocket->firstRow, pocket->firstColumn);
            EXPECT_TRUE(ground.isPocket(index));
            int32_t counted = 0;
            for (int32_t row = 0; row < GridRows; ++row)
                for (int32_t column = 0; column < GridColumns; ++column)
                    counted += ground.regionAt(row, column) == index;
            EXPECT_EQ(counted, pocket->cells);
        }
        if (!c.ground.empty()) {
            EXPECT_EQ(ground.regions[static_cast<size_t>(ground.largest)].cells, c.ground.front());
        }
    }
}

// The ring closes the map; an open ring cell belongs to the map like any other, and cells beyond
// the map's size belong to no region whatever they hold.
TEST(Regions, TheOuterRingAndCellsBeyondTheMap) {
    for (const auto& [width, height] : {std::pair{64, 64}, std::pair{96, 80}}) {
        SCOPED_TRACE(width);
        AreaGrid grid;
        grid.fill(EveryonePasses);
        ClearMap(grid, width, height);
        RegionMap ground;
        FindRegions(grid, width, height, UnitClass::Ground, ground);
        EXPECT_EQ(SizesOf(ground), std::vector<int32_t>{(width - 2) * (height - 2)});
        EXPECT_EQ(ground.regionAt(0, 5), RegionMap::NoRegion);
        if (width < GridColumns) {
            EXPECT_EQ(ground.regionAt(3, width), RegionMap::NoRegion);
        }
        // A ring cell beside the interior joins it.
        Cell(grid, 0, 5) = EveryonePasses;
        FindRegions(grid, width, height, UnitClass::Ground, ground);
        EXPECT_EQ(SizesOf(ground), std::vector<int32_t>{(width - 2) * (height - 2) + 1});
        // An open corner meets the interior only across a diagonal between two closed ring cells.
        Cell(grid, 0, 0) = EveryonePasses;
        Cell(grid, height - 1, width - 1) = NoAir;
        FindRegions(grid, width, height, UnitClass::Ground, ground);
        EXPECT_EQ(SizesOf(ground), (std::vector<int32_t>{(width - 2) * (height - 2) + 1, 1, 1}));
        EXPECT_EQ(ground.regions[static_cast<size_t>(ground.regionAt(height - 1, width - 1))].box,
                  (CellRange{height - 1, width - 1, height - 1, width - 1}));
        // The same map as a record.
        RegionMap fromRecord;
        FindRegions(RecordFromGrid(grid, width, height, 0, 0), UnitClass::Ground, fromRecord);
        EXPECT_EQ(fromRecord.label, ground.label);
        EXPECT_EQ(fromRecord.largest, ground.largest);
    }
}

}  // namespace
