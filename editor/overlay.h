// The cell overlay (grey cells, red crosses) and the grid lines over a map, for any part of a
// map at any cell size: the editor draws its 64 x 64-cell view with it, the command-line tool
// a whole map.
#pragma once

#include "maps/area_grid.h"
#include "platform/win32.h"

#include <cstdint>
#include <vector>

// A grey of the overlay.
struct OverlayColour {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    bool operator==(const OverlayColour&) const = default;
};

// A block of the grid drawn from (left, top), the device context's origin unless set: cell
// (firstRow + i, firstColumn + j) covers the pixels from (left + j x cellSize, top + i x
// cellSize) to one cell further.
struct GridView {
    int32_t firstColumn = 0;
    int32_t firstRow = 0;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t cellSize = 0;
    int32_t left = 0;
    int32_t top = 0;
};

// Colours of the overlay and the grid.
constexpr int32_t PassClassGrey[4] = {0, 127, 95, 63};  // class 0 is not filled
constexpr COLORREF OverlayCrossColour = RGB(255, 0, 0);
constexpr COLORREF GridLineColour = RGB(0, 0, 0);

// Fills each cell of the view that lies in the grid and in the map with the grey of its class
// and draws a red cross over each cell with NoBuildFlag. Returns the grey of the last cell
// filled ((0, 0, 0) when none was).
OverlayColour DrawCellOverlay(HDC dc, const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const GridView& view);

// The parts of `area` where what lies under the overlay still shows: all of `area` outside the
// view's cells and, inside them, bands of consecutive cell rows, each from the leftmost to the
// rightmost pixel of its rows that no grey fill covers. Rows the fills cover wholly are left
// out, so a layer drawn before the overlay need not be drawn where the fills hide it.
std::vector<RECT> OverlayOpenParts(const AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, const GridView& view,
                                   const RECT& area);

// Black lines between the view's cells and around them: horizontal lines reach one pixel past
// the last column's edge, vertical ones end one pixel short of the last row's edge.
void DrawGridLines(HDC dc, const GridView& view);
// The same lines, only their pixels inside `area`.
void DrawGridLinesIn(HDC dc, const GridView& view, const RECT& area);
