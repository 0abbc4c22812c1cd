// The changes view: the cells that differ from the loaded map's file as last loaded or saved
// (D), or from its version in git's last commit (Shift+D), framed in a colour of their own at
// every zoom, with their count in the bar under the view. It follows every stroke, undo and
// reload, since it compares the grid as it is whenever the screen is composed. In the merge tool
// D shows the cells where LOCAL and REMOTE differ.
#pragma once

#include "editor/overlay.h"
#include "platform/win32.h"

// Where the count is written: the bar under the view, below its row of controls.
constexpr RECT ChangesTextArea{10, 690, 490, 705};

bool ChangesViewShown();
// Hidden, as at the start.
void ResetChangesView();
// D: shows the changes since the file was last loaded or saved, or hides the view. True: the
// screen changed.
bool ToggleChangesView();
// Shift+D: shows the changes since git's last commit of the map (asking git), or hides the view.
// Where git cannot give that version, says why in a message and shows nothing. True: the screen
// changed.
bool ToggleChangesSinceCommit();

// How many cells differ now.
int32_t ChangedCellCount();
// Frames the changed cells of the view.
void DrawChangedCells(HDC dc, const GridView& view);
// Writes their count, in a whole composition or one whose `area` meets its place.
void DrawChangesCount(HDC dc, const RECT& area, bool whole);
