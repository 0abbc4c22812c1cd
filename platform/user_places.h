// Where a user's own files of a program live, outside every map folder (which is under version
// control): each build provides this one function. Windows: %LOCALAPPDATA%. Elsewhere:
// $XDG_STATE_HOME, or ~/.local/state where it is not set.
#pragma once

#include <filesystem>

// The folder for a user's state that should survive a crash (recovery copies); empty where the
// system names none.
std::filesystem::path UserStateFolder();
