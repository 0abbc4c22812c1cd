// The command-line companion "vellmark-area": one call runs one command line, writing what it
// prints to the given streams and returning the process's exit code. The program's entry and
// the tests both come in here.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Exit codes shared by every command.
constexpr int ExitOk = 0;
constexpr int ExitFindings = 1;  // errors found, files differ, input refused
constexpr int ExitTrouble = 2;   // a usage error, or a file that cannot be read or written

// Runs one command line; `arguments` are the words after the program's name, in UTF-8.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The version printed by --version.
const char* CliVersion();
