// Loading the area file of the loaded map ("M05.map") into the editor and saving it back: the
// editor's side of the area file, with its controls and messages.
#pragma once

// Reads the loaded map's file into the grid; any attempt starts an empty undo history.
void LoadAreaMap();
// What "Potvrdit" does once unsaved changes are settled: the package controls go, the chosen
// map becomes the loaded one and its file is read.
void LoadChosenMap();
// Writes the grid into the loaded map's file; false when that failed (the user was told).
bool SaveAreaMap();

// Whether the loaded map's cells differ from what was last loaded or saved.
bool HasUnsavedChanges();
// With unsaved changes, asks whether to save them (Yes saves, No gives them up, Cancel keeps
// them); true when the caller may go on: nothing was unsaved, the save succeeded, or No.
bool SettleUnsavedChanges();
