// The editor's answer to a command line that asks only about the program: --help (and /?, as
// Windows programs take it) and --version print to the console it was started from, and the
// program ends without a window.
#include "editor/program_info.h"

#include "platform/user_places.h"
#include "shell/console_text.h"
#include "shell/engine_hooks.h"

#include <string>

namespace {

constexpr const char* UsageText =
    "Usage: vellmark-area-editor [FOLDER | Mnn.map]\n"
    "       vellmark-area-editor --merge BASE LOCAL REMOTE MERGED\n"
    "Edits the passability areas of the battle maps of Vellmark in a window.\n"
    "\n"
    "  FOLDER          the map folder to work in. Without it the editor works in the folder it\n"
    "                  was started in or, when that folder holds no area file M00.map to\n"
    "                  M23.map, in the folder from which a map was last loaded.\n"
    "  Mnn.map         an area file: its folder becomes the working folder and its map is\n"
    "                  loaded.\n"
    "  --merge BASE LOCAL REMOTE MERGED\n"
    "                  git's merge tool: MERGED's map opens with LOCAL's and REMOTE's changes\n"
    "                  since BASE merged cell by cell, each conflict marked (N, Shift+N go to\n"
    "                  the next and previous, O takes LOCAL's value, T REMOTE's, E and L held\n"
    "                  show REMOTE's and LOCAL's cells); Ctrl+S writes MERGED.\n"
    "  --help, -h, /?  show this help and end.\n"
    "  --version       show the version and end.\n"
    "\n"
    "Exit codes: 0 the window was closed; 1 the folder cannot be opened, more than one argument\n"
    "or an unknown option was given, or the window cannot be opened. With --merge: 0 MERGED was\n"
    "saved with no conflict left, 1 otherwise, 2 an input cannot be read.\n";

}  // namespace

// The usage text is the same everywhere; only the closing sentence depends on whether the system
// has manual pages.
std::string HelpText() {
    std::string text = UsageText;
    if (SystemHasManualPages())
        text += std::string("The manual page (man vellmark-area-editor) and ") + InstalledReadmeName() + " tell the rest.\n";
    else
        text += std::string(InstalledReadmeName()) + " in the program's folder tells the rest.\n";
    return text;
}

// Compares the whole argument, letter case included, so "--Help" or "--version=1" asks for nothing
// here.
ProgramInfoRequest ProgramInfoAskedFor(const std::u16string& argument) {
    if (argument == u"--help" || argument == u"-h" || argument == u"/?") return ProgramInfoRequest::Help;
    if (argument == u"--version") return ProgramInfoRequest::Version;
    return ProgramInfoRequest::None;
}

// A lone "-" is not an option. "--merge" does count as one here, so a caller that accepts it has
// to look for it before asking this.
bool LooksLikeAnOption(const std::u16string& argument) {
    return argument.size() > 1 && argument[0] == u'-' && ProgramInfoAskedFor(argument) == ProgramInfoRequest::None;
}

// True when the command line was answered and the program has nothing more to do; false lets the
// start go on, also when the line cannot be split.
bool OnAppAnswerCommandLine(LPCWSTR commandLine) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine, &count);
    if (arguments == nullptr) return false;
    std::u16string first;
    // Argument 0 is the program's name, and only the one after it is looked at: "--help" behind a
    // folder is not answered. With no argument `first` stays empty and matches no request.
    for (const WCHAR* at = count >= 2 ? arguments[1] : nullptr; at != nullptr && *at != 0; ++at)
        first.push_back(static_cast<char16_t>(*at));
    // The strings lie in the same allocation as the array, so one call frees them all, and `first`
    // has to be copied out before it.
    LocalFree(arguments);
    switch (ProgramInfoAskedFor(first)) {
    case ProgramInfoRequest::Help:
        WriteStandardOutput(HelpText().c_str());
        return true;
    case ProgramInfoRequest::Version:
        // VELL_VERSION is joined to its neighbours at compile time, so it must be defined as a
        // string literal.
        WriteStandardOutput("vellmark-area-editor " VELL_VERSION "\n");
        return true;
    case ProgramInfoRequest::None:
        break;
    }
    return false;
}
