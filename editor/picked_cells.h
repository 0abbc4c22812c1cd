// A selection of any set of cells beside a block: which cells it holds, painting them, and what
// a copy of them keeps.
#pragma once

#include "editor/selection.h"
#include "maps/area_grid.h"
#include "maps/cell_block.h"

// Whether the selection holds the cell: any cell of its block, or of its set.
bool SelectionHolds(const SelectionState& selection, int32_t row, int32_t column);
// Paints the selected cells of the loaded map (never its ring) with the brush. True when a
// cell changed.
bool PaintSelected(AreaGrid& grid, const SelectionState& selection, Brush brush);
// In a copy of the selection's block, the cells outside its set become NoCell.
void KeepPickedCellsOnly(CellBlock& block, const SelectionState& selection);
