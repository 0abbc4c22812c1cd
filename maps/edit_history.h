// Undo and redo of the grid. A step is what one operation changed (one stroke of a mouse
// button from press to release, one "Odstranit vse"): the grid is noted when the step begins,
// and when it ends only the cells that differ are kept, each with its value before and after.
// The history keeps the newest steps, at least 500 and at most 16 MiB of changes.
#pragma once

#include "maps/area_grid.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// A map's size in cells; a step that changed it (a map file read again at another size) gives
// the size to set back on undo and forward on redo.
struct MapSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const MapSize&) const = default;
};

// What the cells stand on besides themselves: the map's size, its start view and the version
// of the map's file they are based on (a number from the file's watch). A step that read the
// file again changes it; undo and redo take it back and forward with the cells.
struct MapStand {
    MapSize size;
    int32_t startX = 0;
    int32_t startY = 0;
    uint64_t version = 0;
    bool operator==(const MapStand&) const = default;
};

class EditHistory {
public:
    static constexpr size_t MaxSteps = 1000;
    static constexpr size_t MaxBytes = size_t{16} << 20;

    // Forgets every step (a map was loaded); the cells stand on `version`.
    void clear(uint64_t version = 0);
    // The version of the map's file the cells as they are now are based on.
    uint64_t version() const { return version_; }
    // The cells' version was written as `version` (a save): every step that stood on the old
    // one stands on the new one.
    void rebase(uint64_t version);
    // Notes the grid as a step begins; a step still open is ended first.
    void beginStep(const AreaGrid& grid);
    // Ends the open step: the cells that now differ make the step, which drops what could be
    // redone; a step that changed nothing is not kept.
    void endStep(const AreaGrid& grid);
    bool stepOpen() const { return static_cast<bool>(before_); }
    // Records one step from the grid `before` to the grid `after`, which may change the map's
    // size (the map's file read again); an open step is ended first against `before`.
    void recordStep(const AreaGrid& before, MapSize sizeBefore, const AreaGrid& after, MapSize sizeAfter);
    // The same with the start view and the version as well; the cells then stand on
    // `standAfter.version`.
    void recordStep(const AreaGrid& before, const MapStand& standBefore, const AreaGrid& after,
                    const MapStand& standAfter);

    // Puts the cells of the newest step back as they were; false when there is nothing to undo.
    // Where the step changed the map's size, `size` is set to the size before it.
    bool undo(AreaGrid& grid, MapSize* size = nullptr);
    // Does the newest undone step again; false when there is nothing to redo.
    bool redo(AreaGrid& grid, MapSize* size = nullptr);
    // The same, and where the step changed what the cells stand on, `stand` gets it.
    bool undo(AreaGrid& grid, MapStand& stand);
    bool redo(AreaGrid& grid, MapStand& stand);

    size_t undoSteps() const { return done_.size(); }
    size_t redoSteps() const { return undone_.size(); }
    // Bytes the kept changes take.
    size_t bytes() const { return bytes_; }

private:
    // One cell's change: its index in the grid and its values before and after (0 to 7).
    struct Change {
        uint16_t index;
        uint8_t before;
        uint8_t after;
    };
    struct Step {
        std::vector<Change> changes;
        MapSize sizeBefore;  // both 0 where the step kept the size
        MapSize sizeAfter;
        bool standChanged = false;  // the stands below hold
        MapStand standBefore;
        MapStand standAfter;
    };

    static size_t BytesOf(const Step& step) { return step.changes.size() * sizeof(Change); }
    void dropOldest();
    void keep(Step step);

    std::unique_ptr<AreaGrid> before_;
    std::deque<Step> done_;
    std::deque<Step> undone_;
    size_t bytes_ = 0;
    uint64_t version_ = 0;
};
