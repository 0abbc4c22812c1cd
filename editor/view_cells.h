// Which cell of the grid lies under a client point of the map view, at the view's cell size and
// scroll.
#pragma once

#include <cstdint>

// The cell under (x, y) while the point lies strictly inside the view, over a cell of the grid
// and, with a map loaded, of the map (a zoomed-out view shows more cells than the map has).
bool CellAtPoint(int x, int y, int32_t& row, int32_t& column);
// The cell whose column and row the point lies in, wherever the point is, clamped to nothing.
void CellTowardsPoint(int x, int y, int32_t& row, int32_t& column);
