// Running another program (git) and reading what it prints, through the platform's process
// calls: CreateProcessW with a wide command line and pipes, in both builds.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ChildRun {
    bool started = false;  // false: the program was not found or could not start
    int exitCode = -1;
    std::string output;  // standard output (bytes as printed)
    std::string errors;  // standard error
};

// Starts `program` (a path, or a name looked up on PATH) with the arguments (UTF-8) in `folder`
// (empty: the current one), with nothing on its standard input, and waits for it to end.
ChildRun RunChildProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder = {});

// One argument of a Windows command line, quoted as the C runtime splits it back: in double
// quotes, with quotes and the backslashes before them escaped.
std::u16string QuotedArgument(const std::u16string& argument);

// The running program's own full path.
std::filesystem::path OwnProgramPath();
