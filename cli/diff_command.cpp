// diff: what differs between two area files as the editor reads them: the size, the start view,
// then the changed cells, each run of neighbouring cells in a row with the same change on one
// line.
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/map_render.h"
#include "cli/tool_files.h"

#include "maps/area_difference.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

// Carries one run from parsing to exit code: AddDiffCommand ties these options to a callback, and
// RunDiff reads both files, prints each kind of difference and may then draw the picture.
// PrintCellChanges writes the cell lines itself and returns a count, which RunDiff needs for its
// total and its verdict. Differences go to the output stream and read problems to the error
// stream, so the output can be piped on.
struct DiffOptions {
    std::string first;
    std::string second;
    std::string png;
};

// Cells lie row after row, so the index depends on the record's own width: row 2, column 3 is
// index 23 in a map 10 wide but 27 in one 12 wide. There is no bounds check; callers keep row and
// column inside the map.
int32_t CellOf(const AreaMapRecord& record, int32_t row, int32_t column) {
    return record.cells[static_cast<size_t>(row) * static_cast<size_t>(record.width) + column];
}

// Prints the changed cells of the rows and columns both maps have; returns how many changed.
size_t PrintCellChanges(const AreaMapRecord& a, const AreaMapRecord& b, std::ostream& out) {
    const int32_t rows = std::min(a.height, b.height);
    const int32_t columns = std::min(a.width, b.width);
    size_t changed = 0;
    for (int32_t row = 0; row < rows; ++row) {
        // The header has no step: an equal cell advances by one, a changed one by its whole run.
        for (int32_t column = 0; column < columns;) {
            const int32_t before = CellOf(a, row, column);
            const int32_t after = CellOf(b, row, column);
            if (before == after) {
                ++column;
                continue;
            }
            // A run goes on while both the old and the new value stay the same. With 0 0 0 1
            // before and 3 3 2 2 after, columns 0 to 1 form one run (0 -> 3), then columns 2 and 3
            // get a line each (0 -> 2, 1 -> 2).
            const int32_t start = column;
            while (column < columns && CellOf(a, row, column) == before && CellOf(b, row, column) == after) ++column;
            changed += static_cast<size_t>(column - start);
            out << "row " << row << ", ";
            if (column - start == 1)
                out << "column " << start;
            else
                out << "columns " << start << " to " << column - 1;
            out << ": " << before << " -> " << after << "\n";
        }
    }
    return changed;
}

int RunDiff(const DiffOptions& options, CommandContext& context) {
    AreaMapRecord a, b;
    std::string problem;
    // The pairs hold pointers, so the loop fills a and b themselves. The first file that fails
    // ends the command before anything is printed to the output.
    for (const auto& [name, record] : {std::pair{&options.first, &a}, std::pair{&options.second, &b}}) {
        if (!ReadMapForTool(PathFromArgument(*name), *record, problem)) {
            context.err << "vellmark-area diff: " << problem << "\n";
            return ExitTrouble;
        }
    }
    bool differ = false;
    std::ostream& out = context.out;
    if (a.width != b.width || a.height != b.height) {
        out << "size: " << a.width << " x " << a.height << " -> " << b.width << " x " << b.height
            << " (cells compared where both maps have them)\n";
        differ = true;
    }
    if (a.startX != b.startX || a.startY != b.startY) {
        out << "start view: " << a.startX << ", " << a.startY << " -> " << b.startX << ", " << b.startY << "\n";
        differ = true;
    }
    const size_t changed = PrintCellChanges(a, b, out);
    if (changed > 0) out << changed << (changed == 1 ? " cell differs\n" : " cells differ\n");
    differ = differ || changed > 0;
    if (!differ) out << "the two area files hold the same map\n";
    if (!options.png.empty()) {
        // B as render draws it, each cell that differs from A framed.
        RenderRequest request;
        request.file = options.second;
        request.output = options.png;
        request.framed = ChangedCells(a, b);
        request.command = "diff";
        const int rendered = RenderMapFile(request, context);
        // A failed picture replaces the diff's own result, so the caller sees the drawing's exit
        // code even when differences were printed.
        if (rendered != ExitOk) return rendered;
    }
    return differ ? ExitFindings : ExitOk;
}

}  // namespace

void AddDiffCommand(CLI::App& app, CommandContext& context) {
    // The parser writes into these fields after this function has returned; the callback's copy of
    // the pointer keeps them alive until then. The context is held by reference and must outlive
    // the parse.
    auto options = std::make_shared<DiffOptions>();
    CLI::App* command = app.add_subcommand(
        "diff", "Show what differs between two area files: size, start view, then each changed cell as \"row R, column "
                "C: old -> new\", neighbouring cells of a row with the same change as one run. Rows and columns count "
                "from 0, as the editor's position text does. Exit 0 when the maps are the same, 1 when they differ, 2 "
                "when a file cannot be read.");
    command->add_option("a", options->first, "the first area file")->required();
    command->add_option("b", options->second, "the second area file")->required();
    command->add_option("--png", options->png,
                        "also write B as render draws it (its picture bmp/Mnn.bmp beside it, the grey cells, the "
                        "crosses and the grid), with every cell that differs from A framed in magenta, to this PNG");
    command->callback([options, &context] { context.status = RunDiff(*options, context); });
}
