// Text for the console a program was started from, also from a Windows GUI program, which has
// no console of its own.
#pragma once

// Writes `text` as it is to the standard output (or error); false when there is none to write to.
bool WriteStandardOutput(const char* text);
bool WriteStandardError(const char* text);
