// One pass over the map labels every crossable cell with its region, growing each region from
// its first cell breadth first. A diagonal step is taken only where both cells beside it can be
// crossed, and then those cells join its two ends already: so side steps alone find the same
// regions, and the labelling takes only them.
#include "maps/regions.h"

#include <array>

namespace {

constexpr std::array<std::array<int32_t, 2>, 4> Steps = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

// `cellAt(row, column)` gives a cell's value for rows and columns inside the map.
template <typename CellAt>
void Label(CellAt cellAt, int32_t mapWidth, int32_t mapHeight, UnitClass units, RegionMap& out) {
    out.mapWidth = mapWidth;
    out.mapHeight = mapHeight;
    out.units = units;
    out.label.assign(static_cast<size_t>(GridRows * GridColumns), RegionMap::NoRegion);
    out.regions.clear();
    out.largest = RegionMap::NoRegion;
    const int32_t blocked = BlockedBit(units);
    // Crossable cells of the map, as a grid the steps can read without repeating the bounds.
    std::array<bool, GridRows * GridColumns> open{};
    for (int32_t row = 0; row < mapHeight; ++row)
        for (int32_t column = 0; column < mapWidth; ++column)
            open[static_cast<size_t>(row * GridColumns + column)] = (cellAt(row, column) & blocked) == 0;
    const auto openAt = [&](int32_t row, int32_t column) {
        return row >= 0 && row < mapHeight && column >= 0 && column < mapWidth &&
               open[static_cast<size_t>(row * GridColumns + column)];
    };
    std::array<int32_t, GridRows * GridColumns> queue;
    for (int32_t row = 0; row < mapHeight; ++row)
        for (int32_t column = 0; column < mapWidth; ++column) {
            const size_t start = static_cast<size_t>(row * GridColumns + column);
            if (!open[start] || out.label[start] != RegionMap::NoRegion) continue;
            const int32_t index = static_cast<int32_t>(out.regions.size());
            Region region;
            region.firstRow = row;
            region.firstColumn = column;
            region.box = {row, column, row, column};
            size_t head = 0, tail = 0;
            queue[tail++] = static_cast<int32_t>(start);
            out.label[start] = index;
            while (head < tail) {
                const int32_t at = queue[head++];
                const int32_t r = at / GridColumns, c = at % GridColumns;
                ++region.cells;
                if (r < region.box.firstRow) region.box.firstRow = r;
                if (r > region.box.lastRow) region.box.lastRow = r;
                if (c < region.box.firstColumn) region.box.firstColumn = c;
                if (c > region.box.lastColumn) region.box.lastColumn = c;
                for (const auto& step : Steps) {
                    const int32_t nr = r + step[0], nc = c + step[1];
                    if (!openAt(nr, nc)) continue;
                    const size_t next = static_cast<size_t>(nr * GridColumns + nc);
                    if (out.label[next] != RegionMap::NoRegion) continue;
                    out.label[next] = index;
                    queue[tail++] = static_cast<int32_t>(next);
                }
            }
            if (out.largest == RegionMap::NoRegion ||
                region.cells > out.regions[static_cast<size_t>(out.largest)].cells)
                out.largest = index;
            out.regions.push_back(region);
        }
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
