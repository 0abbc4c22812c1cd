// The selection and the stamp over the loaded map.
#include "editor/selection.h"

#include "editor/editor_state.h"
#include "editor/picked_cells.h"
#include "editor/symmetric_editing.h"

#include <algorithm>

namespace {

SelectionState& Selection() { return editorState.selection; }

// A cell clamped to the loaded map.
void ClampToMap(int32_t& row, int32_t& column) {
    const EditorState& s = editorState;
    // The inner max keeps the upper bound at 0 when no map size is set, since std::clamp needs
    // bounds in order. With 80 rows, row 95 becomes 79 and row -3 becomes 0.
    row = std::clamp(row, 0, std::max(std::min(s.mapHeight, GridRows) - 1, 0));
    column = std::clamp(column, 0, std::max(std::min(s.mapWidth, GridColumns) - 1, 0));
}

}  // namespace

std::filesystem::path LoadedFile() {
    std::error_code error;
    // The overload with an error code does not throw; on failure the path is used as it was given.
    std::filesystem::path file = std::filesystem::absolute(editorState.mapFile, error);
    return error ? editorState.mapFile : file;
}

// Loading another map need not clear the selection: the number and file kept with it stop
// matching, and it no longer counts. The path is resolved last, only when the cheaper tests hold.
bool HasSelection() {
    const SelectionState& selection = Selection();
    return selection.active && selection.map == editorState.loadedMap && !selection.cells.empty() &&
           selection.file == LoadedFile();
}

void BeginSelection(int32_t row, int32_t column) {
    SelectionState& selection = Selection();
    ClampToMap(row, column);
    selection.dragging = true;
    selection.anchorRow = row;
    selection.anchorColumn = column;
    selection.active = true;
    selection.map = editorState.loadedMap;
    selection.file = LoadedFile();
    // A press without a move already selects one cell.
    selection.cells = RangeBetween(row, column, row, column);
    // Cells picked by colour earlier would otherwise still limit what the new block covers.
    selection.picked.clear();
}

void ExtendSelection(int32_t row, int32_t column) {
    SelectionState& selection = Selection();
    if (!selection.dragging) return;
    ClampToMap(row, column);
    // Measured from the anchor each time, not from the last block, so the selection can shrink
    // again during the drag.
    selection.cells = RangeBetween(selection.anchorRow, selection.anchorColumn, row, column);
}

void EndSelectionDrag() { Selection().dragging = false; }

void SelectWholeMap() {
    SelectionState& selection = Selection();
    const EditorState& s = editorState;
    selection.dragging = false;
    selection.active = true;
    selection.map = s.loadedMap;
    selection.file = LoadedFile();
    // Last row and column are inclusive: a map 100 wide and 80 high ends at row 79, column 99.
    selection.cells = ClipToMap(CellRange{0, 0, s.mapHeight - 1, s.mapWidth - 1}, s.mapWidth, s.mapHeight);
    selection.picked.clear();
}

bool DropSelectionAndStamp() {
    SelectionState& selection = Selection();
    // Must be read before the flags are cleared, as HasSelection depends on `active`. The copied
    // cells stay, so they outlive the drop.
    const bool any = HasSelection() || selection.stampActive;
    selection.active = false;
    selection.dragging = false;
    selection.stampActive = false;
    return any;
}

bool CopySelection() {
    if (!HasSelection()) return false;
    const EditorState& s = editorState;
    // Built apart from `copied`, so that a copy that yields nothing leaves the earlier one in
    // place.
    CellBlock block = CopyBlock(s.grid, s.mapWidth, s.mapHeight, Selection().cells);
    if (block.empty()) return false;
    KeepPickedCellsOnly(block, Selection());
    Selection().copied = std::move(block);
    return true;
}

bool ClearSelection() {
    if (!HasSelection()) return false;
    EditorState& s = editorState;
    // A stroke still being painted ends here; what the held button paints after is its own step.
    const bool stroking = s.history.stepOpen();
    // The step opens before the cells change and closes after, so the history gets the grid from
    // both sides of the clearing.
    s.history.beginStep(s.grid);
    const bool changed =
        MirroredChange([&](AreaGrid& grid) { return PaintSelected(grid, Selection(), AllPassBrush); });
    s.history.endStep(s.grid);
    if (stroking) s.history.beginStep(s.grid);
    return changed;
}

// An empty block still replaces the copied cells, but leaves no stamp active.
void StartStamp(const CellBlock& block) {
    SelectionState& selection = Selection();
    selection.copied = block;
    selection.stamp = block;
    selection.stampActive = !block.empty();
}

void DropStamp() { Selection().stampActive = false; }

bool StampActive() { return Selection().stampActive; }

// Works on the stamp as it already stands, so turns add up: two clockwise make a half turn.
// `copied` keeps its original orientation.
bool TurnStamp(StampTurn turn) {
    SelectionState& selection = Selection();
    if (!selection.stampActive) return false;
    switch (turn) {
    case StampTurn::LeftRight:
        selection.stamp = MirroredLeftRight(selection.stamp);
        break;
    case StampTurn::TopBottom:
        selection.stamp = MirroredTopBottom(selection.stamp);
        break;
    case StampTurn::Clockwise:
        selection.stamp = TurnedClockwise(selection.stamp);
        break;
    case StampTurn::Anticlockwise:
        selection.stamp = TurnedAnticlockwise(selection.stamp);
        break;
    }
    return true;
}

CellRange StampRangeAt(int32_t row, int32_t column) { return BlockRangeAt(Selection().stamp, row, column); }

// Opens no history step itself; the caller must have one open for the placing to belong to.
bool PlaceStampAt(int32_t row, int32_t column) {
    const SelectionState& selection = Selection();
    if (!selection.stampActive) return false;
    EditorState& s = editorState;
    const CellRange range = StampRangeAt(row, column);
    return MirroredChange(
        [&](AreaGrid& grid) { return PlaceBlock(grid, s.mapWidth, s.mapHeight, selection.stamp, range.firstRow, range.firstColumn); });
}

// `grid` is overwritten whole and must not be editorState.grid itself, or the preview would become
// an edit. Block and range are found as in PlaceStampAt, so the preview matches what a click
// places.
void GridWithStampAt(AreaGrid& grid, int32_t row, int32_t column) {
    const EditorState& s = editorState;
    grid = s.grid;
    if (!Selection().stampActive) return;
    const CellRange range = StampRangeAt(row, column);
    // Where the symmetric mode would place it too.
    ChangeSymmetrically(grid, s.mapWidth, s.mapHeight, s.sense.symmetry, [&](AreaGrid& shown) {
        return PlaceBlock(shown, s.mapWidth, s.mapHeight, Selection().stamp, range.firstRow, range.firstColumn);
    });
}
