// The three-way merge of area maps as a pure function: what two sides each changed since their
// common base, put together, with a list of what both changed differently. How a conflict is
// shown (a message, a mark on the screen) is the caller's business.
#pragma once

#include "maps/area_map_format.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A map as a file holds it: the record the editor reads and the tail, the bytes after the
// written part (the game's own), kept as they are.
struct AreaMapVersion {
    AreaMapRecord record;
    std::vector<uint8_t> tail;
};

// The two fields of a cell, merged apart: the passability class (bits 0 and 1) and the
// no-building cross (bit 2).
enum CellField : uint8_t { ClassField = 1, CrossField = 2 };
constexpr int32_t ClassBits = 3;
constexpr int32_t CrossBit = 4;

// A cell both sides changed differently; the merged map holds OURS' value there.
struct CellConflict {
    int32_t row = 0;
    int32_t column = 0;
    uint8_t fields = 0;  // CellField bits
    bool operator==(const CellConflict&) const = default;
};

struct AreaMergeResult {
    AreaMapVersion merged;
    std::vector<CellConflict> cells;  // in row order, then column order
    bool startView = false;           // both moved the start view differently: OURS' kept
    bool tail = false;                // both changed the tail differently: OURS' kept
    // OURS and THEIRS are of different sizes: OURS is kept whole and the whole map is a conflict.
    bool size = false;
    bool clean() const { return cells.empty() && !startView && !tail && !size; }
};

// One cell's value merged field by field, and which fields conflict (CellField bits).
struct MergedCell {
    int32_t value = 0;
    uint8_t conflicts = 0;
};
MergedCell MergeCell(int32_t base, int32_t ours, int32_t theirs);

// Merges what OURS and THEIRS changed since BASE. A field changed on one side takes that side's
// value; changed the same way on both, that value; changed differently, OURS' value and a
// conflict. Where OURS and THEIRS agree in size but BASE has another, they are merged two-way:
// every cell where they differ is a conflict. The start view and the tail are merged like a field.
AreaMergeResult MergeAreaMaps(const AreaMapVersion& base, const AreaMapVersion& ours, const AreaMapVersion& theirs);
