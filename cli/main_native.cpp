// The tool's entry where the command line comes as bytes: names pass through as they are
// (UTF-8 on this system).
#include "cli/cli.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return RunCli(arguments, std::cout, std::cerr);
}
