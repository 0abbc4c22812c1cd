// The places a cell mirrors to in each symmetric mode, on the centre lines of odd and even
// sizes, and the copying of changed cells that leaves the ring alone.
#include "maps/symmetry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::vector<std::pair<int32_t, int32_t>> Places(int32_t row, int32_t column, int32_t width, int32_t height,
                                                SymmetryMode mode) {
    CellPlace places[4];
    const int32_t count = MirroredPlaces(row, column, width, height, mode, places);
    std::vector<std::pair<int32_t, int32_t>> found;
    for (int32_t i = 0; i < count; ++i) found.emplace_back(places[i].row, places[i].column);
    std::sort(found.begin() + 1, found.end());
    return found;
}

TEST(Symmetry, MirroredPlacesInEachMode) {
    using P = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        SymmetryMode mode;
        int32_t width, height, row, column;
        P places;  // the cell first, then the others in order
    };
    const Case cases[] = {
        {SymmetryMode::Off, 96, 80, 10, 20, {{10, 20}}},
        {SymmetryMode::LeftRight, 96, 80, 10, 20, {{10, 20}, {10, 75}}},
        {SymmetryMode::TopBottom, 96, 80, 10, 20, {{10, 20}, {69, 20}}},
        {SymmetryMode::Both, 96, 80, 10, 20, {{10, 20}, {10, 75}, {69, 20}, {69, 75}}},
        {SymmetryMode::HalfTurn, 96, 80, 10, 20, {{10, 20}, {69, 75}}},
        {SymmetryMode::Both, 64, 64, 31, 32, {{31, 32}, {31, 31}, {32, 31}, {32, 32}}},
        // The centre lines of odd sizes map to themselves.
        {SymmetryMode::LeftRight, 65, 79, 3, 32, {{3, 32}}},
        {SymmetryMode::Both, 65, 79, 39, 10, {{39, 10}, {39, 54}}},
        {SymmetryMode::HalfTurn, 65, 79, 39, 32, {{39, 32}}},
        {SymmetryMode::Both, 65, 79, 39, 32, {{39, 32}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.width);
        EXPECT_EQ(Places(c.row, c.column, c.width, c.height, c.mode), c.places);
    }
    EXPECT_EQ(NextSymmetryMode(SymmetryMode::Off), SymmetryMode::LeftRight);
    EXPECT_EQ(NextSymmetryMode(SymmetryMode::LeftRight), SymmetryMode::TopBottom);
    EXPECT_EQ(NextSymmetryMode(SymmetryMode::TopBottom), SymmetryMode::Both);
    EXPECT_EQ(NextSymmetryMode(SymmetryMode::Both), SymmetryMode::HalfTurn);
    EXPECT_EQ(NextSymmetryMode(SymmetryMode::HalfTurn), SymmetryMode::Off);
}

// Each run of a change on the map turned over: a brush next to the ring, a cell that already
// holds the brush's value (its mirrored place is painted all the same), a toggle whose mirrored
// footprint overlaps its own (each cell toggled once), and the first run's value where runs meet.
TEST(Symmetry, AChangeIsMadeAtTheMirroredPlacesButNeverOnTheRing) {
    AreaGrid start;
    start.fill(0);
    ClearMap(start, 96, 80);
    Cell(start, 10, 10) = NoAir;
    const auto paint = [](int32_t row, int32_t column, int32_t size, Brush brush) {
        return [=](AreaGrid& grid) { return PaintRange(grid, 96, 80, SquareAround(row, column, size), brush); };
    };
    const auto changedCells = [&](const AreaGrid& grid) {
        int32_t n = 0;
        for (size_t i = 0; i < grid.size(); ++i) n += grid[i] != start[i];
        return n;
    };

    AreaGrid grid = start;
    EXPECT_TRUE(ChangeSymmetrically(grid, 96, 80, SymmetryMode::Both, paint(1, 1, 3, NoGroundBrush)));
    for (const auto& [row, column] : {std::pair{1, 1}, {1, 94}, {78, 1}, {78, 94}, {2, 2}, {77, 93}})
        EXPECT_EQ(Cell(grid, row, column), NoGround) << row << "," << column;
    EXPECT_EQ(Cell(grid, 0, 95), NobodyPasses);
    EXPECT_EQ(changedCells(grid), 16);

    grid = start;
    EXPECT_TRUE(ChangeSymmetrically(grid, 96, 80, SymmetryMode::HalfTurn, paint(10, 10, 1, NoAirBrush)));
    EXPECT_EQ(Cell(grid, 69, 85), NoAir) << "painted where the cell itself held the value already";
    EXPECT_EQ(changedCells(grid), 1);

    grid = start;
    // Columns 45 to 49 and their mirror 46 to 50 (the centre line lies between 47 and 48).
    EXPECT_TRUE(ChangeSymmetrically(grid, 96, 80, SymmetryMode::LeftRight, paint(40, 47, 5, NoBuildBrush)));
    for (int32_t column = 45; column <= 50; ++column) EXPECT_EQ(Cell(grid, 40, column), NoBuildFlag) << column;
    EXPECT_EQ(changedCells(grid), 5 * 6);

    grid = start;
    // A stamp-like change of two values across the centre: where the runs meet, the first wins.
    const auto block = [](AreaGrid& g) {
        Cell(g, 30, 47) = NoGround;
        Cell(g, 30, 48) = NoAir;
        return true;
    };
    EXPECT_TRUE(ChangeSymmetrically(grid, 96, 80, SymmetryMode::LeftRight, block));
    EXPECT_EQ(Cell(grid, 30, 47), NoGround);
    EXPECT_EQ(Cell(grid, 30, 48), NoAir);

    grid = start;
    EXPECT_FALSE(ChangeSymmetrically(grid, 96, 80, SymmetryMode::Both, [](AreaGrid&) { return false; }));
    EXPECT_TRUE(ChangeSymmetrically(grid, 96, 80, SymmetryMode::Off, paint(5, 5, 1, NoPassBrush)));
    EXPECT_EQ(changedCells(grid), 1);
}

}  // namespace
