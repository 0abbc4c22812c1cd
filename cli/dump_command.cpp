// dump: a map as text, stable from run to run and one line per row, so that it reads well in a
// diff and can serve version control as the text of an area file.
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/map_text.h"
#include "cli/tool_files.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

namespace {

int RunDump(const std::string& file, CommandContext& context) {
    AreaMapRecord record;
    std::string problem;
    if (!ReadMapForTool(PathFromArgument(file), record, problem)) {
        context.err << "vellmark-area dump: " << problem << "\n";
        return ExitTrouble;
    }
    context.out << MapText(record);
    context.out.flush();
    return context.out ? ExitOk : ExitTrouble;
}

}  // namespace

void AddDumpCommand(CLI::App& app, CommandContext& context) {
    auto file = std::make_shared<std::string>();
    CLI::App* command = app.add_subcommand(
        "dump",
        "Print an area file as text: a comment line, \"size W x H\", \"start X Y\" (the start view in cells) and "
        "one line per row with one digit per cell: 0 everyone passes, 1 ground units may not pass, 2 air units "
        "may not pass, 3 nobody passes, 4 to 7 the same with no building. 'import --from' reads it back.");
    command->add_option("file", *file, "the area file")->required();
    command->callback([file, &context] { context.status = RunDump(*file, context); });
}
