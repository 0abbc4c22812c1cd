// The grid's edits as undoable steps.
#include "editor/editing.h"

#include "editor/editor_state.h"

void BeginStroke() { editorState.history.beginStep(editorState.grid); }

void EndStroke() { editorState.history.endStep(editorState.grid); }

void PaintHoveredCell() {
    const EditorState& s = editorState;
    PaintCell(editorState.grid, s.mapWidth, s.mapHeight, s.hoverY, s.hoverX, s.brush);
}

void ClearAllCells() {
    EditorState& s = editorState;
    s.history.beginStep(s.grid);
    ClearMap(s.grid, s.mapWidth, s.mapHeight);
    s.history.endStep(s.grid);
}

bool UndoSteps(int count) {
    bool any = false;
    for (int i = 0; i < count && editorState.history.undo(editorState.grid); ++i) any = true;
    return any;
}

bool RedoSteps(int count) {
    bool any = false;
    for (int i = 0; i < count && editorState.history.redo(editorState.grid); ++i) any = true;
    return any;
}
