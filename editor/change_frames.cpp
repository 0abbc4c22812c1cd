// Frames around cells, drawn as four filled bars inside each cell.
#include "editor/change_frames.h"

// The division rounds down: size 14 gives 2, size 5 gives 1, and smaller cells still get one
// pixel.
int32_t CellFrameWidth(int32_t cellSize) { return cellSize >= 5 ? cellSize / 5 : 1; }

void DrawCellFrames(HDC dc, const std::vector<CellPosition>& cells, const GridView& view, COLORREF colour) {
    if (cells.empty() || view.cellSize <= 0) return;
    HBRUSH brush = CreateSolidBrush(colour);
    if (brush == nullptr) return;
    const int32_t size = view.cellSize;
    const int32_t width = CellFrameWidth(size);
    for (const CellPosition& cell : cells) {
        // Grid positions become positions within the view here; cells scrolled out are skipped.
        const int32_t row = cell.row - view.firstRow;
        const int32_t column = cell.column - view.firstColumn;
        if (row < 0 || column < 0 || row >= view.rows || column >= view.columns) continue;
        const int32_t left = view.left + column * size;
        const int32_t top = view.top + row * size;
        // The side bars fill only the height left between the top and bottom bars, so corners are
        // not filled twice.
        const RECT bars[4] = {
            {left, top, left + size, top + width},
            {left, top + size - width, left + size, top + size},
            {left, top + width, left + width, top + size - width},
            {left + size - width, top + width, left + size, top + size - width},
        };
        // Tiny cells leave no room for side bars: at size 2 and width 1 they run from top + 1 to
        // top + 1 and are skipped.
        for (const RECT& bar : bars)
            if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, brush);
    }
    DeleteObject(brush);
}
