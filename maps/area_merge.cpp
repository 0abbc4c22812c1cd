// The three-way merge of area maps, field by field and cell by cell.
#include "maps/area_merge.h"

#include <utility>

namespace {

// The three-way rule for one value: one side's change wins, both the same is taken, both
// different keeps OURS and conflicts.
template <class T>
bool MergeValue(const T& base, const T& ours, const T& theirs, T& merged) {
    // Equal sides are tested first, so the same change made twice is no conflict even though both
    // differ from the base.
    if (ours == theirs || theirs == base) {
        merged = ours;
        return false;
    }
    if (ours == base) {
        merged = theirs;
        return false;
    }
    merged = ours;
    return true;
}

bool SameSize(const AreaMapRecord& a, const AreaMapRecord& b) { return a.width == b.width && a.height == b.height; }

}  // namespace

// Splitting the value lets changes to different fields join: base 0, ours 1, theirs 4 gives class
// 1 and cross 4, so 5 without conflict. Base 0, ours 1, theirs 2 keeps 1 and sets ClassField.
MergedCell MergeCell(int32_t base, int32_t ours, int32_t theirs) {
    MergedCell cell;
    int32_t passClass = 0;
    int32_t cross = 0;
    if (MergeValue(base & ClassBits, ours & ClassBits, theirs & ClassBits, passClass)) cell.conflicts |= ClassField;
    if (MergeValue(base & CrossBit, ours & CrossBit, theirs & CrossBit, cross)) cell.conflicts |= CrossField;
    cell.value = passClass | cross;
    return cell;
}

AreaMergeResult MergeAreaMaps(const AreaMapVersion& base, const AreaMapVersion& ours, const AreaMapVersion& theirs) {
    AreaMergeResult result;
    // Starting from a full copy of OURS makes the early return below correct and gives the merged
    // cells their length, so the loop can assign by index.
    result.merged = ours;
    if (!SameSize(ours.record, theirs.record)) {
        result.size = true;
        return result;
    }
    const AreaMapRecord& b = base.record;
    const AreaMapRecord& o = ours.record;
    const AreaMapRecord& t = theirs.record;
    AreaMapRecord& merged = result.merged.record;

    // Paired, the two coordinates count as one value: OURS moving only X and THEIRS only Y is a
    // conflict, not a mix of both.
    const std::pair<int32_t, int32_t> startBase{b.startX, b.startY};
    const std::pair<int32_t, int32_t> startOurs{o.startX, o.startY};
    const std::pair<int32_t, int32_t> startTheirs{t.startX, t.startY};
    std::pair<int32_t, int32_t> start;
    result.startView = MergeValue(startBase, startOurs, startTheirs, start);
    merged.startX = start.first;
    merged.startY = start.second;
    result.tail = MergeValue(base.tail, ours.tail, theirs.tail, result.merged.tail);

    const bool threeWay = SameSize(b, o);
    const size_t count = static_cast<size_t>(o.width) * static_cast<size_t>(o.height);
    // The bounds on both cell lists guard against records shorter than their size says; cells past
    // the shorter list keep OURS' value.
    for (size_t i = 0; i < count && i < o.cells.size() && i < t.cells.size(); ++i) {
        MergedCell cell;
        if (threeWay && i < b.cells.size()) {
            cell = MergeCell(b.cells[i], o.cells[i], t.cells[i]);
        } else {
            // No base of this size: every field where the two sides differ conflicts.
            cell.value = o.cells[i];
            // The XOR leaves just the differing bits: 5 against 1 gives 4, so only the cross
            // conflicts.
            const int32_t differ = o.cells[i] ^ t.cells[i];
            if (differ & ClassBits) cell.conflicts |= ClassField;
            if (differ & CrossBit) cell.conflicts |= CrossField;
        }
        merged.cells[i] = cell.value;
        // The index turns back into a place by the width: in a map 64 wide, cell 200 is row 3,
        // column 8. A width of 0 makes the count 0, so the division is never reached.
        if (cell.conflicts != 0)
            result.cells.push_back(CellConflict{static_cast<int32_t>(i / static_cast<size_t>(o.width)),
                                                static_cast<int32_t>(i % static_cast<size_t>(o.width)),
                                                cell.conflicts});
    }
    return result;
}
