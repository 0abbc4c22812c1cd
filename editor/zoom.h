// The view's zoom: cells of 5, 10 or 20 screen pixels (10 at start). A zoom changes the cell
// size and the first cell in view, nothing else; it keeps a cell where it was on the screen.
#pragma once

#include <cstdint>

// The cell sizes a zoom steps through, smallest first.
constexpr int32_t CellSizes[] = {5, 10, 20};

// One step larger (direction > 0) or smaller, keeping the cell under client point (x, y) of the
// view under it as far as the map allows. False when the size is already at its end.
bool ZoomAbout(int direction, int x, int y);
// The same about the view's centre.
bool ZoomAboutCentre(int direction);
// Back to 10 pixels a cell, about the view's centre; false when it is there already.
bool ResetZoom();
