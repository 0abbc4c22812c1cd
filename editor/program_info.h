// What a command line asks about the program itself, rather than a folder to work in.
#pragma once

#include <string>

enum class ProgramInfoRequest { None, Help, Version };

// The request an argument makes: "--help", "-h" and "/?" ask for help, "--version" for the
// version; anything else names a folder or a file.
ProgramInfoRequest ProgramInfoAskedFor(const std::u16string& argument);
