// In-process figures of the native build: the worst-case frame (PresentScreen) at each cell
// size beside the memset/memcpy floor of the same pixels, and painting throughput, mouse moves with the left
// button held through the queue and the window procedure, each presenting the screen.
#include "bench/worst_case_scene.h"

#include "maps/area_grid.h"
#include "editor/controls.h"
#include "maps/edit_history.h"
#include "editor/screen.h"
#include "widgets/widget_list.h"

#include <benchmark/benchmark.h>

namespace {

// One of the two worst-case screens; the argument is the cell size in screen pixels.
void FrameOf(benchmark::State& state, int cellValue) {
    bench::WorstCaseScene scene(static_cast<int>(state.range(0)), cellValue);
    if (!scene.ok()) {
        state.SkipWithError(scene.failure());
        return;
    }
    for (auto _ : state) PresentScreen();
}

// Every cell closed and crossed: the whole view grey, a cross in every cell.
void WorstCaseFrame(benchmark::State& state) { FrameOf(state, bench::ClosedCrossedCells); }

// Every cell open and crossed: the whole picture under the crosses.
void WorstCaseFrameOpenCells(benchmark::State& state) { FrameOf(state, bench::OpenCrossedCells); }

void FrameFloor(benchmark::State& state) {
    bench::FrameFloor floor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        floor.run();
        benchmark::DoNotOptimize(floor.sample());
        benchmark::ClobberMemory();
    }
}

// Paints with the "no building" brush, which toggles a cell's flag, along the view's diagonal
// and back: each step is one move into the next cell, so at most 63 of the 4096 cells in view
// lose their cross at any time and the screen stays the worst case.
void PaintDragOf(benchmark::State& state, bool changesView) {
    bench::WorstCaseScene scene;
    if (!scene.ok()) {
        state.SkipWithError(scene.failure());
        return;
    }
    const Rect brush = widgetList.byId(NoBuildButton)->rect();
    scene.postMouse(WM_LBUTTONDOWN, (brush.left() + brush.right()) / 2, (brush.top() + brush.bottom()) / 2, MK_LBUTTON);
    scene.postMouse(WM_LBUTTONUP, (brush.left() + brush.right()) / 2, (brush.top() + brush.bottom()) / 2, 0);
    if (changesView) scene.postKey('D');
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

void PaintDrag(benchmark::State& state) { PaintDragOf(state, false); }

// The same with the changes view shown: every painted cell framed, the count under the view
// written with each event.
void PaintDragChangesView(benchmark::State& state) { PaintDragOf(state, true); }

// The painting tools' worst cases on a 96 x 80 map, each as the user's one step: the history
// notes the grid, the tool paints, the history keeps the changed cells. The toggle brush changes
// every cell each time, so every iteration is a whole-map step.
void FloodFillWholeMap(benchmark::State& state) {
    AreaGrid grid{};
    EditHistory history;
    for (auto _ : state) {
        history.beginStep(grid);
        FloodFill(grid, GridColumns, GridRows, 40, 48, NoBuildBrush);
        history.endStep(grid);
        benchmark::DoNotOptimize(grid.data());
    }
}

void RectangleWholeMap(benchmark::State& state) {
    AreaGrid grid{};
    EditHistory history;
    const CellRange all{0, 0, GridRows - 1, GridColumns - 1};
    for (auto _ : state) {
        history.beginStep(grid);
        PaintRange(grid, GridColumns, GridRows, all, NoBuildBrush);
        history.endStep(grid);
        benchmark::DoNotOptimize(grid.data());
    }
}

// At 10, 5 and 20 pixels a cell, the median of 9 repetitions.
void AtThreeCellSizes(benchmark::internal::Benchmark* family) {
    family->Arg(10)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(FloodFillWholeMap)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(RectangleWholeMap)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(WorstCaseFrame)->Apply(AtThreeCellSizes);
BENCHMARK(WorstCaseFrameOpenCells)->Apply(AtThreeCellSizes);
BENCHMARK(FrameFloor)->Apply(AtThreeCellSizes);
BENCHMARK(PaintDrag)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(PaintDragChangesView)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
