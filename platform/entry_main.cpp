// The process entry of the native build: keeps the arguments for GetCommandLineW, hands the
// command line to the program's WinMain, as Windows does for a GUI program, and returns its exit
// code.
#include "standin_internal.h"

#include <string>

int main(int argc, char** argv) {
    standin::setCommandLine(argc, argv);
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        bool quote = argument.empty() || argument.find_first_of(" \t") != std::string::npos;
        if (!commandLine.empty()) {
            commandLine += ' ';
        }
        commandLine += quote ? "\"" + argument + "\"" : argument;
    }
    return WinMain(GetModuleHandleA(nullptr), nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
