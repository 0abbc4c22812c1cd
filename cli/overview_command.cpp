// overview: one PNG of a folder's 24 maps, the sheet the editor's overview shows, with each
// map's picture, cells and number and what the folder alone tells of its state (a missing or
// unreadable area file is dimmed, a map with pockets and one that differs from git's last commit
// marked), at 640 pixels a side times the scale.
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/png_encoder.h"
#include "cli/tool_files.h"
#include "editor/overview_drawing.h"
#include "maps/map_folder_state.h"

#include <CLI/CLI.hpp>

#include <array>
#include <memory>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// The upper end of --scale, kept only by the option's range check; RunOverview itself takes the
// scale as it comes. At 4 the sheet is 2560 x 2560 pixels, about 26 MB at four bytes each.
constexpr int MaxScale = 4;

struct OverviewOptions {
    std::string folder;
    std::string output;
    int scale = 1;
};

// The layout is looked at only for a damaged file, and whatever is neither too short nor out of
// range in width counts as a height problem. A readable map gives an empty note, which RunOverview
// never prints.
const char* StateNote(const MapFolderEntry& entry) {
    switch (entry.state) {
    case MapFileState::Missing:
        return "missing";
    case MapFileState::Unreadable:
        return "cannot be read";
    case MapFileState::Damaged:
        return entry.layout == AreaMapResult::TooShort ? "damaged: too short"
               : entry.layout == AreaMapResult::WidthOutOfRange ? "damaged: width out of range"
                                                                : "damaged: height out of range";
    case MapFileState::Readable:
        break;
    }
    return "";
}

int RunOverview(const OverviewOptions& options, CommandContext& context) {
    const fs::path folder = PathFromArgument(options.folder);
    std::error_code error;
    // With an error code the test does not throw: a missing folder and one that cannot be examined
    // both end here.
    if (!fs::is_directory(folder, error)) {
        context.err << "vellmark-area overview: " << ShowPath(folder) << ": not a folder\n";
        return ExitTrouble;
    }
    const int32_t side = OverviewSheetSide * options.scale;
    std::array<OverviewPlaceContent, OverviewMapCount> places;
    // Asked once for the whole folder, then each map's file is looked up in the answer.
    const std::vector<fs::path> inGit = AreaFilesChangedInGit(folder);
    // A map in a bad state does not stop the sheet: it gets a note on the error stream, and the
    // command can still end with ExitOk.
    for (int32_t map = 0; map < OverviewMapCount; ++map) {
        const MapFolderEntry entry = ReadMapFolderEntry(map, folder);
        places[size_t(map)] = FolderPlaceContent(map, side, entry);
        // Must follow the assignment above, which would overwrite the mark; the |= keeps the marks
        // already set there.
        if (NamedAmong(entry.areaFile, inGit)) places[size_t(map)].marks |= GitChangedMark;
        if (entry.state != MapFileState::Readable)
            context.err << "vellmark-area overview: note: " << ShowPath(entry.areaFile) << ": " << StateNote(entry)
                        << "\n";
    }
    std::vector<uint32_t> pixels(size_t(side) * size_t(side));
    DrawOverviewSheet(pixels.data(), side, places);
    std::vector<uint8_t> png;
    // The encoder packs the RGB bytes into this same buffer, so the sheet cannot be read from it
    // afterwards.
    if (!EncodePngXrgbInPlace(pixels.data(), side, side, png)) {
        context.err << "vellmark-area overview: making the PNG picture failed\n";
        return ExitTrouble;
    }
    std::string problem;
    if (!WriteWholeFile(PathFromArgument(options.output), png, problem)) {
        context.err << "vellmark-area overview: " << problem << "\n";
        return ExitTrouble;
    }
    return ExitOk;
}

}  // namespace

void AddOverviewCommand(CLI::App& app, CommandContext& context) {
    // Shared with the callback, because the parser fills the fields and runs the callback after
    // this function has returned. The context is held by reference and must outlive the parsing.
    auto options = std::make_shared<OverviewOptions>();
    CLI::App* command = app.add_subcommand(
        "overview", "Draw all 24 maps of a folder on one PNG sheet, as the editor's overview shows them: each map's "
                    "picture (bmp/Mnn.bmp) with its cells, its number, dimmed where its area file is missing or cannot "
                    "be read, an orange square where units have pockets, a green one where the area file differs "
                    "from git's last commit. 640 x 640 pixels times the scale.");
    command->add_option("folder", options->folder, "the map folder")->required();
    command->add_option("-o,--output", options->output, "the PNG file to write")->required();
    command->add_option("--scale", options->scale, "the sheet's side in 640 pixels (1 to 4)")
        ->check(CLI::Range(1, MaxScale));
    command->callback([options, &context] { context.status = RunOverview(*options, context); });
}
