// merge: the three-way merge of area files, as git's merge driver for them ("merge %O %A %B
// --name %P"): exit 0 merged, 1 conflicts (the result still an area file, holding ours' value
// at each), 2 an input that cannot be read as an area file (nothing written).
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/tool_files.h"
#include "maps/area_map_version.h"
#include "maps/area_merge.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>
#include <string>

namespace {

// Runs in a fixed order: read and check all three versions, merge them in memory, write the
// result, then report. The write comes before the report because a result with conflicts is still
// wanted on disk. VersionProblem words what is wrong with an input, and ReportConflicts describes
// a finished merge that left conflicts. A merge without conflicts is announced on the output
// stream, everything else on the error stream.
struct MergeOptions {
    std::string base;
    std::string ours;
    std::string theirs;
    std::string output;
    std::string name;
};

// Why an input cannot be merged, or empty.
std::string VersionProblem(const std::filesystem::path& path, const AreaVersionRead& read,
                           const AreaMapVersion& version) {
    // The general file problems come first, then those that matter to a merge: every cell and
    // every byte after the cells must have been read, or the result would lose some. The text
    // returned has no subject, as RunMerge puts the path before it.
    const std::string problem = AreaFileProblem(path, read.file, version.record);
    if (!problem.empty()) return problem;
    if (!read.file.whole) return "is cut short: it ends within its cell records";
    if (read.tailTooLong)
        return "has more than " + std::to_string(AreaMapMergeTailCap >> 20) +
               " MiB after its cells, more than this command merges";
    if (read.tailUnreadable) return "cannot be read to its end";
    return {};
}

// At most this many conflicting cells are named.
constexpr size_t NamedConflicts = 10;

void ReportConflicts(const AreaMergeResult& result, const AreaMapVersion& ours, const AreaMapVersion& theirs,
                     const std::string& name, std::ostream& out) {
    // With different sizes the cells have no common places to compare, so this one message stands
    // for the whole file.
    if (result.size) {
        out << name << ": the two sides are of different sizes (ours " << ours.record.width << " x "
            << ours.record.height << ", theirs " << theirs.record.width << " x " << theirs.record.height
            << "): ours is kept and the whole file is in conflict\n";
        return;
    }
    if (!result.cells.empty()) {
        size_t classes = 0, crosses = 0;
        // The fields are bits, and one cell can have both set. The two counts may therefore add up
        // to more than the number of cells: 3 cells can give 3 classes and 2 crosses.
        for (const CellConflict& cell : result.cells) {
            if (cell.fields & ClassField) ++classes;
            if (cell.fields & CrossField) ++crosses;
        }
        const size_t count = result.cells.size();
        out << name << ": " << count << (count == 1 ? " cell" : " cells") << " in conflict (" << classes
            << " in the passability class, " << crosses << " in the no-building cross), holding ours' value; ";
        // With 12 conflicts the line gives the full count of 12, then "the first at" and ten
        // positions; with 10 or fewer it names them all.
        out << (count > NamedConflicts ? "the first at" : "at") << " (column, row):";
        for (size_t i = 0; i < count && i < NamedConflicts; ++i)
            out << (i == 0 ? " " : ", ") << "(" << result.cells[i].column << ", " << result.cells[i].row << ")";
        out << "\n";
    }
    if (result.startView)
        out << name << ": the start view was moved on both sides (ours " << ours.record.startX << ", "
            << ours.record.startY << "; theirs " << theirs.record.startX << ", " << theirs.record.startY
            << "): ours is kept\n";
    if (result.tail) out << name << ": the bytes after the cells were changed on both sides: ours are kept\n";
}

int RunMerge(const MergeOptions& options, CommandContext& context) {
    // The order base, ours, theirs is relied on below: index 1 is the default output and the
    // default name, and MergeAreaMaps takes the versions in this order.
    const std::filesystem::path paths[3] = {PathFromArgument(options.base), PathFromArgument(options.ours),
                                            PathFromArgument(options.theirs)};
    AreaMapVersion versions[3];
    for (int i = 0; i < 3; ++i) {
        const AreaVersionRead read = ReadAreaMapVersion(paths[i], versions[i]);
        const std::string problem = VersionProblem(paths[i], read, versions[i]);
        if (!problem.empty()) {
            context.err << "vellmark-area merge: " << ShowPath(paths[i]) << ": " << problem
                        << "; nothing was merged or written\n";
            // Leaving here, before any write, matters because the output is by default one of the
            // inputs.
            return ExitTrouble;
        }
    }
    const AreaMergeResult result = MergeAreaMaps(versions[0], versions[1], versions[2]);
    const std::filesystem::path output = options.output.empty() ? paths[1] : PathFromArgument(options.output);
    std::filesystem::path kept;
    // The path in kept tells two failures apart: empty means the output is as it was, otherwise
    // the merged map lies in that other file and the message has to say where.
    if (!WriteAreaMapVersion(output, result.merged, &kept)) {
        context.err << "vellmark-area merge: "
                    << (kept.empty() ? ShowPath(output) + ": writing it failed (full disk or no permission); "
                                                          "nothing was changed"
                                     : KeptAsideProblem(output, kept))
                    << "\n";
        return ExitTrouble;
    }
    // Git hands its merge driver temporary files, whose names would mean nothing to the user;
    // --name carries the real path in the repository.
    const std::string name = options.name.empty() ? ShowPath(paths[1]) : options.name;
    if (result.clean()) {
        context.out << name << ": merged, no conflict\n";
        return ExitOk;
    }
    // Ours and theirs are passed along for the sizes and start views the messages quote; the
    // merged record holds just the value that was kept.
    ReportConflicts(result, versions[1], versions[2], name, context.err);
    return ExitFindings;
}

}  // namespace

void AddMergeCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<MergeOptions>();
    CLI::App* command = app.add_subcommand(
        "merge", "Merge what OURS and THEIRS each changed since BASE, cell by cell (a cell's passability class and "
                 "its no-building cross apart), the start view and the bytes after the cells, and write the result "
                 "over OURS (as git's merge driver must) or to OUT. Where both sides changed the same field "
                 "differently, the result holds OURS' value and the field is a conflict. Exit 0 merged with no "
                 "conflict, 1 conflicts (the result is still an area file; where they are is printed), 2 an input "
                 "cannot be read as an area file (nothing is written).");
    command->add_option("base", options->base, "the common ancestor's area file (git's %O)")->required();
    command->add_option("ours", options->ours, "our area file (git's %A), written over unless -o is given")->required();
    command->add_option("theirs", options->theirs, "their area file (git's %B)")->required();
    command->add_option("-o,--output", options->output, "write the result here instead of over OURS");
    command->add_option("--name", options->name, "the path to name in messages (git's %P)");
    // Copying the shared pointer into the callback keeps the options alive after this function
    // returns, while the status goes back through the caller's context.
    command->callback([options, &context] { context.status = RunMerge(*options, context); });
}
