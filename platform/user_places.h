// Where a user's own files of a program live, outside every map folder (which is under version
// control), and how the system shows a program's documents: each build provides these. Windows: %LOCALAPPDATA%. Elsewhere:
// $XDG_STATE_HOME, or ~/.local/state where it is not set.
#pragma once

#include <filesystem>

// The folder for a user's state that should survive a crash (recovery copies); empty where the
// system names none.
std::filesystem::path UserStateFolder();

// How the system shows a program's documents: whether it has manual pages ("man NAME"), and the
// name the README is installed under (Windows: "README.txt", beside the program).
bool SystemHasManualPages();
const char* InstalledReadmeName();
