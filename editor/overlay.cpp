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

std::vector<RECT> OverlayOpenParts(const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const GridView& view,
                                   const RECT& area) {
    std::vector<RECT> parts;
    const auto add = [&](LONG left, LONG top, LONG right, LONG bottom) {
        const RECT part{std::max(left, area.left), std::max(top, area.top), std::min(right, area.right),
                        std::min(bottom, area.bottom)};
        if (part.left < part.right && part.top < part.bottom) parts.push_back(part);
    };
    const int32_t size = view.cellSize;
    if (size <= 0 || view.columns <= 0 || view.rows <= 0) {
        add(area.left, area.top, area.right, area.bottom);
        return parts;
    }
    const LONG viewLeft = view.left, viewTop = view.top;
    const LONG viewRight = viewLeft + LONG{view.columns} * size, viewBottom = viewTop + LONG{view.rows} * size;
    add(area.left, area.top, area.right, viewTop);
    add(area.left, viewBottom, area.right, area.bottom);
    add(area.left, viewTop, viewLeft, viewBottom);
    add(viewRight, viewTop, area.right, viewBottom);

    // The cells that meet the area.
    const auto cellFrom = [size](LONG pixel, LONG origin, int32_t count) {
        return static_cast<int32_t>(std::clamp<LONG>((pixel - origin) / size, 0, count));
    };
    const auto cellTo = [size](LONG pixel, LONG origin, int32_t count) {
        return static_cast<int32_t>(std::clamp<LONG>((std::max<LONG>(pixel - origin, 0) + size - 1) / size, 0, count));
    };
    const int32_t firstRow = cellFrom(std::max(area.top, viewTop), viewTop, view.rows);
    const int32_t endRow = cellTo(area.bottom, viewTop, view.rows);
    const int32_t firstColumn = cellFrom(std::max(area.left, viewLeft), viewLeft, view.columns);
    const int32_t endColumn = cellTo(area.right, viewLeft, view.columns);
    const int32_t columnLimit = std::min(GridColumns, mapWidth);
    const int32_t rowLimit = std::min(GridRows, mapHeight);
    RECT band{};
    bool inBand = false;
    for (int32_t i = firstRow; i < endRow; ++i) {
        const int32_t row = view.firstRow + i;
        const bool rowFilled = row >= 0 && row < rowLimit;
        int32_t lowest = -1, highest = -1;
        for (int32_t j = firstColumn; j < endColumn; ++j) {
            const int32_t column = view.firstColumn + j;
            const bool filled = rowFilled && column >= 0 && column < columnLimit &&
                                (Cell(grid, row, column) & PassClassMask) != 0;
            if (filled) continue;
            if (lowest < 0) lowest = j;
            highest = j;
        }
        const LONG top = viewTop + LONG{i} * size;
        if (lowest < 0) {
            if (inBand) add(band.left, band.top, band.right, band.bottom);
            inBand = false;
            continue;
        }
        const LONG left = viewLeft + LONG{lowest} * size, right = viewLeft + LONG{highest + 1} * size;
        if (inBand) {
            band = RECT{std::min(band.left, left), band.top, std::max(band.right, right), top + size};
        } else {
            band = RECT{left, top, right, top + size};
            inBand = true;
        }
    }
    if (inBand) add(band.left, band.top, band.right, band.bottom);
    return parts;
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
