// The symmetric mode (M): off, mirror left to right, top to bottom, both, half turn about the
// centre. While it is on, every change of cells is made at the mirrored places too, within the
// same step, the outer ring left as it is; the mode's axes are drawn over the view.
#pragma once

#include "maps/area_grid.h"
#include "maps/symmetry.h"
#include "platform/win32.h"

#include <functional>
#include <string>

// M: the next mode.
void StepSymmetryMode();
SymmetryMode CurrentSymmetryMode();
// Makes a change of the grid (given to `change`) and, while a mode is on, the same change at the
// mirrored places. True when a cell changed.
bool MirroredChange(const std::function<bool(AreaGrid&)>& change);
// The axes (or the centre of the half turn) over the part `area` of the view.
void DrawSymmetryAxes(HDC dc, const RECT& area);
// The bottom bar's name of the mode (Windows-1250), empty while it is off.
std::string SymmetryText();
