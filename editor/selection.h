// The selected cells and the stamp: a right drag selects a block of the loaded map, which can be
// copied, cut or cleared; a paste makes the copied cells a stamp that follows the mouse, can be
// mirrored and turned, and is placed with each left click. Cutting, clearing and placing are
// steps of the edit history.
#pragma once

#include "maps/area_grid.h"
#include "maps/cell_block.h"

#include <cstdint>
#include <filesystem>
#include <vector>

struct SelectionState {
    // The selected block, valid while `active` and only for the map it was made on: its number and
    // its file, wherever the working folder is.
    bool active = false;
    CellRange cells;
    int32_t map = -1;
    std::filesystem::path file;
    // A selection of any set of cells (picked by colour): a byte a cell of the grid, 1 for a
    // selected one, `cells` their bounding block; empty for a block selection.
    std::vector<uint8_t> picked;
    // A right drag under way: the cell it began on.
    bool dragging = false;
    int32_t anchorRow = 0;
    int32_t anchorColumn = 0;
    // The cells last copied, and the stamp made of them (mirrored and turned as the user asked).
    CellBlock copied;
    // They went onto the system clipboard as text (a paste then answers to what it holds).
    bool copiedOnClipboard = false;
    bool stampActive = false;
    CellBlock stamp;
    // The left press under way placed the stamp: it paints nothing more until its release.
    bool stamping = false;
};

// The loaded map's file wherever the working folder is: what a selection belongs to.
std::filesystem::path LoadedFile();
// The selection, when there is one for the loaded map.
bool HasSelection();
// A right press over a cell begins a selection there; moves and the release extend it to the
// cell under the mouse, clamped to the map.
void BeginSelection(int32_t row, int32_t column);
void ExtendSelection(int32_t row, int32_t column);
void EndSelectionDrag();
void SelectWholeMap();
// Drops the selection and the stamp; false when there was neither.
bool DropSelectionAndStamp();

// Copies the selected cells; false without a selection.
bool CopySelection();
// Sets the selected cells, but the map's ring, to "everyone passes" as one step.
bool ClearSelection();

// Makes a block the stamp.
void StartStamp(const CellBlock& block);
// Drops the stamp (a brush was chosen).
void DropStamp();
bool StampActive();
// What X, Y, Z and Shift+Z do: mirror or turn the stamp; false without one.
enum class StampTurn { LeftRight, TopBottom, Clockwise, Anticlockwise };
bool TurnStamp(StampTurn turn);
// The cells the stamp covers with its centre at a cell.
CellRange StampRangeAt(int32_t row, int32_t column);
// Places the stamp with its centre at a cell, within the open stroke; false when nothing changed.
bool PlaceStampAt(int32_t row, int32_t column);
// The grid as it would be with the stamp placed at a cell (and at its mirrored places while a
// symmetric mode is on), for the screen to show.
void GridWithStampAt(AreaGrid& grid, int32_t row, int32_t column);
