// Labels every crossable cell with its region. A diagonal step is taken only where both cells
// beside it can be crossed, and then those cells join its two ends already: so side steps alone
// find the same regions, and the labelling follows only them.
#include "maps/regions.h"

namespace {

// The root of a provisional label, halving the path on the way.
int32_t Root(std::vector<int32_t>& parent, int32_t label) {
    while (parent[static_cast<size_t>(label)] != label) {
        parent[static_cast<size_t>(label)] = parent[static_cast<size_t>(parent[static_cast<size_t>(label)])];
        label = parent[static_cast<size_t>(label)];
    }
    return label;
}

// Two passes over the rows: the first gives each open cell the label of its open neighbour to
// the left or above (noting where two labels meet), the second the region of its label's root.
// A root is always the smallest label of its set, so regions are numbered in the reading order
// of their first cells.
template <typename CellAt>
void Label(CellAt cellAt, int32_t mapWidth, int32_t mapHeight, UnitClass units, RegionMap& out) {
    out.mapWidth = mapWidth;
    out.mapHeight = mapHeight;
    out.units = units;
    out.label.assign(static_cast<size_t>(GridRows * GridColumns), RegionMap::NoRegion);
    out.regions.clear();
    out.largest = RegionMap::NoRegion;
    const int32_t blocked = BlockedBit(units);
    std::vector<int32_t> parent;
    parent.reserve(static_cast<size_t>(mapWidth * mapHeight / 2 + 1));
    int32_t* label = out.label.data();
    for (int32_t row = 0; row < mapHeight; ++row) {
        int32_t* line = label + row * GridColumns;
        const int32_t* above = row > 0 ? line - GridColumns : nullptr;
        for (int32_t column = 0; column < mapWidth; ++column) {
            if ((cellAt(row, column) & blocked) != 0) continue;
            const int32_t left = column > 0 ? line[column - 1] : RegionMap::NoRegion;
            const int32_t up = above ? above[column] : RegionMap::NoRegion;
            if (left == RegionMap::NoRegion && up == RegionMap::NoRegion) {
                line[column] = static_cast<int32_t>(parent.size());
                parent.push_back(line[column]);
            } else if (up == RegionMap::NoRegion || left == up) {
                line[column] = left;
            } else if (left == RegionMap::NoRegion) {
                line[column] = up;
            } else {
                const int32_t a = Root(parent, left), b = Root(parent, up);
                const int32_t root = a < b ? a : b;
                parent[static_cast<size_t>(a)] = root;
                parent[static_cast<size_t>(b)] = root;
                line[column] = root;
            }
        }
    }
    // Each root becomes a region, in the order of the roots.
    std::vector<int32_t> region(parent.size(), RegionMap::NoRegion);
    for (size_t i = 0; i < parent.size(); ++i) {
        const int32_t root = Root(parent, static_cast<int32_t>(i));
        if (static_cast<size_t>(root) == i) {
            region[i] = static_cast<int32_t>(out.regions.size());
            out.regions.emplace_back();
            out.regions.back().firstRow = -1;
        } else {
            region[i] = region[static_cast<size_t>(root)];
        }
    }
    for (int32_t row = 0; row < mapHeight; ++row) {
        int32_t* line = label + row * GridColumns;
        for (int32_t column = 0; column < mapWidth; ++column) {
            if (line[column] == RegionMap::NoRegion) continue;
            const int32_t index = region[static_cast<size_t>(line[column])];
            line[column] = index;
            Region& r = out.regions[static_cast<size_t>(index)];
            if (r.firstRow < 0) {
                r.firstRow = row;
                r.firstColumn = column;
                r.box = {row, column, row, column};
            }
            ++r.cells;
            if (column < r.box.firstColumn) r.box.firstColumn = column;
            if (column > r.box.lastColumn) r.box.lastColumn = column;
            r.box.lastRow = row;
        }
    }
    for (size_t i = 0; i < out.regions.size(); ++i)
        if (out.largest == RegionMap::NoRegion ||
            out.regions[i].cells > out.regions[static_cast<size_t>(out.largest)].cells)
            out.largest = static_cast<int32_t>(i);
}

}  // namespace

void FindRegions(const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, UnitClass units, RegionMap& out) {
    if (mapWidth > GridColumns) mapWidth = GridColumns;
    if (mapHeight > GridRows) mapHeight = GridRows;
    Label([&](int32_t row, int32_t column) { return Cell(grid, row, column); }, mapWidth, mapHeight, units, out);
}

void FindRegions(const AreaMapRecord& record, UnitClass units, RegionMap& out) {
    const int32_t width = record.width < GridColumns ? record.width : GridColumns;
    const int32_t height = record.height < GridRows ? record.height : GridRows;
    const size_t stride = static_cast<size_t>(record.width);
    if (width <= 0 || height <= 0 || record.cells.size() < stride * static_cast<size_t>(height)) {
        Label([](int32_t, int32_t) { return 0; }, 0, 0, units, out);
        return;
    }
    Label([&](int32_t row, int32_t column) { return record.cells[static_cast<size_t>(row) * stride + column]; }, width,
          height, units, out);
}
