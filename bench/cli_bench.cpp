// In-process figures of the command-line tool on a working folder (the demo workspace): each
// command's work without the process around it, and the steps of render one by one, so that
// the whole-process figures of scripts/bench.sh can be split into start-up and work. With a
// second picture (the script's gradient), render and its encoding on that picture too.
//   cli_bench WORKSPACE [PICTURE.bmp] [Google Benchmark options]
#include "cli/cli.h"
#include "cli/map_canvas.h"
#include "cli/png_encoder.h"
#include "maps/area_grid.h"
#include "maps/area_map_file.h"
#include "editor/overlay.h"
#include "graphics/bitmap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

fs::path workspace;
fs::path otherPicture;

// The first map of the largest size, the one render's whole-process figure draws.
fs::path LargeMap() {
    for (int32_t number = 0; number < 24; ++number) {
        AreaMapRecord record;
        const fs::path path = workspace / AreaMapFileName(number);
        if (ReadAreaMapFile(path, record).ok() && record.width == 96 && record.height == 80) return path;
    }
    return {};
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

void RunCommand(benchmark::State& state, const std::vector<std::string>& arguments) {
    for (auto _ : state) {
        std::ostringstream out, err;
        const int code = RunCli(arguments, out, err);
        if (code > 1) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
}

void CheckWorkspace(benchmark::State& state) { RunCommand(state, {"check", Utf8(workspace)}); }

void DumpOneMap(benchmark::State& state) { RunCommand(state, {"dump", Utf8(LargeMap())}); }

void ImportOneMap(benchmark::State& state) {
    const fs::path map = LargeMap();
    const fs::path text = fs::temp_directory_path() / "vell-cli-bench.txt";
    {
        std::ostringstream out, err;
        RunCli({"dump", Utf8(map)}, out, err);
        std::ofstream(text, std::ios::binary) << out.str();
    }
    RunCommand(state, {"import", Utf8(map), "--from", Utf8(text)});
    fs::remove(text);
}

fs::path LargePicture() { return LargeMap().parent_path() / "bmp" / (LargeMap().stem().string() + ".bmp"); }

void RenderWhole(benchmark::State& state) {
    const fs::path png = fs::temp_directory_path() / "vell-cli-bench.png";
    RunCommand(state, {"render", Utf8(LargeMap()), "-o", Utf8(png)});
    fs::remove(png);
}

void RenderWholeOtherPicture(benchmark::State& state) {
    const fs::path png = fs::temp_directory_path() / "vell-cli-bench.png";
    RunCommand(state, {"render", Utf8(LargeMap()), "--picture", Utf8(otherPicture), "-o", Utf8(png)});
    fs::remove(png);
}

// The steps of render on the large map: reading the picture, drawing overlay and grid, encoding
// the PNG.
void RenderLoadPicture(benchmark::State& state) {
    MapCanvas canvas(960, 800);
    const fs::path picture = LargePicture();
    for (auto _ : state) {
        Bitmap bitmap;
        if (!bitmap.loadFromFile(canvas.dc(), picture)) state.SkipWithError("no picture");
        bitmap.draw(canvas.dc(), 0, 0, FALSE);
    }
}

void RenderOverlayAndGrid(benchmark::State& state) {
    AreaMapRecord record;
    ReadAreaMapFile(LargeMap(), record);
    AreaGrid grid{};
    GridFromRecord(record, grid);
    MapCanvas canvas(960, 800);
    const GridView view{0, 0, record.width, record.height, 10};
    for (auto _ : state) {
        DrawCellOverlay(canvas.dc(), grid, record.width, record.height, view);
        DrawGridLines(canvas.dc(), view);
    }
}

// Encoding as render does, from the drawn canvas in place: the picture, the cells and the grid.
// The encoder uses up the canvas's pixels, so each round first copies them back, untimed.
void EncodeRender(benchmark::State& state, const fs::path& picturePath) {
    AreaMapRecord record;
    ReadAreaMapFile(LargeMap(), record);
    AreaGrid grid{};
    GridFromRecord(record, grid);
    MapCanvas canvas(960, 800);
    Bitmap picture;
    if (!picture.loadFromFile(canvas.dc(), picturePath)) {
        state.SkipWithError("no picture");
        return;
    }
    picture.draw(canvas.dc(), 0, 0, FALSE);
    const GridView view{0, 0, record.width, record.height, 10};
    DrawCellOverlay(canvas.dc(), grid, record.width, record.height, view);
    DrawGridLines(canvas.dc(), view);
    uint32_t* pixels = canvas.takePixels();
    const std::vector<uint32_t> drawn(pixels, pixels + 960 * 800);
    std::vector<uint8_t> png;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(drawn.begin(), drawn.end(), pixels);
        state.ResumeTiming();
        EncodePngXrgbInPlace(pixels, 960, 800, png);
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
}

void RenderEncodePng(benchmark::State& state) { EncodeRender(state, LargePicture()); }

void RenderEncodePngOtherPicture(benchmark::State& state) { EncodeRender(state, otherPicture); }

}  // namespace

BENCHMARK(CheckWorkspace)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(DumpOneMap)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ImportOneMap)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderWhole)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderLoadPicture)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderOverlayAndGrid)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(RenderEncodePng)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: cli_bench WORKSPACE [PICTURE.bmp] [Google Benchmark options]\n");
        return 2;
    }
    workspace = argv[1];
    if (LargeMap().empty()) {
        std::fprintf(stderr, "cli_bench: no 96 x 80 map in %s\n", argv[1]);
        return 2;
    }
    int first = 1;
    if (argc > 2 && argv[2][0] != '-') {
        otherPicture = argv[2];
        first = 2;
        BENCHMARK(RenderWholeOtherPicture)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
        BENCHMARK(RenderEncodePngOtherPicture)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    }
    argv[first] = argv[0];
    int count = argc - first;
    benchmark::Initialize(&count, argv + first);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
