// The undo history's bounds: at least the last 500 steps, at most 16 MiB, the oldest dropped
// first.
#include "maps/edit_history.h"

#include <gtest/gtest.h>

namespace {

TEST(EditHistory, KeepsAtLeastTheLast500StepsInAtMost16MiB) {
    EditHistory history;
    AreaGrid grid{};
    // 600 steps of one cell each: the newest 500 at least stay.
    for (int step = 0; step < 600; ++step) {
        history.beginStep(grid);
        grid[static_cast<size_t>(step)] = 1 + step % 7;
        history.endStep(grid);
    }
    EXPECT_GE(history.undoSteps(), 500u);
    int undone = 0;
    while (history.undo(grid)) ++undone;
    EXPECT_EQ(undone, static_cast<int>(history.redoSteps()));
    EXPECT_EQ(grid[599], 0);
    EXPECT_EQ(grid[100], 0);
    // Steps that change every cell: the oldest go to keep the memory bound, 500 still fit.
    EditHistory large;
    AreaGrid full{};
    for (int step = 0; step < 700; ++step) {
        large.beginStep(full);
        for (int32_t& cell : full) cell = (cell + 1) % 8;
        large.endStep(full);
        ASSERT_LE(large.bytes(), EditHistory::MaxBytes);
    }
    EXPECT_GE(large.undoSteps(), 500u);
    EXPECT_LT(large.undoSteps(), 700u);
}

// The README promises the last 500 steps: past the history's bound the oldest steps go, never
// the newest, and steps that can no longer be redone give their memory back.
TEST(EditHistory, PastItsBoundItDropsTheOldestStepsAndKeepsTheNewest500) {
    constexpr int Promised = 500;
    EditHistory history;
    AreaGrid grid{};
    constexpr int Steps = 1500;
    for (int step = 0; step < Steps; ++step) {
        history.beginStep(grid);
        grid[static_cast<size_t>(step)] = 1 + step % 7;
        history.endStep(grid);
    }
    for (int step = Steps - 1; step >= Steps - Promised; --step) {
        ASSERT_TRUE(history.undo(grid)) << "step " << step;
        ASSERT_EQ(grid[static_cast<size_t>(step)], 0) << "the newest step left is undone first";
        ASSERT_EQ(grid[static_cast<size_t>(step - 1)], 1 + (step - 1) % 7);
    }

    // Whole-map steps, each undone and replaced by a new one many times over.
    EditHistory large;
    AreaGrid full{};
    const auto wholeMapStep = [&large, &full] {
        large.beginStep(full);
        for (int32_t& cell : full) cell = (cell + 1) % 8;
        large.endStep(full);
    };
    for (int step = 0; step < Promised; ++step) wholeMapStep();
    for (int round = 0; round < 2000; ++round) {
        ASSERT_TRUE(large.undo(full));
        wholeMapStep();
    }
    int undone = 0;
    while (large.undo(full)) ++undone;
    EXPECT_GE(undone, Promised) << "dropped redo steps still counted against the memory bound";
}

}  // namespace
