// The commands of the tool. Each adds its subcommand, options and help text to the parser; when
// the subcommand is the one given, its callback runs it and stores the exit code.
#pragma once

#include <iosfwd>

namespace CLI {
class App;
}

// Where a command prints and where its exit code goes.
struct CommandContext {
    std::ostream& out;
    std::ostream& err;
    int status = 0;
};

void AddCheckCommand(CLI::App& app, CommandContext& context);
void AddDumpCommand(CLI::App& app, CommandContext& context);
void AddDiffCommand(CLI::App& app, CommandContext& context);
void AddRenderCommand(CLI::App& app, CommandContext& context);
void AddExportCommand(CLI::App& app, CommandContext& context);
void AddImportCommand(CLI::App& app, CommandContext& context);
void AddPackCommand(CLI::App& app, CommandContext& context);
void AddOverviewCommand(CLI::App& app, CommandContext& context);
void AddMergeCommand(CLI::App& app, CommandContext& context);
void AddGitSetupCommand(CLI::App& app, CommandContext& context);
