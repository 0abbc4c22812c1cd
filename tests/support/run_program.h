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

// An existing folder as a user types it from the root, starting with "/" (UTF-8): its absolute
// path here; on Windows its path from the root of its drive, and under Wine, where "/" starts a
// path of the host system, the host's path of the folder.
std::string PathFromRoot(const std::filesystem::path& folder);

}  // namespace support
