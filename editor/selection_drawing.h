// What the screen shows of the selection and the stamp: the stamp's cells as they would land,
// its outline, and the selection's dashed outline.
#pragma once

#include "maps/area_grid.h"
#include "platform/win32.h"

// The grid the overlay shows: with a stamp over a cell of the map, the grid as it would be with
// the stamp placed there; else the grid itself.
const AreaGrid& GridToShow();
// Whether the stamp follows the mouse over the map now (the brush outline then gives way).
bool StampShown();
// The selection's outline, black and white dashes that show on any picture and grey, and the
// stamp's outline; both within the view.
void DrawSelectionOutlines(HDC dc);
