// The undo and redo history of the grid.
#include "maps/edit_history.h"

// Keeps edits as lists of changed cells, each with its old and new value, and replays them either
// way. A step comes from comparing two grids, either around beginStep and endStep or both handed
// to recordStep, and enters through keep, which enforces the limits. Undo and redo move steps
// between done_ and undone_, and bytes_ counts both lists. The 16-bit cell index in a change is
// why the grid's size is limited here.
static_assert(GridRows * GridColumns <= 65536, "a cell's index fits 16 bits");

void EditHistory::clear(uint64_t version) {
    version_ = version;
    before_.reset();
    done_.clear();
    undone_.clear();
    bytes_ = 0;
}

void EditHistory::beginStep(const AreaGrid& grid) {
    // A step still open is closed and kept first, so its edits are not lost when the snapshot is
    // replaced.
    if (before_) endStep(grid);
    before_ = std::make_unique<AreaGrid>(grid);
}

namespace {

template <typename Changes>
void AddDifferences(const AreaGrid& before, const AreaGrid& after, Changes& changes) {
    for (size_t i = 0; i < after.size(); ++i)
        if (before[i] != after[i])
            changes.push_back({static_cast<uint16_t>(i), static_cast<uint8_t>(before[i]), static_cast<uint8_t>(after[i])});
}

}  // namespace

void EditHistory::endStep(const AreaGrid& grid) {
    if (!before_) return;
    Step step;
    AddDifferences(*before_, grid, step.changes);
    before_.reset();
    // A step that changed nothing must not reach keep, which would throw away the redo steps.
    if (step.changes.empty()) return;
    keep(std::move(step));
}

void EditHistory::recordStep(const AreaGrid& before, MapSize sizeBefore, const AreaGrid& after, MapSize sizeAfter) {
    // The open step is closed against the grid as it was before this change, so the two stay
    // separate steps.
    if (before_) endStep(before);
    Step step;
    AddDifferences(before, after, step.changes);
    // Sizes are stored only when they differ; undo and redo take equal sizes to mean that the map
    // was not resized.
    if (!(sizeBefore == sizeAfter)) {
        step.sizeBefore = sizeBefore;
        step.sizeAfter = sizeAfter;
    }
    if (step.changes.empty() && step.sizeBefore == step.sizeAfter) return;
    keep(std::move(step));
}

void EditHistory::recordStep(const AreaGrid& before, const MapStand& standBefore, const AreaGrid& after,
                             const MapStand& standAfter) {
    if (before_) endStep(before);
    Step step;
    AddDifferences(before, after, step.changes);
    if (!(standBefore.size == standAfter.size)) {
        step.sizeBefore = standBefore.size;
        step.sizeAfter = standAfter.size;
    }
    step.standChanged = !(standBefore == standAfter);
    step.standBefore = standBefore;
    step.standAfter = standAfter;
    // Set before the early return, so the current version follows the stand even when no step is
    // kept.
    version_ = standAfter.version;
    if (step.changes.empty() && !step.standChanged) return;
    keep(std::move(step));
}

void EditHistory::rebase(uint64_t version) {
    // Only stands at the current version are renumbered: with version_ 5, rebase(9) turns each 5
    // into 9 and leaves a 3 alone. version_ itself must change last, as the comparison reads it.
    const auto move = [&](MapStand& stand) {
        if (stand.version == version_) stand.version = version;
    };
    for (Step& step : done_) {
        move(step.standBefore);
        move(step.standAfter);
    }
    for (Step& step : undone_) {
        move(step.standBefore);
        move(step.standAfter);
    }
    version_ = version;
}

bool EditHistory::undo(AreaGrid& grid, MapStand& stand) {
    MapSize size = stand.size;
    if (!undo(grid, &size)) return false;
    stand.size = size;
    // The inner undo has just moved the step to the back of undone_, so this is the one taken
    // back. Redo finds its step at the back of done_ in the same way.
    const Step& step = undone_.back();
    if (step.standChanged) {
        stand = step.standBefore;
        version_ = stand.version;
    }
    return true;
}

bool EditHistory::redo(AreaGrid& grid, MapStand& stand) {
    MapSize size = stand.size;
    if (!redo(grid, &size)) return false;
    stand.size = size;
    const Step& step = done_.back();
    if (step.standChanged) {
        stand = step.standAfter;
        version_ = stand.version;
    }
    return true;
}

void EditHistory::keep(Step step) {
    // A new step starts from the present grid, so the undone steps no longer fit and go, along
    // with their bytes.
    for (const Step& dropped : undone_) bytes_ -= BytesOf(dropped);
    undone_.clear();
    bytes_ += BytesOf(step);
    // Added before trimming, so a step larger than MaxBytes on its own is dropped as well and
    // leaves nothing to undo.
    done_.push_back(std::move(step));
    while (done_.size() > MaxSteps || (bytes_ > MaxBytes && !done_.empty())) dropOldest();
}

void EditHistory::dropOldest() {
    // The size must be taken off while the step still exists.
    bytes_ -= BytesOf(done_.front());
    done_.pop_front();
}

bool EditHistory::undo(AreaGrid& grid, MapSize* size) {
    // An edit in progress becomes a step first and is then the one undone.
    if (before_) endStep(grid);
    if (done_.empty()) return false;
    Step step = std::move(done_.back());
    done_.pop_back();
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change)
        grid[change->index] = change->before;
    if (size != nullptr && !(step.sizeBefore == step.sizeAfter)) *size = step.sizeBefore;
    undone_.push_back(std::move(step));
    return true;
}

bool EditHistory::redo(AreaGrid& grid, MapSize* size) {
    // If the open step holds changes, keeping it empties undone_, and the redo then returns false.
    if (before_) endStep(grid);
    if (undone_.empty()) return false;
    Step step = std::move(undone_.back());
    undone_.pop_back();
    for (const Change& change : step.changes) grid[change.index] = change.after;
    if (size != nullptr && !(step.sizeBefore == step.sizeAfter)) *size = step.sizeAfter;
    done_.push_back(std::move(step));
    return true;
}
