// Drawing the selection and the stamp over the map view.
#include "editor/selection_drawing.h"

#include "editor/colour_pick.h"
#include "editor/editor_state.h"
#include "editor/layout.h"
#include "editor/selection.h"
#include "editor/view_cells.h"
#include "editor/merge_session.h"

#include <algorithm>

namespace {

constexpr COLORREF DashLight = RGB(255, 255, 255);
constexpr COLORREF DashDark = RGB(0, 0, 0);
// The stamp's outline: a cyan apart from the brush outline's yellow.
constexpr COLORREF StampOutlineColour = RGB(0, 255, 255);
// Pixels of each dash.
constexpr int32_t DashLength = 4;

// The outline of a block of cells one pixel wide over the grid lines around it, as four edges
// (top, bottom, left, right), not clipped.
void OutlineEdges(const CellRange& cells, RECT (&edges)[4]) {
    const EditorState& s = editorState;
    const int32_t left = (cells.firstColumn - s.scrollX) * s.cellSize;
    const int32_t top = (cells.firstRow - s.scrollY) * s.cellSize;
    const int32_t right = (cells.lastColumn + 1 - s.scrollX) * s.cellSize;
    const int32_t bottom = (cells.lastRow + 1 - s.scrollY) * s.cellSize;
    edges[0] = {left, top, right + 1, top + 1};
    edges[1] = {left, bottom, right + 1, bottom + 1};
    edges[2] = {left, top, left + 1, bottom + 1};
    edges[3] = {right, top, right + 1, bottom + 1};
}

RECT InView(const RECT& r) {
    return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, ViewPixels),
                std::min<LONG>(r.bottom, ViewPixels)};
}

bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The edges in one colour, then the dark dashes over them: every other run of DashLength pixels
// counted from the screen's origin, so that the dashes stay put while the outline grows.
void DrawDashedOutline(HDC dc, const CellRange& cells) {
    RECT edges[4];
    OutlineEdges(cells, edges);
    HBRUSH light = CreateSolidBrush(DashLight);
    HBRUSH dark = CreateSolidBrush(DashDark);
    for (const RECT& edge : edges) {
        const RECT shown = InView(edge);
        if (IsEmpty(shown)) continue;
        FillRect(dc, &shown, light);
        const bool across = shown.bottom - shown.top == 1;
        const LONG from = across ? shown.left : shown.top;
        const LONG to = across ? shown.right : shown.bottom;
        for (LONG start = from - from % (2 * DashLength); start < to; start += 2 * DashLength) {
            const LONG a = std::max(start, from);
            const LONG b = std::min<LONG>(start + DashLength, to);
            if (a >= b) continue;
            const RECT dash = across ? RECT{a, shown.top, b, shown.bottom} : RECT{shown.left, a, shown.right, b};
            FillRect(dc, &dash, dark);
        }
    }
    DeleteObject(light);
    DeleteObject(dark);
}

void DrawSolidOutline(HDC dc, const CellRange& cells, COLORREF colour) {
    RECT edges[4];
    OutlineEdges(cells, edges);
    HBRUSH brush = CreateSolidBrush(colour);
    for (const RECT& edge : edges)
        if (const RECT shown = InView(edge); !IsEmpty(shown)) FillRect(dc, &shown, brush);
    DeleteObject(brush);
}

// The cell the stamp is centred on: the map cell under the mouse.
bool StampCell(int32_t& row, int32_t& column) {
    const EditorState& s = editorState;
    return s.mapLoaded && StampActive() && CellAtPoint(s.mouseX, s.mouseY, row, column);
}

}  // namespace

bool StampShown() {
    int32_t row = 0;
    int32_t column = 0;
    return StampCell(row, column);
}

const AreaGrid& GridToShow() {
    static AreaGrid preview;
    if (const AreaGrid* side = MergeSideShown()) return *side;
    int32_t row = 0;
    int32_t column = 0;
    if (!StampCell(row, column)) return editorState.grid;
    GridWithStampAt(preview, row, column);
    return preview;
}

void DrawSelectionOutlines(HDC dc) {
    const EditorState& s = editorState;
    if (!s.mapLoaded || s.cellSize <= 0) return;
    if (PickedSelectionShown())
        DrawPickedOutline(dc);
    else if (HasSelection())
        DrawDashedOutline(dc, s.selection.cells);
    int32_t row = 0;
    int32_t column = 0;
    if (StampCell(row, column)) DrawSolidOutline(dc, StampRangeAt(row, column), StampOutlineColour);
}
