// The three-way merge of area maps: a table of what each side changed (each field on one side,
// both the same, both different; start view; tail; sizes), and random changes on random bases.
#include "maps/area_difference.h"
#include "maps/area_merge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Merges two changed versions of a map against their common base and checks both the merged values
// and the reported conflicts. Most tests copy a version built here, change cells, start view or
// tail on either side, and pass all three to MergeAreaMaps. A field changed on one side takes that
// change; one changed differently on both keeps ours and is reported. The tables fix single cases,
// the generated test works out the same rule independently from the final cells, and the last test
// covers ChangedCells, which compares two maps without a base.
AreaMapVersion Plain(int32_t width, int32_t height, int32_t seed = 0) {
    AreaMapVersion version;
    AreaMapRecord& map = version.record;
    map.width = width;
    map.height = height;
    map.startX = 5;
    map.startY = 9;
    for (int32_t i = 0; i < width * height; ++i) map.cells.push_back((i * 5 + i / width + seed) % 8);
    version.tail = {1, 2, 3};
    return version;
}

// Gives a reference, so tests can assign or flip bits in place. Row and column are not checked: a
// column past the width would land in a later row.
int32_t& At(AreaMapVersion& version, int32_t row, int32_t column) {
    return version.record.cells[static_cast<size_t>(row * version.record.width + column)];
}

// `merged` is the whole cell value, while `conflicts` is a set of field bits. A conflict in one
// field does not stop the other from merging: base 0, ours 1, theirs 6 gives class 1 from ours and
// the cross from theirs, so 5 with ClassField.
struct CellCase {
    const char* name;
    int32_t base, ours, theirs;
    int32_t merged;
    uint8_t conflicts;
};

// Class is bits 0-1, the cross bit 2.
const CellCase CellCases[] = {
    {"nothing changed", 5, 5, 5, 5, 0},
    {"class changed by ours", 1, 3, 1, 3, 0},
    {"class changed by theirs", 1, 1, 2, 2, 0},
    {"class changed the same on both", 1, 2, 2, 2, 0},
    {"class changed differently", 1, 2, 3, 2, ClassField},
    {"cross set by ours", 2, 6, 2, 6, 0},
    {"cross set by theirs", 2, 2, 6, 6, 0},
    {"cross cleared on both", 7, 3, 3, 3, 0},
    {"cross set by ours on a cell of class 0", 0, 4, 0, 4, 0},
    {"class by ours, cross by theirs on one cell", 1, 3, 5, 7, 0},
    {"cross by ours, class by theirs on one cell", 0, 4, 2, 6, 0},
    {"class differently, cross one-sided", 0, 1, 6, 5, ClassField},
    {"class differently and cross by theirs, class kept from ours", 0, 1, 7, 5, ClassField},
    {"both fields of both sides differ: ours cleared the cross, theirs changed the class", 4, 0, 5, 1, 0},
};

TEST(MergeCellTable, EachFieldMergesApart) {
    for (const CellCase& c : CellCases) {
        // Base 1, ours 3, theirs 5 shows the split: ours changed the class to 3, theirs set the
        // cross, and the result 7 has both without a conflict.
        const MergedCell cell = MergeCell(c.base, c.ours, c.theirs);
        EXPECT_EQ(cell.value, c.merged) << c.name;
        EXPECT_EQ(cell.conflicts, c.conflicts) << c.name;
    }
}

TEST(MergeCellTable, EveryCaseGivesTheSameThroughTheWholeMap) {
    AreaMapVersion base = Plain(64, 64), ours = base, theirs = base;
    std::vector<CellConflict> expected;
    int32_t row = 1;
    for (const CellCase& c : CellCases) {
        // Each case gets its own row in column 7, starting at row 1, so cases cannot touch each
        // other. The other cells are equal in all three maps and must not be reported.
        At(base, row, 7) = c.base;
        At(ours, row, 7) = c.ours;
        At(theirs, row, 7) = c.theirs;
        // Conflicts are collected by rising row, and the comparison below depends on that order.
        // The table gives rows 5, 12 and 13.
        if (c.conflicts != 0) expected.push_back(CellConflict{row, 7, c.conflicts});
        ++row;
    }
    const AreaMergeResult result = MergeAreaMaps(base, ours, theirs);
    EXPECT_EQ(result.cells, expected);
    row = 1;
    for (const CellCase& c : CellCases) {
        EXPECT_EQ(result.merged.record.cells[static_cast<size_t>(row * 64 + 7)], c.merged) << c.name;
        ++row;
    }
    EXPECT_FALSE(result.startView);
    EXPECT_FALSE(result.tail);
    EXPECT_FALSE(result.size);
}

// The start view is held as a pair because both coordinates merge as one field. An empty tail is a
// value of its own, not a sign of no change.
struct WholeCase {
    const char* name;
    std::pair<int32_t, int32_t> startOurs, startTheirs, startMerged;
    std::vector<uint8_t> tailOurs, tailTheirs, tailMerged;
    bool startConflict, tailConflict;
};

TEST(MergeAreaMapsTable, StartViewAndTailAreFields) {
    // The base: start view 5, 9 and tail 1, 2, 3.
    const WholeCase cases[] = {
        {"neither", {5, 9}, {5, 9}, {5, 9}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, false, false},
        {"start view by ours", {6, 9}, {5, 9}, {6, 9}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, false, false},
        {"start view by theirs", {5, 9}, {5, 10}, {5, 10}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, false, false},
        {"start view the same on both", {7, 7}, {7, 7}, {7, 7}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, false, false},
        {"start view x by one, y by the other", {6, 9}, {5, 10}, {6, 9}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, true, false},
        {"tail by theirs", {5, 9}, {5, 9}, {5, 9}, {1, 2, 3}, {9}, {9}, false, false},
        {"tail by ours, cut away", {5, 9}, {5, 9}, {5, 9}, {}, {1, 2, 3}, {}, false, false},
        {"tail the same on both", {5, 9}, {5, 9}, {5, 9}, {4, 4}, {4, 4}, {4, 4}, false, false},
        {"tail differently", {5, 9}, {5, 9}, {5, 9}, {4}, {5}, {4}, false, true},
    };
    for (const WholeCase& c : cases) {
        const AreaMapVersion base = Plain(64, 64);
        AreaMapVersion ours = base, theirs = base;
        // If one side moves x and the other y, both have changed the pair: base (5, 9), ours (6,
        // 9), theirs (5, 10) is a conflict and keeps (6, 9), not (6, 10).
        std::tie(ours.record.startX, ours.record.startY) = c.startOurs;
        std::tie(theirs.record.startX, theirs.record.startY) = c.startTheirs;
        ours.tail = c.tailOurs;
        theirs.tail = c.tailTheirs;
        const AreaMergeResult result = MergeAreaMaps(base, ours, theirs);
        EXPECT_EQ(std::pair(result.merged.record.startX, result.merged.record.startY), c.startMerged) << c.name;
        EXPECT_EQ(result.merged.tail, c.tailMerged) << c.name;
        EXPECT_EQ(result.startView, c.startConflict) << c.name;
        EXPECT_EQ(result.tail, c.tailConflict) << c.name;
        EXPECT_EQ(result.clean(), !c.startConflict && !c.tailConflict) << c.name;
        // The cells are equal in all three versions, so a start view or tail conflict must not add
        // cell conflicts.
        EXPECT_TRUE(result.cells.empty()) << c.name;
    }
}

TEST(MergeAreaMapsTable, SizesDecideWhetherCellsMerge) {
    {
        // Ours and theirs of different sizes: ours whole, the whole file a conflict.
        const AreaMapVersion base = Plain(64, 64);
        AreaMapVersion ours = base;
        // One flipped bit makes ours differ from the base, so the check below can tell whether
        // ours or the base was kept.
        At(ours, 3, 3) ^= 1;
        const AreaMapVersion theirs = Plain(96, 80, 2);
        const AreaMergeResult result = MergeAreaMaps(base, ours, theirs);
        EXPECT_TRUE(result.size);
        EXPECT_FALSE(result.clean());
        EXPECT_EQ(result.merged.record.cells, ours.record.cells);
        EXPECT_EQ(result.merged.record.width, 64);
    }
    {
        // Only the base differs: the two sides merged two-way, each difference a conflict of
        // the fields that differ, ours' value kept.
        const AreaMapVersion base = Plain(64, 64);
        AreaMapVersion ours = Plain(96, 80, 1), theirs = ours;
        // The masks choose the fields: 4 flips only the cross, 3 only the class bits, and 5 one
        // class bit and the cross. Without a base of the same size, nothing can tell which side
        // made a change, so each difference is a conflict.
        At(theirs, 10, 20) = At(ours, 10, 20) ^ 4;
        At(theirs, 11, 2) = At(ours, 11, 2) ^ 3;
        At(theirs, 11, 3) = At(ours, 11, 3) ^ 5;
        const AreaMergeResult result = MergeAreaMaps(base, ours, theirs);
        EXPECT_FALSE(result.size);
        const std::vector<CellConflict> expected = {
            {10, 20, CrossField}, {11, 2, ClassField}, {11, 3, ClassField | CrossField}};
        EXPECT_EQ(result.cells, expected);
        EXPECT_EQ(result.merged.record.cells, ours.record.cells);
        EXPECT_EQ(result.merged.record.width, 96);
        EXPECT_EQ(result.merged.record.height, 80);
    }
}

// Random bases, random changes of random cells on each side (some cells changed on both, some
// of those the same way): every one-sided change is in the result, and the conflicts are
// exactly the cells whose fields both sides changed differently.
TEST(MergeAreaMapsGenerated, OneSidedChangesStayAndConflictsAreExactlyTheCrossedOnes) {
    // The fixed seed repeats the same rounds on each run, so a failing round number can be
    // reproduced.
    std::mt19937 random(20270103);
    for (int round = 0; round < 40; ++round) {
        const bool wide = random() % 2 == 0;
        const int32_t width = wide ? 96 : 64, height = wide ? 80 : 64;
        AreaMapVersion base = Plain(width, height);
        for (int32_t& cell : base.record.cells) cell = static_cast<int32_t>(random() % 8);
        AreaMapVersion ours = base, theirs = base;
        const size_t count = base.record.cells.size();
        const int changes = static_cast<int>(random() % 300);
        for (int i = 0; i < changes; ++i) {
            // A cell can be drawn more than once, and a new value can equal the base. The draws
            // therefore do not say what changed; the expectation below is taken from the final
            // cells.
            const size_t at = random() % count;
            const int32_t value = static_cast<int32_t>(random() % 8);
            switch (random() % 4) {
            case 0:
                ours.record.cells[at] = value;
                break;
            case 1:
                theirs.record.cells[at] = value;
                break;
            case 2:
                // The same value on both sides must merge without a conflict, even where it
                // differs from the base.
                ours.record.cells[at] = theirs.record.cells[at] = value;
                break;
            default:
                ours.record.cells[at] = value;
                theirs.record.cells[at] = static_cast<int32_t>(random() % 8);
            }
        }
        const AreaMergeResult result = MergeAreaMaps(base, ours, theirs);
        std::vector<CellConflict> expected;
        for (size_t i = 0; i < count; ++i) {
            const int32_t b = base.record.cells[i], o = ours.record.cells[i], t = theirs.record.cells[i];
            const int32_t merged = result.merged.record.cells[i];
            uint8_t fields = 0;
            // Each field is cut out by its mask and judged alone, so one cell can have a conflict
            // in its class and a plain change in its cross.
            for (const auto& [mask, field] : {std::pair{ClassBits, ClassField}, std::pair{CrossBit, CrossField}}) {
                const int32_t bf = b & mask, of = o & mask, tf = t & mask, mf = merged & mask;
                // A conflict needs all three to differ: base 1, ours 2, theirs 3 is one, but base
                // 1, ours 2, theirs 2 is not and falls to the next branch.
                if (of != bf && tf != bf && of != tf) {
                    fields |= field;
                    EXPECT_EQ(mf, of) << "conflict keeps ours, cell " << i;
                } else if (of != bf) {
                    EXPECT_EQ(mf, of) << "ours' change, cell " << i;
                } else {
                    // Ours equals the base here, so theirs is right either way: it is the change,
                    // or the base value if nobody changed the field.
                    EXPECT_EQ(mf, tf) << "theirs' change or none, cell " << i;
                }
            }
            // One entry is made per cell with its fields combined. The index gives the position:
            // 100 at width 96 is row 1, column 4.
            if (fields != 0)
                expected.push_back(CellConflict{static_cast<int32_t>(i / static_cast<size_t>(width)),
                                                static_cast<int32_t>(i % static_cast<size_t>(width)), fields});
        }
        EXPECT_EQ(result.cells, expected) << "round " << round;
        // Start view, tail and size are the same in all three versions, so only cell conflicts can
        // make the result unclean.
        EXPECT_EQ(result.clean(), expected.empty());
    }
}

TEST(AreaDifference, ChangedCellsWhereBothMapsHaveThem) {
    AreaMapRecord a = Plain(64, 64).record;
    AreaMapRecord b = a;
    // Row 2, column 5 is index 133, and the second change is the very last cell, so a loop that
    // stops one row or column early fails.
    b.cells[static_cast<size_t>(2 * 64 + 5)] ^= 4;
    b.cells[static_cast<size_t>(63 * 64 + 63)] ^= 1;
    EXPECT_EQ(ChangedCells(a, b), (std::vector<CellPosition>{{2, 5}, {63, 63}}));
    EXPECT_TRUE(ChangedCells(a, a).empty());

    AreaGrid grid{};
    GridFromRecord(b, grid);
    // The same positions must come back from a grid as from a record, which shows that cells are
    // matched by row and column.
    EXPECT_EQ(ChangedCells(a, grid, 64, 64), (std::vector<CellPosition>{{2, 5}, {63, 63}}));
    // A bigger map than the record: only the block both have is compared.
    Cell(grid, 70, 90) = 7;
    EXPECT_EQ(ChangedCells(a, grid, 96, 80), (std::vector<CellPosition>{{2, 5}, {63, 63}}));
}

}  // namespace
