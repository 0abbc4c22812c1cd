// Symmetric maps: the places a cell mirrors to in each symmetric mode, and the copying of changed
// cells to their mirrored places. Column c mirrors to width - 1 - c, row r to height - 1 - r; the
// outer ring is never written.
#pragma once

#include "maps/area_grid.h"

#include <cstdint>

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

// Every cell of the map that differs between `before` and `grid` is copied to its mirrored
// places, but not onto the ring. Where several places of one set changed, the first changed in
// reading order gives the value. True when a cell changed.
bool MirrorChangedCells(AreaGrid& grid, const AreaGrid& before, int32_t mapWidth, int32_t mapHeight,
                        SymmetryMode mode);
