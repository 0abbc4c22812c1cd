/*
 * Answers which cells a selection holds and applies that to painting and copying; an empty
 * `picked` set means the whole block, and both operations take a short way for it.
 */
#include "editor/picked_cells.h"

#include "editor/editor_state.h"

bool SelectionHolds(const SelectionState& selection, int32_t row, int32_t column) {
    const CellRange& b = selection.cells;
    if (row < b.firstRow || row > b.lastRow || column < b.firstColumn || column > b.lastColumn) return false;
    // The set is indexed by grid position, not by position in the block.
    return selection.picked.empty() || selection.picked[static_cast<size_t>(row * GridColumns + column)] != 0;
}

bool PaintSelected(AreaGrid& grid, const SelectionState& selection, Brush brush) {
    const EditorState& s = editorState;
    if (selection.picked.empty()) return PaintRange(grid, s.mapWidth, s.mapHeight, selection.cells, brush);
    const CellRange range = ClipToMap(selection.cells, s.mapWidth, s.mapHeight);
    // PaintCell stands before `||` below, so painting goes on after the first change.
    bool changed = false;
    for (int32_t row = range.firstRow; row <= range.lastRow; ++row)
        for (int32_t column = range.firstColumn; column <= range.lastColumn; ++column)
            if (SelectionHolds(selection, row, column))
                changed = PaintCell(grid, s.mapWidth, s.mapHeight, row, column, brush) || changed;
    return changed;
}

// The block must have been copied from the same clipped range, since its cell (0, 0) is matched to
// that range's first row and column.
void KeepPickedCellsOnly(CellBlock& block, const SelectionState& selection) {
    if (selection.picked.empty()) return;
    const EditorState& s = editorState;
    const CellRange range = ClipToMap(selection.cells, s.mapWidth, s.mapHeight);
    for (int32_t i = 0; i < block.height; ++i)
        for (int32_t j = 0; j < block.width; ++j)
            if (!SelectionHolds(selection, range.firstRow + i, range.firstColumn + j))
                block.cells[static_cast<size_t>(i * block.width + j)] = NoCell;
}
