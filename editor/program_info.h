// What a command line asks about the program itself, rather than a folder to work in.
#pragma once

#include <string>

enum class ProgramInfoRequest { None, Help, Version };

// The request an argument makes: "--help", "-h" and "/?" ask for help, "--version" for the
// version; anything else names a folder or a file.
ProgramInfoRequest ProgramInfoAskedFor(const std::u16string& argument);
// An argument that starts as an option does ("-x", "--name") and is none of the above.
bool LooksLikeAnOption(const std::u16string& argument);

// What --help prints: the usage, then where this build's documents are.
std::string HelpText();
