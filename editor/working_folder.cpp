// The editor's working folder: the editor reads and writes its files relative to the current
// folder, so a folder named on the command line becomes the current folder before anything is
// read. Without an argument nothing changes.
#include "editor/messages.h"
#include "editor/texts.h"
#include "shell/engine_hooks.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void RefuseFolder(LPCWSTR name) {
    const std::string folder = NameIn1250(name);
    std::vector<char> text(std::string(MissingFolderText).size() + folder.size() + 1);
    std::snprintf(text.data(), text.size(), MissingFolderText, folder.c_str());
    ShowMessage(text.data());
}

}  // namespace

bool OnAppCommandLine(LPCWSTR commandLine) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine, &count);
    // A command line that cannot even be split (no memory) names no folder to enter.
    if (arguments == nullptr) return true;
    bool entered = true;
    if (count > 2) {
        ShowMessage(TooManyFoldersText);
        entered = false;
    } else if (count == 2 && !SetCurrentDirectoryW(arguments[1])) {
        RefuseFolder(arguments[1]);
        entered = false;
    }
    LocalFree(arguments);
    return entered;
}
