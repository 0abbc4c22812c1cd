// render: one PNG of a whole map as the editor shows it (its picture, the grey cells, the red
// crosses and the grid), drawn by the editor's own overlay and grid code at 10 pixels per cell
// times the scale, so the part the editor shows has the same pixels.
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/map_canvas.h"
#include "cli/map_render.h"
#include "cli/png_encoder.h"
#include "cli/tool_files.h"
#include "maps/area_grid.h"
#include "editor/change_frames.h"
#include "editor/overlay.h"
#include "graphics/bitmap.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <memory>
#include <ostream>

namespace fs = std::filesystem;

namespace {

constexpr int32_t PixelsPerCell = 10;
constexpr int32_t MaxScale = 4;
// What the editor's view shows where no picture covers it.
constexpr COLORREF ViewBackground = RGB(210, 255, 210);

using RenderOptions = RenderRequest;

// The picture under the map at one picture pixel per screen pixel, as the editor draws it, then
// each of its pixels made a scale x scale block of the canvas.
bool DrawScaledPicture(const Bitmap& picture, int32_t width, int32_t height, int32_t scale, MapCanvas& canvas) {
    MapCanvas plain(width, height);
    if (!plain.ok()) return false;
    plain.fill(ViewBackground);
    picture.draw(plain.dc(), 0, 0, FALSE);
    const std::vector<uint8_t> rgb = plain.takeRgb();
    if (rgb.empty()) return false;
    uint32_t* to = canvas.pixels();
    for (int32_t y = 0; y < canvas.height(); ++y) {
        const int32_t sourceY = y / scale;
        for (int32_t x = 0; x < canvas.width(); ++x) {
            const int32_t sourceX = x / scale;
            uint32_t pixel =
                GetRValue(ViewBackground) << 16 | GetGValue(ViewBackground) << 8 | GetBValue(ViewBackground);
            if (sourceX < width && sourceY < height) {
                const uint8_t* p = &rgb[(static_cast<size_t>(sourceY) * width + sourceX) * 3];
                pixel = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
            }
            to[static_cast<size_t>(y) * canvas.width() + x] = pixel;
        }
    }
    return true;
}

// Which picture goes under the map: the one given, the map's own "bmp/Mnn.bmp", or none.
fs::path ChosenPicture(const RenderOptions& options, const fs::path& mapFile) {
    if (options.noPicture) return {};
    if (!options.picture.empty()) return PathFromArgument(options.picture);
    const std::optional<int32_t> number = MapNumberOf(mapFile);
    return number ? MapPicturePath(mapFile, *number) : fs::path();
}

}  // namespace

int RenderMapFile(const RenderOptions& options, CommandContext& context) {
    const std::string prefix = "vellmark-area " + options.command + ": ";
    const fs::path mapFile = PathFromArgument(options.file);
    AreaMapRecord record;
    std::string problem;
    if (!ReadMapForTool(mapFile, record, problem)) {
        context.err << prefix << problem << "\n";
        return ExitTrouble;
    }
    fs::path output =
        options.output.empty() ? fs::path(mapFile).replace_extension(".png") : PathFromArgument(options.output);

    // Exactly the map's cells: the grid's closing lines would lie one pixel past them, so they
    // are left out and the render covers the map's picture pixel for pixel.
    const int32_t cellSize = PixelsPerCell * options.scale;
    MapCanvas canvas(record.width * cellSize, record.height * cellSize);
    if (!canvas.ok()) {
        context.err << prefix << "no memory for a picture of " << canvas.width() << " x " << canvas.height()
                    << " pixels\n";
        return ExitTrouble;
    }

    const fs::path picturePath = ChosenPicture(options, mapFile);
    if (picturePath.empty() && !options.noPicture)
        context.err << prefix + "note: " << ShowPath(mapFile)
                    << " is not named M00.map to M23.map, so it has no picture of its own; give one with "
                       "--picture\n";
    Bitmap picture;
    if (!picturePath.empty() && !picture.loadFromFile(canvas.dc(), picturePath)) {
        if (!options.picture.empty()) {
            context.err << prefix << ShowPath(picturePath)
                        << ": missing, or not a .bmp picture the editor can load\n";
            return ExitTrouble;
        }
        context.err << prefix + "note: " << ShowPath(picturePath)
                    << ": missing or not loadable; the map is drawn on the background colour, as the editor "
                       "shows it\n";
    }

    if (options.scale == 1 || !picture.bitmapHandle()) {
        // The background only where no picture covers it (a top-down picture has a negative height).
        const bool drawn = picture.bitmapHandle() != nullptr;
        canvas.fillAround(drawn ? picture.pixelWidth() : 0, drawn ? std::abs(picture.pixelHeight()) : 0,
                          ViewBackground);
        picture.draw(canvas.dc(), 0, 0, FALSE);
    } else if (!DrawScaledPicture(picture, record.width * PixelsPerCell, record.height * PixelsPerCell, options.scale,
                                  canvas)) {
        context.err << prefix << "drawing the picture failed\n";
        return ExitTrouble;
    }

    AreaGrid grid{};
    GridFromRecord(record, grid);
    const GridView view{0, 0, record.width, record.height, cellSize};
    DrawCellOverlay(canvas.dc(), grid, record.width, record.height, view);
    if (!options.noGrid) DrawGridLines(canvas.dc(), view);
    DrawCellFrames(canvas.dc(), options.framed, view, ChangeFrameColour);

    std::vector<uint8_t> png;
    if (!EncodePngXrgbInPlace(canvas.takePixels(), canvas.width(), canvas.height(), png)) {
        context.err << prefix << "making the PNG picture failed\n";
        return ExitTrouble;
    }
    if (!WriteWholeFile(output, png, problem)) {
        context.err << prefix << problem << "\n";
        return ExitTrouble;
    }
    return ExitOk;
}

void AddRenderCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<RenderOptions>();
    CLI::App* command = app.add_subcommand(
        "render", "Draw a whole map as the editor shows it, into one PNG: its picture (by default bmp/Mnn.bmp beside "
                  "the area file), the grey cells, the red crosses of no building and the grid, at 10 pixels per cell "
                  "times the scale. Where no picture covers the map the editor's background colour shows.");
    command->add_option("file", options->file, "the area file")->required();
    command->add_option("-o,--output", options->output,
                        "the PNG file to write (default: the area file's name with .png)");
    CLI::Option* picture = command->add_option("--picture", options->picture, "a .bmp picture to draw under the map");
    command->add_option("--scale", options->scale, "pixels per cell in tens (1 to 4)")->check(CLI::Range(1, MaxScale));
    command->add_flag("--no-picture", options->noPicture, "draw no picture, only the background colour")
        ->excludes(picture);
    command->add_flag("--no-grid", options->noGrid, "leave out the grid lines");
    command->callback([options, &context] { context.status = RenderMapFile(*options, context); });
}
