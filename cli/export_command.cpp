// export: the cells of a map as a small PNG, one pixel per cell in eight fixed colours, to edit
// in an image editor and bring back with import.
#include "cli/cell_colours.h"
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/png_encoder.h"
#include "cli/tool_files.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

namespace {

// Carries one map from area file to picture: read the record, turn its cells into RGB bytes,
// encode them in memory, then write the file. Each step runs only if the one before succeeded, and
// each failure prints its reason and returns ExitTrouble.
struct ExportOptions {
    std::string file;
    std::string output;
};

// Built from the table the pixels come from, so the help text follows any change to it. Value 1
// gives the line "1  (255, 216, 0)  ground units may not pass", indented by two spaces.
std::string ColourList() {
    std::string text;
    for (size_t value = 0; value < CellColours.size(); ++value) {
        const CellColour& c = CellColours[value];
        text += "\n  " + std::to_string(value) + "  (" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
                std::to_string(c.blue) + ")  " + c.meaning;
    }
    return text;
}

int RunExport(const ExportOptions& options, CommandContext& context) {
    AreaMapRecord record;
    std::string problem;
    if (!ReadMapForTool(PathFromArgument(options.file), record, problem)) {
        context.err << "vellmark-area export: " << problem << "\n";
        return ExitTrouble;
    }
    const std::vector<uint8_t> rgb = CellsPicture(record.cells, record.width, record.height);
    std::vector<uint8_t> png;
    // The 3 is the bytes per pixel and must match what CellsPicture packs. Encoding comes before
    // the output path is used, so a failure here leaves an existing file alone.
    if (!EncodePng(rgb.data(), record.width, record.height, 3, png)) {
        context.err << "vellmark-area export: making the PNG picture failed\n";
        return ExitTrouble;
    }
    if (!WriteWholeFile(PathFromArgument(options.output), png, problem)) {
        context.err << "vellmark-area export: " << problem << "\n";
        return ExitTrouble;
    }
    return ExitOk;
}

}  // namespace

void AddExportCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand(
        "export", "Write the cells of an area file as a PNG with one pixel per cell, rows top down, in these "
                  "colours (red, green, blue) by cell value:" +
                      ColourList() + "\nEdit it with exactly these colours and bring it back with 'import --from'.");
    command->add_option("file", options->file, "the area file")->required();
    command->add_option("-o,--output", options->output, "the PNG file to write")->required();
    // Copying the shared pointer keeps the options alive until parsing; context is held by
    // reference and must outlive the parse.
    command->callback([options, &context] { context.status = RunExport(*options, context); });
}
