// The scroll model: thumb lengths, placing the thumbs, moving them and the scroll values that
// follow from their leading edges, kept within the map and the grid.
#include "editor/scroll_model.h"

#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/layout.h"
#include "widgets/widget_list.h"

#include <algorithm>

namespace {

// The largest scroll value that keeps the view inside both the map and the grid.
int32_t MaxScroll(int32_t mapCells, int32_t gridCells) {
    // The floor of zero covers a map smaller than the view, and also keeps the upper bound of the
    // clamps that use this from falling below their lower one.
    return std::max(0, std::min(mapCells, gridCells) - ViewCells());
}

int32_t ScrollFromEdge(int32_t edge, int32_t mapCells, int32_t gridCells) {
    // Multiplied before dividing, in 64 bits, so that neither the fraction nor a large product is
    // lost.
    const int64_t scroll = static_cast<int64_t>(edge) * mapCells / ViewPixels;
    return static_cast<int32_t>(std::clamp<int64_t>(scroll, 0, MaxScroll(mapCells, gridCells)));
}

// The leading edge of a thumb that gives the scroll value: the first track pixel whose scroll
// value (edge x cells / 640, rounded down) is `scroll`.
int32_t EdgeFor(int32_t scroll, int32_t mapCells) {
    if (mapCells <= 0 || scroll <= 0) return 0;
    // Rounds up, because ScrollFromEdge rounds down. For scroll 3 on 100 cells this gives 2019 /
    // 100 = 20, and edge 20 reads back as 2000 / 640 = 3; edge 19 would read back as 2.
    return static_cast<int32_t>((int64_t{scroll} * ViewPixels + mapCells - 1) / mapCells);
}

void RecomputeScrollX() {
    if (const Widget* thumb = widgetList.byId(HScrollThumb))
        editorState.scrollX = ScrollFromEdge(thumb->rect().left(), editorState.mapWidth, GridColumns);
}

void RecomputeScrollY() {
    if (const Widget* thumb = widgetList.byId(VScrollThumb))
        editorState.scrollY = ScrollFromEdge(thumb->rect().top(), editorState.mapHeight, GridRows);
}

}  // namespace

// Whole cells only: at a cell size of 48 it gives 13, and the 16 pixels left over do not count.
// Zero when no cell size is set.
int32_t ViewCells() { return editorState.cellSize > 0 ? ViewPixels / editorState.cellSize : 0; }

int32_t ThumbLength(int32_t cells) {
    const int64_t cellSize = editorState.cellSize;
    if (cellSize <= 0 || cells <= 0) return ViewPixels;
    // The share of the map in view, as a share of the track: 100 cells of 32 pixels give 409600 /
    // 3200 = 128, a fifth of 640, as 20 of the 100 cells are visible. A map smaller than the view
    // is capped at the full track.
    const int64_t length = int64_t{ViewPixels} * ViewPixels / (cellSize * cells);
    return static_cast<int32_t>(std::min<int64_t>(length, ViewPixels));
}

// Derives the thumbs from the scroll values, map size and cell size, so it must run again after
// any of these is set directly.
void PlaceThumbs() {
    const EditorState& s = editorState;
    const Rect h = HorizontalTrack;
    const Rect v = VerticalTrack;
    if (Widget* thumb = widgetList.byId(HScrollThumb)) {
        const int32_t left = h.left() + EdgeFor(s.scrollX, s.mapWidth);
        thumb->setRect(left, h.top(), left + ThumbLength(s.mapWidth), h.bottom());
    }
    if (Widget* thumb = widgetList.byId(VScrollThumb)) {
        const int32_t top = v.top() + EdgeFor(s.scrollY, s.mapHeight);
        thumb->setRect(v.left(), top, v.right(), top + ThumbLength(s.mapHeight));
    }
}

void ScrollTo(int32_t column, int32_t row) {
    EditorState& s = editorState;
    s.scrollX = std::clamp(column, 0, MaxScroll(s.mapWidth, GridColumns));
    s.scrollY = std::clamp(row, 0, MaxScroll(s.mapHeight, GridRows));
    PlaceThumbs();
}

// Compares after ScrollTo has clamped, so a step against the map's edge returns false.
bool ScrollByCells(int32_t columns, int32_t rows) {
    const int32_t x = editorState.scrollX;
    const int32_t y = editorState.scrollY;
    ScrollTo(x + columns, y + rows);
    return editorState.scrollX != x || editorState.scrollY != y;
}

void ResetThumbs() {
    editorState.scrollX = 0;
    editorState.scrollY = 0;
    PlaceThumbs();
}

// Here the thumb leads and the scroll value follows from where it ended up, the reverse of
// ScrollTo.
void MoveHorizontalThumb(int32_t dx, int32_t dy) {
    if (Widget* thumb = widgetList.byId(HScrollThumb)) thumb->moveClamped(dx, dy);
    RecomputeScrollX();
}

void MoveVerticalThumb(int32_t dx, int32_t dy) {
    if (Widget* thumb = widgetList.byId(VScrollThumb)) thumb->moveClamped(dx, dy);
    RecomputeScrollY();
}

void JumpHorizontal() {
    const Widget* thumb = widgetList.byId(HScrollThumb);
    if (!thumb) return;
    const Rect rect = thumb->rect();
    // Moves the thumb's middle to the mouse: a thumb from 100 to 228 with the mouse at 300 moves
    // by 300 - 164 = 136.
    MoveHorizontalThumb(editorState.mouseX - (rect.left() + rect.right()) / 2, 0);
}

void JumpVertical() {
    const Widget* thumb = widgetList.byId(VScrollThumb);
    if (!thumb) return;
    const Rect rect = thumb->rect();
    MoveVerticalThumb(0, editorState.mouseY - (rect.top() + rect.bottom()) / 2);
}
