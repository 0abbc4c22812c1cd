// The cell overlay and the grid lines. Neighbouring cells of one class in a row are filled
// together, which gives the same pixels as one fill per cell; each grey's brush and the red pen
// are made once for the whole overlay, when first needed, and released at its end.
#include "editor/overlay.h"

#include <algorithm>

OverlayColour DrawCellOverlay(HDC dc, const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const GridView& view) {
    const int32_t size = view.cellSize;
    OverlayColour last;
    if (size <= 0) return last;
    const int32_t columnLimit = std::min(GridColumns, mapWidth);
    const int32_t rowLimit = std::min(GridRows, mapHeight);
    const int32_t firstColumn = std::max(0, -view.firstColumn);
    const int32_t endColumn = std::min(view.columns, columnLimit - view.firstColumn);
    HBRUSH brushes[4] = {};
    HPEN redPen = nullptr;
    HGDIOBJ previousPen = nullptr;

    for (int32_t i = 0; i < view.rows; ++i) {
        const int32_t row = view.firstRow + i;
        if (row < 0 || row >= rowLimit) continue;
        const auto cellAt = [&](int32_t j) { return Cell(grid, row, view.firstColumn + j); };
        const int32_t top = i * size;
        const int32_t bottom = top + size;
        for (int32_t j = firstColumn; j < endColumn;) {
            const int32_t passClass = cellAt(j) & PassClassMask;
            const int32_t runStart = j;
            while (j < endColumn && (cellAt(j) & PassClassMask) == passClass) ++j;
            if (passClass == 0) continue;
            const int32_t grey = PassClassGrey[passClass];
            last = {grey, grey, grey};
            if (!brushes[passClass]) brushes[passClass] = CreateSolidBrush(RGB(grey, grey, grey));
            const RECT run{runStart * size, top, j * size, bottom};
            FillRect(dc, &run, brushes[passClass]);
        }
        for (int32_t j = firstColumn; j < endColumn; ++j) {
            if (cellAt(j) < NoBuildFlag) continue;
            if (!redPen) {
                redPen = CreatePen(PS_SOLID, 1, OverlayCrossColour);
                previousPen = SelectObject(dc, redPen);
            }
            const int32_t left = j * size;
            const int32_t right = left + size;
            MoveToEx(dc, left + 2, top + 2, nullptr);
            LineTo(dc, right - 1, bottom - 1);
            MoveToEx(dc, right - 2, top + 2, nullptr);
            LineTo(dc, left + 1, bottom - 1);
        }
    }
    if (redPen) {
        SelectObject(dc, previousPen);
        DeleteObject(redPen);
    }
    for (HBRUSH brush : brushes)
        if (brush) DeleteObject(brush);
    return last;
}

void DrawGridLines(HDC dc, const GridView& view) {
    const int32_t size = view.cellSize;
    if (size <= 0) return;
    HPEN pen = CreatePen(PS_SOLID, 1, GridLineColour);
    HGDIOBJ previous = SelectObject(dc, pen);
    const int32_t width = view.columns * size;
    const int32_t height = view.rows * size;
    for (int32_t k = 0; k <= view.rows; ++k) {
        MoveToEx(dc, 0, k * size, nullptr);
        LineTo(dc, width + 1, k * size);
    }
    for (int32_t k = 0; k <= view.columns; ++k) {
        MoveToEx(dc, k * size, 0, nullptr);
        LineTo(dc, k * size, height);
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
}
