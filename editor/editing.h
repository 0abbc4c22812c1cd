// Editing the loaded map's grid as steps the user can undo: a stroke of the mouse from press to
// release, "Odstranit vse", and undo and redo themselves.
#pragma once

// A press of the left mouse button begins a stroke, its release ends it.
void BeginStroke();
void EndStroke();
// Paints the hovered cell with the current brush, within the open stroke.
void PaintHoveredCell();
// "Odstranit vse" as one step.
void ClearAllCells();
// Undoes or redoes up to `count` steps; false when there was nothing to undo or redo.
bool UndoSteps(int count);
bool RedoSteps(int count);
