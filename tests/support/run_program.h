// Runs another program of the build as a user's shell would, with arguments in any letters
// (UTF-8 here, a wide command line on Windows), and collects what it prints and its exit code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace support {

struct ProgramRun {
    bool started = false;
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// A program of the build tree by its path from the build folder's top ("vellmark-area"); the
// system's extension for programs is added.
std::filesystem::path BuiltProgram(const std::string& fromBuildTop);

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

}  // namespace support
