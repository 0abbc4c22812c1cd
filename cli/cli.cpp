// The tool's command line: the subcommands, --help and --version, and the exit code of a
// command line the parser refuses.
#include "cli/cli.h"

#include "cli/commands.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <ostream>

const char* CliVersion() { return VELL_VERSION; }

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    CLI::App app("Checks, shows, compares, draws, exports, imports and packs the area maps of Vellmark, with "
                 "the same code as the Vellmark Area Editor.",
                 "vellmark-area");
    // Only "-" and "--" start options, on Windows too: "/maps/M05.map" is a path from the root of
    // the current drive. Set before the commands are added, which take it from here.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string("vellmark-area ") + CliVersion());
    app.require_subcommand(1);
    app.fallthrough(false);
    app.footer("Run 'vellmark-area COMMAND --help' for the options of one command.\n"
               "Exit codes: 0 success; 1 errors found, files differ or input refused; 2 usage error or a file "
               "that cannot be read or written.");

    CommandContext context{out, err};
    AddCheckCommand(app, context);
    AddDumpCommand(app, context);
    AddDiffCommand(app, context);
    AddRenderCommand(app, context);
    AddExportCommand(app, context);
    AddImportCommand(app, context);
    AddPackCommand(app, context);
    AddOverviewCommand(app, context);
    AddMergeCommand(app, context);
    AddGitSetupCommand(app, context);

    // Without a command, or with a word that names none, the tool says which there are.
    std::string commands;
    bool known = false;
    const std::vector<CLI::App*> subcommands = app.get_subcommands([](CLI::App*) { return true; });
    for (size_t i = 0; i < subcommands.size(); ++i) {
        const std::string& name = subcommands[i]->get_name();
        commands += (i == 0 ? "" : i + 1 == subcommands.size() ? " or " : ", ") + name;
        known = known || (!arguments.empty() && arguments[0] == name);
    }
    const bool optionFirst = !arguments.empty() && arguments[0].size() > 1 && arguments[0][0] == '-';
    if (!known && !optionFirst) {
        if (arguments.empty())
            err << "vellmark-area: a command is needed: " << commands << ".\n";
        else
            err << "vellmark-area: '" << arguments[0] << "' is no command; the commands are " << commands << ".\n";
        err << "Run 'vellmark-area --help' for the commands and their options.\n";
        return ExitTrouble;
    }

    // The parser takes the words last first.
    std::vector<std::string> words(arguments.rbegin(), arguments.rend());
    try {
        app.parse(words);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e, out, err);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e, out, err);
    } catch (const CLI::ParseError& e) {
        if (app.get_subcommands().empty() && optionFirst)
            err << "vellmark-area: unknown option '" << arguments[0] << "'; a command is needed: " << commands
                << ".\n";
        else if (app.get_subcommands().empty())
            err << "vellmark-area: a command is needed: " << commands << ".\n";
        else
            err << "vellmark-area: " << e.what() << "\n";
        err << "Run 'vellmark-area --help' for the commands and their options.\n";
        return ExitTrouble;
    } catch (const std::exception& e) {
        // Out of memory, or a file system call that failed in a way no command expects.
        err << "vellmark-area: " << e.what() << "\n";
        return ExitTrouble;
    }
    return context.status;
}
