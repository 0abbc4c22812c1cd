// The cell overlay and the grid lines. Neighbouring cells of one class in a row are filled
// together, which gives the same pixels as one fill per cell; each grey's brush and the red pen
// are made once for the whole overlay, when first needed, and released at its end. The crosses
// lie inside their cells, where no fill of another cell reaches, so they are drawn after all the
// fills in one call, as are the grid lines: the same pixels as line after line, without the cost
// of a call for each of several thousand short lines.
#include "editor/overlay.h"

#include <algorithm>
#include <vector>

namespace {

// Two-point polylines: each is one line from its first point up to, not onto, its second.
class Lines {
public:
    void add(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        points_.push_back(POINT{x0, y0});
        points_.push_back(POINT{x1, y1});
    }
    bool empty() const { return points_.empty(); }
    // Forgets the lines and keeps the memory for the next ones.
    void clear() { points_.clear(); }
    // Draws them with the pen selected into the device context.
    void draw(HDC dc) {
        if (points_.empty()) return;
        counts_.assign(points_.size() / 2, 2);
        PolyPolyline(dc, points_.data(), counts_.data(), static_cast<DWORD>(counts_.size()));
    }

private:
    std::vector<POINT> points_;
    std::vector<DWORD> counts_;
};

}  // namespace

OverlayColour DrawCellOverlay(HDC dc, const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const GridView& view) {
    const int32_t size = view.cellSize;
    OverlayColour last;
    if (size <= 0) return last;
    const int32_t columnLimit = std::min(GridColumns, mapWidth);
    const int32_t rowLimit = std::min(GridRows, mapHeight);
    const int32_t firstColumn = std::max(0, -view.firstColumn);
    const int32_t endColumn = std::min(view.columns, columnLimit - view.firstColumn);
    HBRUSH brushes[4] = {};
    // Kept from one overlay to the next: a view has up to some thousands of crosses.
    static Lines crosses;
    crosses.clear();

    for (int32_t i = 0; i < view.rows; ++i) {
        const int32_t row = view.firstRow + i;
        if (row < 0 || row >= rowLimit) continue;
        const auto cellAt = [&](int32_t j) { return Cell(grid, row, view.firstColumn + j); };
        const int32_t top = view.top + i * size;
        const int32_t bottom = top + size;
        for (int32_t j = firstColumn; j < endColumn;) {
            const int32_t passClass = cellAt(j) & PassClassMask;
            const int32_t runStart = j;
            while (j < endColumn && (cellAt(j) & PassClassMask) == passClass) ++j;
            if (passClass == 0) continue;
            const int32_t grey = PassClassGrey[passClass];
            last = {grey, grey, grey};
            if (!brushes[passClass]) brushes[passClass] = CreateSolidBrush(RGB(grey, grey, grey));
            const RECT run{view.left + runStart * size, top, view.left + j * size, bottom};
            FillRect(dc, &run, brushes[passClass]);
        }
        for (int32_t j = firstColumn; j < endColumn; ++j) {
            if (cellAt(j) < NoBuildFlag) continue;
            const int32_t left = view.left + j * size;
            const int32_t right = left + size;
            crosses.add(left + 2, top + 2, right - 1, bottom - 1);
            crosses.add(right - 2, top + 2, left + 1, bottom - 1);
        }
    }
    if (!crosses.empty()) {
        HPEN redPen = CreatePen(PS_SOLID, 1, OverlayCrossColour);
        HGDIOBJ previousPen = SelectObject(dc, redPen);
        crosses.draw(dc);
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
    const int32_t width = view.columns * size;
    const int32_t height = view.rows * size;
    Lines lines;
    for (int32_t k = 0; k <= view.rows; ++k) lines.add(0, k * size, width + 1, k * size);
    for (int32_t k = 0; k <= view.columns; ++k) lines.add(k * size, 0, k * size, height);
    HPEN pen = CreatePen(PS_SOLID, 1, GridLineColour);
    HGDIOBJ previous = SelectObject(dc, pen);
    lines.draw(dc);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawGridLinesIn(HDC dc, const GridView& view, const RECT& area) {
    const int32_t size = view.cellSize;
    if (size <= 0) return;
    const int32_t width = view.columns * size;
    const int32_t height = view.rows * size;
    Lines lines;
    for (int32_t k = 0; k <= view.rows; ++k) {
        const int32_t y = view.top + k * size;
        const int32_t from = std::max<int32_t>(view.left, area.left);
        const int32_t to = std::min<int32_t>(view.left + width + 1, area.right);
        if (y >= area.top && y < area.bottom && from < to) lines.add(from, y, to, y);
    }
    for (int32_t k = 0; k <= view.columns; ++k) {
        const int32_t x = view.left + k * size;
        const int32_t from = std::max<int32_t>(view.top, area.top);
        const int32_t to = std::min<int32_t>(view.top + height, area.bottom);
        if (x >= area.left && x < area.right && from < to) lines.add(x, from, x, to);
    }
    if (lines.empty()) return;
    HPEN pen = CreatePen(PS_SOLID, 1, GridLineColour);
    HGDIOBJ previous = SelectObject(dc, pen);
    lines.draw(dc);
    SelectObject(dc, previous);
    DeleteObject(pen);
}
