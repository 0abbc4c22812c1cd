// Where the maps are: whether a folder holds an area file, and the folder from which a map was
// last loaded, kept for the user (the registry's HKEY_CURRENT_USER\Software\Vellmark\Area Editor
// on Windows, the stand-in's copy of it under $XDG_CONFIG_HOME elsewhere) so that an editor
// started from a menu, in a folder without maps, starts where the user last worked.
#pragma once

#include <cstdint>
#include <filesystem>

// The map number of an area file's name "Mnn.map" (nn 00 to 23, letters in either case, as
// Windows finds them), or -1.
int32_t AreaFileNumberOfName(const std::filesystem::path& name);

// Whether `folder` holds an area file M00.map to M23.map.
bool FolderHoldsAreaFile(const std::filesystem::path& folder);

// Keeps the working folder as the one from which a map was last loaded; false when it could not.
bool RememberMapFolder();

// The folder kept by RememberMapFolder, or an empty path when none is kept.
std::filesystem::path RememberedMapFolder();

// Whether the working folder held an area file when last looked (NoteWorkingFolder).
bool WorkingFolderHoldsAreaFile();
// Looks at the working folder again: after the editor entered it, and on "Potvrdit".
void NoteWorkingFolder();
