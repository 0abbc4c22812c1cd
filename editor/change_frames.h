// Frames around cells: the cells that changed (the editor's changes view, the tool's picture of
// a difference) and the conflicts of a merge, each in a colour used for nothing else, visible at
// every cell size over the picture and the overlay.
#pragma once

#include "editor/overlay.h"
#include "maps/area_difference.h"
#include "platform/win32.h"

#include <vector>

constexpr COLORREF ChangeFrameColour = RGB(255, 0, 255);
constexpr COLORREF ConflictFrameColour = RGB(255, 140, 0);

// How wide a frame is at a cell size: a fifth of the cell, at least one pixel.
int32_t CellFrameWidth(int32_t cellSize);

// Draws a frame inside each of the cells that lies in the view.
void DrawCellFrames(HDC dc, const std::vector<CellPosition>& cells, const GridView& view, COLORREF colour);
