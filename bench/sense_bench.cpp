// Map sense's figures: finding the regions of a 96 x 80 map again (what the regions view does
// after each painting event), painting with the view shown and hidden, and a whole-map selection
// by the picture's colour.
#include "bench/worst_case_scene.h"

#include "editor/colour_pick.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "maps/regions.h"
#include "widgets/widget_list.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Walls of cliffs and rivers every few cells with gaps, so that the map holds a large region,
// pockets of all sizes and corridors: the labelling's usual work, not its easiest.
AreaGrid MixedMap() {
    AreaGrid grid{};
    ClearMap(grid, GridColumns, GridRows);
    uint32_t seed = 12345;
    for (int32_t row = 1; row < GridRows - 1; ++row)
        for (int32_t column = 1; column < GridColumns - 1; ++column) {
            seed = seed * 1664525u + 1013904223u;
            const bool wall = row % 7 == 0 || column % 9 == 0;
            Cell(grid, row, column) = wall && (seed >> 28) != 0 ? ((seed >> 24) & 1 ? NobodyPasses : NoGround) : 0;
        }
    return grid;
}

void FindRegionsOfMap(benchmark::State& state, const AreaGrid& grid) {
    RegionMap regions;
    for (auto _ : state) {
        FindRegions(grid, GridColumns, GridRows, UnitClass::Ground, regions);
        benchmark::DoNotOptimize(regions.label.data());
    }
    state.counters["regions"] = static_cast<double>(regions.regions.size());
}

void FindRegionsMixed(benchmark::State& state) { FindRegionsOfMap(state, MixedMap()); }

void FindRegionsOpen(benchmark::State& state) {
    AreaGrid grid{};
    ClearMap(grid, GridColumns, GridRows);
    FindRegionsOfMap(state, grid);
}

// The frame benchmark's painting drag over every cell open (one region of the whole map), each
// move toggling a cell's cross so that the grid changes with every event, with the regions view
// hidden (0) or shown (1).
void PaintDragOpenCells(benchmark::State& state) {
    bench::WorstCaseScene scene(10, bench::OpenCrossedCells);
    if (!scene.ok()) {
        state.SkipWithError(scene.failure());
        return;
    }
    editorState.sense.regionsShown = state.range(0) != 0;
    const Rect brush = widgetList.byId(NoBuildButton)->rect();
    scene.postMouse(WM_LBUTTONDOWN, (brush.left() + brush.right()) / 2, (brush.top() + brush.bottom()) / 2, MK_LBUTTON);
    scene.postMouse(WM_LBUTTONUP, (brush.left() + brush.right()) / 2, (brush.top() + brush.bottom()) / 2, 0);
    scene.postMouse(WM_LBUTTONDOWN, 15, 15, MK_LBUTTON);
    scene.drainQueue();
    int step = 0;
    for (auto _ : state) {
        const int k = step < 63 ? step : 125 - step;
        step = (step + 1) % 126;
        scene.postMouse(WM_MOUSEMOVE, 15 + 10 * k, 15 + 10 * k, MK_LBUTTON);
        scene.drainQueue();
    }
    state.SetItemsProcessed(state.iterations());
}

// Ctrl + Shift + right click on the 96 x 80 map with its 960 x 800 picture: every cell of the map
// compared, with the picture's colours averaged per cell first (0) or known from a pick before.
void PickWholeMapByColour(benchmark::State& state) {
    bench::WorstCaseScene scene(10, bench::OpenCrossedCells);
    if (!scene.ok()) {
        state.SkipWithError(scene.failure());
        return;
    }
    const bool colour = state.range(0) == 0;
    for (auto _ : state) {
        // 0: the picture's colours averaged anew, as in the first pick after a load; 1: known.
        if (colour) editorState.sense.coloursPicture = nullptr;
        PickCellsAt(40, 48, true);
        benchmark::DoNotOptimize(editorState.selection.picked.data());
    }
    state.counters["cells"] = static_cast<double>(editorState.selection.picked.size());
}

}  // namespace

BENCHMARK(PickWholeMapByColour)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(FindRegionsMixed)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(FindRegionsOpen)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(PaintDragOpenCells)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
