// The one EditorState of the process, and the questions several files ask of it.
#include "editor/editor_state.h"

#include <algorithm>

EditorState editorState;

bool HasUnsavedChanges() { return editorState.mapLoaded && (editorState.mapFileGone || HasUnsavedCells()); }

bool HasUnsavedCells() {
    const EditorState& s = editorState;
    if (!s.mapLoaded) return false;
    if (s.mapWidth != s.savedSize.width || s.mapHeight != s.savedSize.height) return true;
    for (int32_t row = 0; row < std::min(s.mapHeight, GridRows); ++row)
        for (int32_t column = 0; column < std::min(s.mapWidth, GridColumns); ++column)
            if (Cell(s.grid, row, column) != Cell(s.savedGrid, row, column)) return true;
    return false;
}
