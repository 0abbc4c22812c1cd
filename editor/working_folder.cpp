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

constexpr UINT CodePage1250 = 1250;

// The folder's name in Windows-1250 for a message; a letter the code page lacks becomes '?'.
std::string NameIn1250(LPCWSTR name) {
    const int size = WideCharToMultiByte(CodePage1250, WC_NO_BEST_FIT_CHARS, name, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    if (WideCharToMultiByte(CodePage1250, WC_NO_BEST_FIT_CHARS, name, -1, bytes.data(), size, nullptr, nullptr) != size)
        return {};
    bytes.resize(static_cast<size_t>(size - 1));
    return bytes;
}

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
