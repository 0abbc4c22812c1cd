// Cells picked from the map's picture: Ctrl + right click selects the cells joined by their
// sides to the clicked one whose colour (the average of the cell's pixels) is within the
// tolerance of its colour, Ctrl + Shift + right click every such cell of the map. Page Up and
// Page Down widen and narrow the tolerance and the selection follows. A map without a picture
// is picked by the cells' values instead, which is said once. Enter paints the selection with
// the lit brush as one step.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <string>

constexpr int32_t ToleranceStep = 8;
constexpr int32_t MaxTolerance = 255;

// Ctrl + right click (Shift: the whole map) over a cell of the loaded map.
void PickCellsAt(int32_t row, int32_t column, bool wholeMap);
// Whether the selection on screen was picked by colour (or value).
bool PickedSelectionShown();
// Page Up (+1) and Page Down (-1) while a picked selection is shown; false otherwise.
bool StepTolerance(int32_t direction);
// Enter: the selection painted with the lit brush, within the symmetric mode; the cross brush
// sets the cross on every selected cell, or takes it off when all have it. False when there is
// no selection or nothing changed.
bool PaintSelectionWithBrush();
// The set's dashed outline around its edges, within the view.
void DrawPickedOutline(HDC dc);
// The bottom bar's tolerance text (Windows-1250) while a picked selection is shown.
std::string PickText();
