// A copied set of cells: its block's rows mark the cells outside it with '.', which a block's
// text reads back and a whole map's text refuses; mirroring and turning carry the marks along,
// and placing leaves the cells under them as they are.
#include "maps/cell_block.h"
#include "maps/cell_text.h"

#include <gtest/gtest.h>

namespace {

CellBlock LShape() {
    CellBlock block;
    block.width = 3;
    block.height = 2;
    block.cells = {2, 2, 2, 1, NoCell, NoCell};
    return block;
}

TEST(SetBlock, TheTextMarksTheCellsOutsideAndReadsThemBack) {
    EXPECT_EQ(CellBlockText(LShape()), "222\r\n1..\r\n");
    CellBlock read;
    ASSERT_TRUE(ReadCellBlockText("222\n1..\n", read).ok());
    EXPECT_EQ(read, LShape());
    // A whole map holds every cell: a mark there is refused with its place.
    AreaMapRecord map;
    std::string text = "size 64 x 64\n";
    for (int row = 0; row < 64; ++row) text += std::string(64, row == 3 ? '.' : '0') + "\n";
    const CellTextResult result = ReadCellText(text, CellTextForm::WholeMap, map);
    EXPECT_EQ(result.problem, CellTextProblem::BadCell);
}

TEST(SetBlock, MarksTravelWithMirrorsAndTurnsAndAreNotPlaced) {
    EXPECT_EQ(MirroredLeftRight(LShape()).cells, (std::vector<int32_t>{2, 2, 2, NoCell, NoCell, 1}));
    EXPECT_EQ(TurnedClockwise(LShape()).cells, (std::vector<int32_t>{1, 2, NoCell, 2, NoCell, 2}));
    AreaGrid grid;
    grid.fill(3);
    ClearMap(grid, 64, 64);
    Cell(grid, 11, 11) = NoGround | NoBuildFlag;
    EXPECT_TRUE(PlaceBlock(grid, 64, 64, LShape(), 10, 10));
    EXPECT_EQ(Cell(grid, 10, 12), NoAir);
    EXPECT_EQ(Cell(grid, 11, 10), NoGround);
    EXPECT_EQ(Cell(grid, 11, 11), NoGround | NoBuildFlag) << "under a mark: as it was";
    EXPECT_EQ(Cell(grid, 11, 12), EveryonePasses);
}

}  // namespace
