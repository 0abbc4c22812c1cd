// Mouse and keyboard hooks of the editor: the scroll model tying the thumbs to the view,
// thumb dragging, the hover cell, painting with the current brush and click dispatch.
#include "editor/input.h"

#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/screen.h"
#include "shell/engine_hooks.h"
#include "widgets/widget_list.h"

#include <algorithm>

namespace {

constexpr int32_t ViewPixels = 640;
constexpr int32_t KeyStep = 10;

int32_t ViewCells() {
    return editorState.cellSize > 0 ? ViewPixels / editorState.cellSize : 0;
}

// The largest scroll value that keeps the view inside both the map and the grid.
int32_t MaxScroll(int32_t mapCells, int32_t gridCells) {
    return std::max(0, std::min(mapCells, gridCells) - ViewCells());
}

int32_t ScrollFromEdge(int32_t edge, int32_t mapCells, int32_t gridCells) {
    const int64_t scroll = static_cast<int64_t>(edge) * mapCells / ViewPixels;
    return static_cast<int32_t>(std::clamp<int64_t>(scroll, 0, MaxScroll(mapCells, gridCells)));
}

bool KeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

void MoveThumb(int32_t id, int32_t dx, int32_t dy) {
    if (Widget* thumb = widgetList.byId(id)) thumb->moveClamped(dx, dy);
}

void UpdateHover(int x, int y) {
    const int32_t cellSize = editorState.cellSize;
    if (cellSize > 0 && x >= 1 && x <= ViewPixels - 1 && y >= 1 && y <= ViewPixels - 1) {
        editorState.hoverX = x / cellSize + editorState.scrollX;
        editorState.hoverY = y / cellSize + editorState.scrollY;
    } else {
        editorState.hoverX = 0;
        editorState.hoverY = 0;
    }
}

// Paints the hover cell with the current brush; the map's outer ring is never changed.
void PaintHoverCell(int x, int y) {
    const EditorState& s = editorState;
    const int32_t column = s.hoverX;
    const int32_t row = s.hoverY;
    if (x >= ViewPixels || y >= ViewPixels || !s.leftHeld) return;
    if (column == 0 || row == 0 || column == s.mapWidth - 1 || row == s.mapHeight - 1) return;
    if (column < 0 || row < 0 || column >= GridColumns || row >= GridRows) return;
    int32_t& cell = GridCell(row, column);
    if (s.brush == 4)
        cell = (cell + NoBuildFlag) % 8;
    else if (s.brush >= 0 && s.brush <= 3)
        cell = s.brush;
}

}  // namespace

int32_t ThumbLength(int32_t cells) {
    const int64_t cellSize = editorState.cellSize;
    if (cellSize <= 0 || cells <= 0) return ViewPixels;
    const int64_t length = int64_t{ViewPixels} * ViewPixels / (cellSize * cells);
    return static_cast<int32_t>(std::min<int64_t>(length, ViewPixels));
}

void PlaceThumbs() {
    if (Widget* thumb = widgetList.byId(HScrollThumb)) thumb->setRect(0, 645, ThumbLength(editorState.mapWidth), 665);
    if (Widget* thumb = widgetList.byId(VScrollThumb)) thumb->setRect(645, 0, 665, ThumbLength(editorState.mapHeight));
}

void ResetThumbs() {
    editorState.scrollX = 0;
    editorState.scrollY = 0;
    PlaceThumbs();
}

void RecomputeScrollX() {
    const Widget* thumb = widgetList.byId(HScrollThumb);
    if (!thumb) return;
    editorState.scrollX = ScrollFromEdge(thumb->rect().left(), editorState.mapWidth, GridColumns);
}

void RecomputeScrollY() {
    const Widget* thumb = widgetList.byId(VScrollThumb);
    if (!thumb) return;
    editorState.scrollY = ScrollFromEdge(thumb->rect().top(), editorState.mapHeight, GridRows);
}

void OnKeys() {
    editorState.needsRedraw = false;
    if (KeyDown(VK_LEFT)) {
        MoveThumb(HScrollThumb, -KeyStep, 0);
        RecomputeScrollX();
        editorState.needsRedraw = true;
    }
    if (KeyDown(VK_RIGHT)) {
        MoveThumb(HScrollThumb, KeyStep, 0);
        RecomputeScrollX();
        editorState.needsRedraw = true;
    }
    if (KeyDown(VK_UP)) {
        MoveThumb(VScrollThumb, 0, -KeyStep);
        RecomputeScrollY();
        editorState.needsRedraw = true;
    }
    if (KeyDown(VK_DOWN)) {
        MoveThumb(VScrollThumb, 0, KeyStep);
        RecomputeScrollY();
        editorState.needsRedraw = true;
    }
    if (editorState.needsRedraw) PresentScreen();
}

void OnMouseDown(int x, int y, bool left) {
    if (left) {
        editorState.leftHeld = true;
        const int32_t hit = widgetList.hitTest(x, y);
        const Widget* hThumb = widgetList.byId(HScrollThumb);
        const Widget* vThumb = widgetList.byId(VScrollThumb);
        if (hit == HScrollThumb && hThumb && hThumb->visible()) editorState.dragMode = 1;
        if (hit == VScrollThumb && vThumb && vThumb->visible()) editorState.dragMode = 2;
        widgetList.dispatchClick(x, y);
    } else {
        editorState.rightHeld = true;
    }
    OnMouseMove(x, y);
}

void OnMouseUp(int x, int y, bool left) {
    editorState.dragMode = 0;
    if (left)
        editorState.leftHeld = false;
    else
        editorState.rightHeld = false;
    OnMouseMove(x, y);
}

void OnMouseMove(int x, int y) {
    if (editorState.dragMode == 1) {
        MoveThumb(HScrollThumb, x - editorState.mouseX, y - editorState.mouseY);
        RecomputeScrollX();
    } else if (editorState.dragMode == 2) {
        MoveThumb(VScrollThumb, x - editorState.mouseX, y - editorState.mouseY);
        RecomputeScrollY();
    }
    editorState.mouseX = x;
    editorState.mouseY = y;
    UpdateHover(x, y);
    PaintHoverCell(x, y);
    PresentScreen();
}
