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

void RecordRestoredCells(const AreaGrid& before, MapSize sizeBefore, bool otherVersion) {
    EditorState& s = editorState;
    const MapStand stand{sizeBefore, s.startX, s.startY, s.history.version()};
    MapStand after{MapSize{s.mapWidth, s.mapHeight}, s.startX, s.startY, s.history.version()};
    // Cells kept against another version of the file stand on none the editor has read.
    if (otherVersion) after.version = MapFileWatch::NewVersionNumber();
    s.history.recordStep(before, stand, s.grid, after);
}
