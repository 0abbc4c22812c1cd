// Hit testing the map view's cells.
#include "editor/view_cells.h"

#include "maps/area_grid.h"
#include "editor/editor_state.h"
#include "editor/layout.h"

namespace {

// Division rounding towards minus infinity, so that a point left of or above the view gives a
// cell before the first one in view.
int32_t FloorDiv(int32_t value, int32_t divisor) {
    const int32_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

bool CellAtPoint(int x, int y, int32_t& row, int32_t& column) {
    const EditorState& s = editorState;
    if (s.cellSize <= 0 || !OverView(x, y)) return false;
    const int32_t c = x / s.cellSize + s.scrollX;
    const int32_t r = y / s.cellSize + s.scrollY;
    if (!InGrid(r, c) || (s.mapLoaded && (c >= s.mapWidth || r >= s.mapHeight))) return false;
    column = c;
    row = r;
    return true;
}

void CellTowardsPoint(int x, int y, int32_t& row, int32_t& column) {
    const EditorState& s = editorState;
    const int32_t size = s.cellSize > 0 ? s.cellSize : StartCellSize;
    column = FloorDiv(x, size) + s.scrollX;
    row = FloorDiv(y, size) + s.scrollY;
}
