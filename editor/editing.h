// Editing the loaded map's grid as steps the user can undo: a stroke of the mouse from press to
// release, "Odstranit vse", and undo and redo themselves.
#pragma once

#include <cstdint>

// A press of the left mouse button begins a stroke, its release ends it.
void BeginStroke();
void EndStroke();
// Opens a step for the press under way if none is open (a command closed it).
void KeepStrokeOpen();
#include "maps/area_grid.h"

// Paints with the current brush at a cell, within the open stroke: the cell itself with the
// one-cell brush, else the square of the brush's size around it, clipped to the map.
void PaintBrushAt(int32_t row, int32_t column);
// Paints every cell of a block once, within the open stroke.
void PaintBlock(const CellRange& cells);
// Fills the region of the cell's value around it, within the open stroke.
void FillRegionAt(int32_t row, int32_t column);
// The cells a press at this cell would paint with the current brush.
CellRange BrushFootprint(int32_t row, int32_t column);
// Steps the brush size up or down through 1, 3, 5 and 9; false when it is already at the end.
bool StepBrushSize(int direction);
// "Odstranit vse" as one step.
void ClearAllCells();
// Undoes or redoes up to `count` steps; false when there was nothing to undo or redo.
bool UndoSteps(int count);
bool RedoSteps(int count);
