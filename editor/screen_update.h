// What the next presentation of the screen must compose anew. A presentation shows the whole
// screen unless the event being handled said it is a painting event; then it shows only the
// rectangles that changed since the screen was last composed: the cells whose values changed,
// the brush outline's old and new place, the position text, and whatever drawing that follows
// the mouse marked. Anything else that changed (the view, the map, the picture, the brush, the
// controls, the widget under the mouse) makes it whole again.
#pragma once

#include "maps/area_grid.h"
#include "platform/win32.h"

#include <vector>

// A part of the screen (client pixels) that changed and that the screen cannot see by itself:
// drawing that follows the mouse marks its old and its new place.
void InvalidateScreenArea(const RECT& area);
// The next presentation shows the whole screen.
void InvalidateWholeScreen();
// The event being handled paints, moves the outline or the hover: the next presentation may
// show only what changed.
void AllowPartialPresent();

// The cells the outline surrounds: the brush's square under the mouse, or the rectangle being
// drawn; empty when no outline is shown.
CellRange OutlinedCells();

struct ScreenUpdate {
    bool whole = true;
    std::vector<RECT> areas;  // client pixels; they may overlap
};

// What the presentation about to happen must compose, and forgets the marks.
ScreenUpdate TakeScreenUpdate();
// The screen was composed from the editor state as it is now.
void RecordComposedScreen();
