// The grid's edits as undoable steps.
#include "editor/editing.h"

#include "editor/editor_state.h"
#include "editor/scroll_model.h"
#include "editor/symmetric_editing.h"

#include <iterator>

void BeginStroke() { editorState.history.beginStep(editorState.grid); }

void EndStroke() { editorState.history.endStep(editorState.grid); }

void KeepStrokeOpen() {
    if (!editorState.history.stepOpen()) BeginStroke();
}

void PaintBrushAt(int32_t row, int32_t column) {
    EditorState& s = editorState;
    MirroredChange([&](AreaGrid& grid) {
        if (s.brushSize <= 1) return PaintCell(grid, s.mapWidth, s.mapHeight, row, column, s.brush);
        return PaintRange(grid, s.mapWidth, s.mapHeight, SquareAround(row, column, s.brushSize), s.brush);
    });
}

void PaintBlock(const CellRange& cells) {
    EditorState& s = editorState;
    MirroredChange([&](AreaGrid& grid) { return PaintRange(grid, s.mapWidth, s.mapHeight, cells, s.brush); });
}

void FillRegionAt(int32_t row, int32_t column) {
    EditorState& s = editorState;
    MirroredChange([&](AreaGrid& grid) { return FloodFill(grid, s.mapWidth, s.mapHeight, row, column, s.brush); });
}

CellRange BrushFootprint(int32_t row, int32_t column) {
    const EditorState& s = editorState;
    return ClipToMap(SquareAround(row, column, s.brushSize), s.mapWidth, s.mapHeight);
}

bool StepBrushSize(int direction) {
    constexpr int count = static_cast<int>(std::size(BrushSizes));
    int index = 0;
    while (index < count - 1 && BrushSizes[index] < editorState.brushSize) ++index;
    const int next = index + (direction > 0 ? 1 : -1);
    if (next < 0 || next >= count) return false;
    editorState.brushSize = BrushSizes[next];
    return true;
}

void ClearAllCells() {
    EditorState& s = editorState;
    s.history.beginStep(s.grid);
    ClearMap(s.grid, s.mapWidth, s.mapHeight);
    s.history.endStep(s.grid);
}

namespace {

// Undo and redo close a stroke still being painted; what the held button paints after them is
// a step of its own. A step that read the map's file again sets the size, the start view and
// the file's version the cells stand on back, and the view stays where it still fits.
template <typename Move>
bool MoveThroughHistory(int count, Move move) {
    EditorState& s = editorState;
    EditHistory& history = s.history;
    const bool stroking = history.stepOpen();
    MapStand stand{MapSize{s.mapWidth, s.mapHeight}, s.startX, s.startY, history.version()};
    bool any = false;
    for (int i = 0; i < count && move(history, stand); ++i) any = true;
    s.startX = stand.startX;
    s.startY = stand.startY;
    if (stand.size.width != s.mapWidth || stand.size.height != s.mapHeight) {
        s.mapWidth = stand.size.width;
        s.mapHeight = stand.size.height;
        ScrollTo(s.scrollX, s.scrollY);
    }
    if (stroking) history.beginStep(s.grid);
    return any;
}

}  // namespace

bool UndoSteps(int count) {
    return MoveThroughHistory(count,
                              [](EditHistory& history, MapStand& stand) { return history.undo(editorState.grid, stand); });
}

bool RedoSteps(int count) {
    return MoveThroughHistory(count,
                              [](EditHistory& history, MapStand& stand) { return history.redo(editorState.grid, stand); });
}
