// git-setup: makes a git repository use the tool for the area files: ".gitattributes" names the
// drivers for "M00.map" to "M23.map" (either case), and git's configuration (the repository's or
// the user's) says what they run: the text form for diffs, the cell-by-cell merge, and the editor
// as a merge tool. What is already so is left as it is; every change is said.
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/tool_files.h"
#include "shell/child_process.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Works in two stages that must agree: WriteAttributes ties file patterns to a driver name, and
// RunGitSetup then defines that name in git's configuration. Git itself is asked for the
// repository's top folder first, since both stages need it. Each stage compares what is there with
// what is wanted and writes just the difference, so a run that stopped halfway can be repeated.
// Programs are stored in the configuration as shell text, which is why their paths go through
// ShellWord.
struct GitSetupOptions {
    std::string folder;
    bool global = false;
};

// This name stands in the attribute lines and in the diff.* and merge.* keys. If the two differed,
// git would find no driver behind the attribute and use its built-in handling.
constexpr const char* DriverName = "vellmark-area";
// Both the merge tool's name in git and the file name, without extension, that EditorBeside looks
// for.
constexpr const char* ToolName = "vellmark-area-editor";

// Takes off line ends alone, so a folder name that ends in a space survives. It serves git's
// output as well as lines of a file saved with "\r\n".
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// A program's path as git's shell reads it: forward slashes, in single quotes.
std::string ShellWord(const std::filesystem::path& program) {
    std::string path = ShowPath(program.generic_u8string());
    std::string quoted = "'";
    for (const char c : path) {
        // Nothing can be escaped inside single quotes, so a quote in the path closes the string,
        // adds an escaped quote and opens it again: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// The editor beside this program, named as this program is (with its extension).
std::filesystem::path EditorBeside(const std::filesystem::path& self) {
    // The extension comes from the running program: one ending in .exe gives
    // vellmark-area-editor.exe, one without an extension gives the bare name.
    return self.parent_path() / (std::string(ToolName) + ShowPath(self.extension()));
}

// Adds the lines that are missing; says what it did.
bool WriteAttributes(const std::filesystem::path& top, std::ostream& out, std::string& problem) {
    const std::filesystem::path file = top / ".gitattributes";
    std::vector<uint8_t> bytes;
    std::error_code error;
    // A missing file is no error and leaves the text empty. An existing one that cannot be read
    // within the limit of 1 MiB stops the step, because going on would replace its contents with
    // the new lines alone.
    if (std::filesystem::exists(file, error) && !ReadSmallFile(file, size_t{1} << 20, bytes, problem)) return false;
    std::string text(bytes.begin(), bytes.end());
    std::vector<std::string> present;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) present.push_back(Trimmed(line));
    // "-text" keeps git from converting line ends, which would damage a binary file.
    const std::string drivers = std::string(" -text diff=") + DriverName + " merge=" + DriverName;
    std::vector<std::string> added;
    for (const char* pattern : {"M[0-9][0-9].map", "m[0-9][0-9].map"}) {
        const std::string line = pattern + drivers;
        bool found = false;
        // The whole line must match. A line with the same pattern but other attributes counts as
        // missing, and the new line goes to the end of the file, where git lets it override the
        // earlier one.
        for (const std::string& have : present) found = found || have == line;
        if (!found) added.push_back(line);
    }
    if (added.empty()) {
        out << ShowPath(file) << ": unchanged, it names the drivers already\n";
        return true;
    }
    // Without this, a last line lacking its line end would run together with the first added
    // pattern.
    if (!text.empty() && text.back() != '\n') text += '\n';
    for (const std::string& line : added) text += line + "\n";
    if (!WriteWholeFile(file, std::vector<uint8_t>(text.begin(), text.end()), problem)) return false;
    // Said after the write has succeeded, so no line is reported that is not in the file.
    for (const std::string& line : added) out << ShowPath(file) << ": added \"" << line << "\"\n";
    return true;
}

int RunGitSetup(const GitSetupOptions& options, CommandContext& context) {
    const std::filesystem::path folder =
        options.folder.empty() ? std::filesystem::path(".") : PathFromArgument(options.folder);
    // The attributes belong in the top folder because a pattern without a slash matches in that
    // folder and all those below it.
    const ChildRun top = RunChildProgram("git", {"-C", ShowPath(folder), "rev-parse", "--show-toplevel"});
    if (!top.started) {
        context.err << "vellmark-area git-setup: git was not found; install git (or Git for Windows) and run this "
                       "again\n";
        return ExitTrouble;
    }
    if (top.exitCode != 0) {
        context.err << "vellmark-area git-setup: " << ShowPath(folder) << ": is not in a git repository ("
                    << Trimmed(top.errors) << ")\n";
        return ExitTrouble;
    }
    const std::filesystem::path repository = PathFromArgument(Trimmed(top.output));
    std::string problem;
    if (!WriteAttributes(repository, context.out, problem)) {
        context.err << "vellmark-area git-setup: " << problem << "\n";
        return ExitTrouble;
    }

    const std::filesystem::path self = OwnProgramPath();
    const std::string tool = ShellWord(self);
    const std::string driver = std::string(DriverName);
    // Git completes these commands itself: it appends the file's name to textconv, fills in the %
    // words of the merge driver, and sets the $ variables for the merge tool. The merge driver
    // must leave its result in %A, which is where merge writes when no output is given. With
    // trustExitCode, git takes the editor's exit code as the answer to whether the conflict was
    // resolved.
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"diff." + driver + ".textconv", tool + " dump"},
        {"merge." + driver + ".name", "Vellmark area maps, merged cell by cell"},
        {"merge." + driver + ".driver", tool + " merge %O %A %B --name %P"},
        {std::string("mergetool.") + ToolName + ".cmd",
         ShellWord(EditorBeside(self)) + " --merge \"$BASE\" \"$LOCAL\" \"$REMOTE\" \"$MERGED\""},
        {std::string("mergetool.") + ToolName + ".trustExitCode", "true"},
    };
    // The choice affects the configuration alone; .gitattributes is written into the repository
    // either way.
    const std::string scope = options.global ? "--global" : "--local";
    const std::string where = options.global ? "the user's git configuration" : "the repository's git configuration";
    for (const auto& [key, value] : settings) {
        const ChildRun now = RunChildProgram("git", {"-C", ShowPath(repository), "config", scope, "--get", key});
        // A key that is not set makes git exit with an error, which here just means it has to be
        // written. A value that differs in any way, such as an old path after the program was
        // moved, is written anew.
        if (now.started && now.exitCode == 0 && Trimmed(now.output) == value) {
            context.out << where << ": " << key << " unchanged\n";
            continue;
        }
        const ChildRun set = RunChildProgram("git", {"-C", ShowPath(repository), "config", scope, key, value});
        if (!set.started || set.exitCode != 0) {
            context.err << "vellmark-area git-setup: git could not set " << key << " (" << Trimmed(set.errors) << ")\n";
            // Settings written before the failure stay; the next run finds them unchanged and goes
            // on from there.
            return ExitTrouble;
        }
        context.out << where << ": set " << key << " = " << value << "\n";
    }
    context.out << "Area maps now merge cell by cell in git merge; resolve what conflicts with: git mergetool "
                   "--tool="
                << ToolName << "\n";
    return ExitOk;
}

}  // namespace

void AddGitSetupCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<GitSetupOptions>();
    CLI::App* command = app.add_subcommand(
        "git-setup", "Make a git repository use this tool for the area files: .gitattributes names the drivers for "
                     "M00.map to M23.map (either case), and git's configuration gets the diff as text (dump), the "
                     "merge cell by cell (merge %O %A %B --name %P) and the editor as merge tool \"" +
                         std::string(ToolName) +
                         "\". Running it again changes nothing; it says what it wrote. Exit 0 done, 2 git missing, "
                         "no repository or a file that cannot be written.");
    command->add_option("folder", options->folder, "a folder in the repository (default: the current one)");
    command->add_flag("--global", options->global,
                      "write the drivers into the user's git configuration instead of "
                      "the repository's");
    // The parser fills the shared options before this runs, and a folder not given stays empty,
    // which RunGitSetup reads as the current one.
    command->callback([options, &context] { context.status = RunGitSetup(*options, context); });
}
