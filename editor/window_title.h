// The window's title says which map is loaded and whether it is saved, as editors do:
// "Vellmark - Area Editor" with no map, "M05.map - Vellmark - Area Editor" with one, and
// "*M05.map - ..." while the map differs from its file.
#pragma once

#include <string>

// The title for the editor's state now.
std::string WindowTitle();
// Sets the window's title to it where it differs.
void ShowWindowTitle();
