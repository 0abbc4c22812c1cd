// The versions of a map's file an editor has read or written lately, each by its watch's number:
// what a merge takes as the version the user's cells were painted on.
#pragma once

#include "maps/area_map_format.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

class VersionCells {
public:
    // Enough for the reloads and saves a user can still undo across; older ones are forgotten.
    static constexpr size_t Kept = 16;

    void clear() { kept_.clear(); }
    // Notes `record` as the content of version `number` (0 is no version and is not kept).
    void remember(uint64_t number, const AreaMapRecord& record);
    // The content of version `number`; nullptr when it was never noted or is forgotten.
    const AreaMapRecord* find(uint64_t number) const;

private:
    std::deque<std::pair<uint64_t, AreaMapRecord>> kept_;
};
