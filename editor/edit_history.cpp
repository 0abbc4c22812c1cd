// The undo and redo history of the grid.
#include "editor/edit_history.h"

// A step holds only the cells that differ between a full copy of the grid taken when it opens and
// the grid when it closes. Undo moves steps from done_ to undone_ and redo moves them back, so
// bytes_, which counts both, stays the same through those moves.
static_assert(GridRows * GridColumns <= 65536, "a cell's index fits 16 bits");

void EditHistory::clear() {
    before_.reset();
    done_.clear();
    undone_.clear();
    bytes_ = 0;
}

void EditHistory::beginStep(const AreaGrid& grid) {
    if (before_) endStep(grid);
    before_ = std::make_unique<AreaGrid>(grid);
}

void EditHistory::endStep(const AreaGrid& grid) {
    if (!before_) return;
    Step step;
    for (size_t i = 0; i < grid.size(); ++i)
        if ((*before_)[i] != grid[i])
            step.push_back(
                {static_cast<uint16_t>(i), static_cast<uint8_t>((*before_)[i]), static_cast<uint8_t>(grid[i])});
    before_.reset();
    // Returning here keeps the redo steps when a stroke changed nothing.
    if (step.empty()) return;
    for (const Step& dropped : undone_) bytes_ -= BytesOf(dropped);
    undone_.clear();
    bytes_ += BytesOf(step);
    done_.push_back(std::move(step));
    while (done_.size() > MaxSteps || (bytes_ > MaxBytes && !done_.empty())) dropOldest();
}

// Needs a step in done_; a newest step that alone exceeds MaxBytes is dropped too.
void EditHistory::dropOldest() {
    bytes_ -= BytesOf(done_.front());
    done_.pop_front();
}

bool EditHistory::undo(AreaGrid& grid) {
    // A stroke still open becomes the step taken back.
    if (before_) endStep(grid);
    if (done_.empty()) return false;
    Step step = std::move(done_.back());
    done_.pop_back();
    for (auto change = step.rbegin(); change != step.rend(); ++change) grid[change->index] = change->before;
    undone_.push_back(std::move(step));
    return true;
}

bool EditHistory::redo(AreaGrid& grid) {
    // An open step with changes empties undone_ here, so redo then returns false.
    if (before_) endStep(grid);
    if (undone_.empty()) return false;
    Step step = std::move(undone_.back());
    undone_.pop_back();
    for (const Change& change : step) grid[change.index] = change.after;
    done_.push_back(std::move(step));
    return true;
}
