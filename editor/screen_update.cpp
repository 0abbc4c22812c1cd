// The rectangles a presentation must compose: marks, and what the editor state changed since the
// last composition, found by comparing it with a record of the state that composition drew.
#include "editor/screen_update.h"

#include "editor/editing.h"
#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/layout.h"
#include "editor/scroll_model.h"
#include "editor/selection.h"
#include "editor/view_cells.h"
#include "widgets/widget_list.h"

#include <algorithm>
#include <cstdint>

namespace {

struct Pending {
    bool partialAllowed = false;
    bool whole = false;
    std::vector<RECT> marks;
};

// What decides the whole screen at once: when any of it changes, the whole screen is composed.
struct WholeView {
    int32_t scrollX = 0, scrollY = 0, cellSize = 0, loadedMap = 0, mapWidth = 0, mapHeight = 0, chosenMap = 0;
    bool mapLoaded = false;
    Brush brush = AllPassBrush;
    const Bitmap* picture = nullptr;
    HBITMAP pictureHandle = nullptr;
    int32_t widgetUnderMouse = 0;
    uint64_t widgets = 0;  // where each widget is and whether it is shown
    bool operator==(const WholeView&) const = default;
};

struct Composed {
    bool valid = false;
    WholeView view;
    int32_t hoverX = 0, hoverY = 0;
    CellRange outline;
    AreaGrid grid = {};
};

Pending pending;
Composed composed;

uint64_t WidgetsSignature() {
    uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](int64_t v) { hash = (hash ^ static_cast<uint64_t>(v)) * 1099511628211ull; };
    for (int32_t id = 1; id <= widgetList.size(); ++id) {
        const Widget* widget = widgetList.byId(id);
        if (!widget) continue;
        const Rect r = widget->rect();
        mix(widget->visible());
        mix(r.left());
        mix(r.top());
        mix(r.right());
        mix(r.bottom());
    }
    return hash;
}

WholeView CurrentView() {
    const EditorState& s = editorState;
    WholeView v;
    v.scrollX = s.scrollX;
    v.scrollY = s.scrollY;
    v.cellSize = s.cellSize;
    v.loadedMap = s.loadedMap;
    v.mapWidth = s.mapWidth;
    v.mapHeight = s.mapHeight;
    v.chosenMap = s.chosenMap;
    v.mapLoaded = s.mapLoaded;
    v.brush = s.brush;
    v.picture = MapPictureAt(s.loadedMap, s.cellSize, s.offscreenDc);
    v.pictureHandle = v.picture ? v.picture->bitmapHandle() : nullptr;
    v.widgetUnderMouse = widgetList.hitTest(s.mouseX, s.mouseY);
    v.widgets = WidgetsSignature();
    return v;
}

bool SameCells(const CellRange& a, const CellRange& b) {
    if (a.empty() && b.empty()) return true;
    return a.firstRow == b.firstRow && a.firstColumn == b.firstColumn && a.lastRow == b.lastRow &&
           a.lastColumn == b.lastColumn;
}

// The view's pixels of a block of cells, `extra` pixels wider to the right and below, cut to
// the view.
RECT CellPixels(const CellRange& cells, int32_t extra) {
    const EditorState& s = editorState;
    const RECT r{(cells.firstColumn - s.scrollX) * s.cellSize, (cells.firstRow - s.scrollY) * s.cellSize,
                 (cells.lastColumn + 1 - s.scrollX) * s.cellSize + extra,
                 (cells.lastRow + 1 - s.scrollY) * s.cellSize + extra};
    return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, ViewPixels),
                std::min<LONG>(r.bottom, ViewPixels)};
}

void AddArea(std::vector<RECT>& areas, const RECT& area) {
    if (area.left < area.right && area.top < area.bottom) areas.push_back(area);
}

// The cells in view whose values differ from those last composed, as one block.
CellRange ChangedCellsInView() {
    const EditorState& s = editorState;
    CellRange changed;
    changed.firstRow = GridRows;
    changed.firstColumn = GridColumns;
    const int32_t cells = ViewCells();
    const int32_t rowEnd = std::min(GridRows, s.scrollY + cells), columnEnd = std::min(GridColumns, s.scrollX + cells);
    for (int32_t row = std::max(0, s.scrollY); row < rowEnd; ++row) {
        const int32_t* now = s.grid.data() + row * GridColumns;
        const int32_t* before = composed.grid.data() + row * GridColumns;
        for (int32_t column = std::max(0, s.scrollX); column < columnEnd; ++column) {
            if (now[column] == before[column]) continue;
            changed.firstRow = std::min(changed.firstRow, row);
            changed.lastRow = std::max(changed.lastRow, row);
            changed.firstColumn = std::min(changed.firstColumn, column);
            changed.lastColumn = std::max(changed.lastColumn, column);
        }
    }
    return changed;
}

}  // namespace

void InvalidateScreenArea(const RECT& area) { pending.marks.push_back(area); }

void InvalidateWholeScreen() { pending.whole = true; }

void AllowPartialPresent() { pending.partialAllowed = true; }

CellRange OutlinedCells() {
    const EditorState& s = editorState;
    if (!s.mapLoaded || s.cellSize <= 0 || !OverView(s.mouseX, s.mouseY)) return CellRange{};
    const bool drawingRectangle = s.leftHeld && s.strokeTool == StrokeTool::Rectangle;
    // Beyond the map's cells (a zoomed-out view) there is no outline, and a stamp takes its place.
    int32_t row = 0;
    int32_t column = 0;
    if (!drawingRectangle && (StampActive() || !CellAtPoint(s.mouseX, s.mouseY, row, column))) return CellRange{};
    const CellRange wanted = drawingRectangle
                                 ? RangeBetween(s.strokeRow, s.strokeColumn, s.rectangleRow, s.rectangleColumn)
                                 : BrushFootprint(row, column);
    return ClipToMap(wanted, s.mapWidth, s.mapHeight);
}

ScreenUpdate TakeScreenUpdate() {
    ScreenUpdate update;
    const EditorState& s = editorState;
    // A selection or a stamp on the screen is shown whole with every event.
    const bool selectionShown = HasSelection() || StampActive() || s.rightHeld;
    if (pending.partialAllowed && !pending.whole && !selectionShown && composed.valid && s.cellSize > 0 &&
        composed.view == CurrentView()) {
        update.whole = false;
        update.areas = pending.marks;
        const CellRange changed = ChangedCellsInView();
        if (!changed.empty()) AddArea(update.areas, CellPixels(changed, 0));
        // The outline reaches one pixel past its last cells.
        const CellRange outline = OutlinedCells();
        if (!SameCells(outline, composed.outline)) {
            if (!composed.outline.empty()) AddArea(update.areas, CellPixels(composed.outline, 1));
            if (!outline.empty()) AddArea(update.areas, CellPixels(outline, 1));
        }
        if (s.hoverX != composed.hoverX || s.hoverY != composed.hoverY) AddArea(update.areas, PositionTextArea);
    }
    pending = Pending{};
    return update;
}

void RecordComposedScreen() {
    const EditorState& s = editorState;
    composed.valid = true;
    composed.view = CurrentView();
    composed.hoverX = s.hoverX;
    composed.hoverY = s.hoverY;
    composed.outline = OutlinedCells();
    composed.grid = s.grid;
}
