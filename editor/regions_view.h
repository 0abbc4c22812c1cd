// The regions view (R for ground units, Shift+R for air units): every pocket tinted in a colour
// of its own, the region under the mouse outlined and its size in the bottom bar. It follows
// every change of cells at once: the regions are found again whenever the grid differs from the
// one they were found for.
#pragma once

#include "maps/regions.h"
#include "platform/win32.h"

#include <string>

// R and Shift+R: shows the regions of the units, or hides them when they are shown.
void ToggleRegionsView(UnitClass units);
bool RegionsViewShown();
// The regions of the loaded map as the grid is now, found again when it changed; nullptr while
// the view is hidden or no map is loaded.
const RegionMap* ShownRegions();
// Before a presentation: finds the regions again if the cells changed, and makes the next
// presentation whole when what the view shows changed (a pocket, its colour, the outlined
// region).
void PrepareRegionsView();
// Draws the tints and the outline into the part `area` of the view.
void DrawRegionsView(HDC dc, const RECT& area);
// The bottom bar's text for the regions view (Windows-1250), empty while it is hidden.
std::string RegionsViewText();
