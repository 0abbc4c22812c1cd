// Zooming the view: the next cell size, and the first cell in view that keeps the cell under a
// point where it is.
#include "editor/zoom.h"

#include "editor/editor_state.h"
#include "editor/layout.h"
#include "editor/scroll_model.h"

#include <iterator>

namespace {

bool ZoomTo(int32_t size, int x, int y) {
    EditorState& s = editorState;
    if (size == s.cellSize || s.cellSize <= 0) return false;
    // The cell under the point before, and the first cell that puts it under the point after.
    const int32_t column = s.scrollX + x / s.cellSize;
    const int32_t row = s.scrollY + y / s.cellSize;
    s.cellSize = size;
    ScrollTo(column - x / size, row - y / size);
    return true;
}

}  // namespace

bool ZoomAbout(int direction, int x, int y) {
    const int count = static_cast<int>(std::size(CellSizes));
    int index = 0;
    while (index < count - 1 && CellSizes[index] < editorState.cellSize) ++index;
    const int next = index + (direction > 0 ? 1 : -1);
    if (next < 0 || next >= count) return false;
    return ZoomTo(CellSizes[next], x, y);
}

bool ZoomAboutCentre(int direction) { return ZoomAbout(direction, ViewPixels / 2, ViewPixels / 2); }

bool ResetZoom() { return ZoomTo(StartCellSize, ViewPixels / 2, ViewPixels / 2); }
