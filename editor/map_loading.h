// Loading the area file of the loaded map ("M05.map") into the editor and saving it back: the
// editor's side of the area file, with its controls and messages.
#pragma once

#include "maps/area_grid.h"
#include "maps/area_map_file.h"
#include "maps/edit_history.h"

#include <cstdint>

// Reads the loaded map's file into the grid; any attempt starts an empty undo history.
void LoadAreaMap();
// What "Potvrdit" does once unsaved changes are settled: the package controls go, the chosen
// map becomes the loaded one and its file is read.
void LoadChosenMap();
// Writes the grid into the loaded map's file; false when that failed (the user was told) or the
// user chose not to write over another program's version of the file.
bool SaveAreaMap();
// Takes the loaded map's file as another program left it (cells, size, start view), as one
// step that undo takes back; the view stays where it still fits.
// The cells then stand on `version`, which the file's watch notes.
void ReadLoadedMapAgain(const AreaMapRecord& record, const FileVersion& version);
// Whether the folder the loaded map's file was opened in is no longer there (renamed away).
bool MapFolderGone();

// With unsaved changes, asks whether to save them (Yes saves, No gives them up, Cancel keeps
// them); true when the caller may go on: nothing was unsaved, the save succeeded, or No.
bool SettleUnsavedChanges();
