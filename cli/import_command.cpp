// import: cells from a cells picture (export) or a map's text (dump) into an area file, written
// as the editor's save writes them. Everything is read and checked before the file is touched:
// a grid of another size, an unknown colour or character refuses the import and the area file
// stays as it was.
#include "cli/cell_colours.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/map_text.h"
#include "cli/tool_files.h"
#include "maps/area_grid.h"

#include <CLI/CLI.hpp>

#include <cstring>
#include <memory>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// A cells picture of the largest map is a few kilobytes; image editors add some metadata.
constexpr size_t MaxPictureFileSize = 8u << 20;

struct ImportOptions {
    std::string file;
    std::string from;
};

bool IsPng(const std::vector<uint8_t>& bytes) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return bytes.size() >= sizeof signature && std::memcmp(bytes.data(), signature, sizeof signature) == 0;
}

// The imported cells (and the start view a text gives) over the map as read; false with the
// reason when the source does not fit the map.
bool TakeSource(const std::vector<uint8_t>& source, const std::string& sourceName, AreaMapRecord& map,
                std::string& problem) {
    if (IsPng(source)) {
        std::vector<int32_t> cells;
        const CellsPictureResult read = ReadCellsPicture(source.data(), source.size(), map.width, map.height, cells);
        if (!read.ok) {
            problem = sourceName + ": " + read.problem;
            return false;
        }
        map.cells = std::move(cells);
        return true;
    }
    if (source.size() > MapTextMaxSize) {
        problem = sourceName + ": neither a PNG picture nor a map's text (it is too long)";
        return false;
    }
    AreaMapRecord text;
    const MapTextResult read =
        ReadMapText(std::string_view(reinterpret_cast<const char*>(source.data()), source.size()), text);
    if (!read.ok) {
        problem = sourceName + ": " + read.problem;
        return false;
    }
    if (text.width != map.width || text.height != map.height) {
        problem = sourceName + ": a map of " + std::to_string(text.width) + " x " + std::to_string(text.height) +
                  " cells; the area file's map is " + std::to_string(map.width) + " x " + std::to_string(map.height);
        return false;
    }
    map.cells = std::move(text.cells);
    if (read.hasStart) {
        map.startX = text.startX;
        map.startY = text.startY;
    }
    return true;
}

int RunImport(const ImportOptions& options, CommandContext& context) {
    const fs::path mapFile = PathFromArgument(options.file);
    const fs::path sourceFile = PathFromArgument(options.from);
    AreaMapRecord map;
    std::string problem;
    if (!ReadMapForTool(mapFile, map, problem)) {
        context.err << "vellmark-area import: " << problem << "\n";
        return ExitTrouble;
    }
    std::vector<uint8_t> source;
    if (!ReadSmallFile(sourceFile, MaxPictureFileSize, source, problem)) {
        context.err << "vellmark-area import: " << problem << "\n";
        return ExitTrouble;
    }
    AreaMapRecord imported = map;
    if (!TakeSource(source, ShowPath(sourceFile), imported, problem)) {
        context.err << "vellmark-area import: " << problem << "\n";
        context.err << "vellmark-area import: " << ShowPath(mapFile) << " was not changed\n";
        return ExitFindings;
    }

    // Through the editor's grid, as its save takes the cells.
    AreaGrid grid{};
    GridFromRecord(imported, grid);
    const AreaMapRecord record =
        RecordFromGrid(grid, imported.width, imported.height, imported.startX, imported.startY);
    std::filesystem::path kept;
    if (!WriteAreaMapFile(mapFile, record, &kept)) {
        if (kept.empty())
            context.err << "vellmark-area import: " << ShowPath(mapFile)
                        << ": writing it failed (read-only, locked or a full disk); it is as it was\n";
        else
            context.err << "vellmark-area import: " << ShowPath(mapFile)
                        << ": the system removed it while putting the new file in its place and could not finish; "
                           "the imported map is in "
                        << ShowPath(kept) << ": rename that file to " << ShowPath(mapFile.filename()) << "\n";
        return ExitTrouble;
    }
    size_t open = 0;
    for (int32_t row = 0; row < record.height; ++row)
        for (int32_t column = 0; column < record.width; ++column)
            if (OnRing(row, column, record.width, record.height) &&
                (Cell(grid, row, column) & PassClassMask) != NobodyPasses)
                ++open;
    if (open > 0)
        context.err << "vellmark-area import: warning: " << ShowPath(mapFile) << ": " << open
                    << " cells of the outer ring are not \"nobody passes\"; the editor cannot paint them\n";
    return ExitOk;
}

}  // namespace

void AddImportCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<ImportOptions>();
    CLI::App* command = app.add_subcommand(
        "import",
        "Write cells into an existing area file, as the editor's save does (its header rewritten, the bytes after "
        "the map kept), from a cells picture made by 'export' or a text made by 'dump' (which may also change "
        "the start view). The source must have the map's size and only the eight colours or the digits 0 to 7; "
        "otherwise nothing is written and the problem is named with its row and column (exit 1).");
    command->add_option("file", options->file, "the area file to write into")->required();
    command->add_option("--from", options->from, "a cells PNG (export) or a map's text (dump)")->required();
    command->callback([options, &context] { context.status = RunImport(*options, context); });
}
