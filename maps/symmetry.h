// Symmetric maps: the places a cell mirrors to in each symmetric mode, and a change of cells made
// at the mirrored places too. Column c mirrors to width - 1 - c, row r to height - 1 - r; the
// outer ring is never written.
#pragma once

#include "maps/area_grid.h"

#include <cstdint>
#include <functional>

// In the order M steps through them.
enum class SymmetryMode : int32_t { Off, LeftRight, TopBottom, Both, HalfTurn };
constexpr int32_t SymmetryModeCount = 5;

SymmetryMode NextSymmetryMode(SymmetryMode mode);

struct CellPlace {
    int32_t row = 0;
    int32_t column = 0;
};

// The places that mirror a cell, the cell itself first: one place with no mode, two with a
// mirror or the half turn, four with both mirrors (fewer where they coincide on a centre line).
// Returns how many were written to `places`.
int32_t MirroredPlaces(int32_t row, int32_t column, int32_t mapWidth, int32_t mapHeight, SymmetryMode mode,
                       CellPlace (&places)[4]);

// Makes a change at the mirrored places too: `change` runs on the grid, then on each mirrored
// image of the grid as it was before (the map turned over or about), and the cells it changed
// in an image are carried back to their places, the same change made there. A cell that an
// earlier run changed keeps that value; the ring is never written. True when a cell changed.
bool ChangeSymmetrically(AreaGrid& grid, int32_t mapWidth, int32_t mapHeight, SymmetryMode mode,
                         const std::function<bool(AreaGrid&)>& change);
