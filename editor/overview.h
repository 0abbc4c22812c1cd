// The overview in the map view: all 24 maps of the working folder as small pictures with their
// cells, numbers and state marks; pointing at one says what it is, a click or Enter loads it as
// "Potvrdit" would. The pictures are kept between showings, and only maps whose area file or
// picture changed are read again when the overview is shown anew.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <string>

bool OverviewShown();
// Shows the overview, reading first what changed in the folder since it was last shown: the
// files whose status (size, time of writing) differs, the recovery copies, the loaded map's file.
void ShowOverview();
// Back to the map view as it was.
void HideOverview();

// Draws the sheet into the view, with the frame of the map pointed at.
void DrawOverview(HDC dc);
// What the bottom bar says of the map pointed at: its number, size and state (Windows-1250);
// empty when none is pointed at.
std::string OverviewPointedText();
// The map pointed at, or -1.
int32_t OverviewPointedMap();

// The mouse at a client point: the map under it becomes the one pointed at. True when that
// changed.
bool PointOverviewAt(int x, int y);
// A left press at a client point over a map loads it as "Potvrdit" would (the unsaved-changes
// question first); the overview then gives way to the map. True when the press was the
// overview's (anywhere in the view or on the scroll tracks under it).
bool PressOverviewAt(int x, int y);
// The overview's keys: the arrows move the map pointed at, Enter loads it, Tab and Escape go
// back to the map. True when the key was one of them.
bool OverviewKey(int virtualKey);

// The state marks of map `map` as the overview last read them (OverviewMark bits).
uint32_t OverviewMarksOf(int32_t map);
// Whether the drawing surface of the sheet is held (from its first showing to the end).
bool OverviewHoldsSheet();
// Forgets everything read and frees the sheet (at the end, or a new start).
void ReleaseOverview();
