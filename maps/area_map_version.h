// A whole area file as the merge takes it and gives it back: the record the editor reads and
// the tail after the written part, read from a file and written into one in one step.
#pragma once

#include "maps/area_map_file.h"
#include "maps/area_merge.h"

#include <cstdint>
#include <filesystem>

// The longest tail that is read into memory; a file with a longer one is not merged.
constexpr uintmax_t AreaMapMergeTailCap = uintmax_t{64} << 20;

struct AreaVersionRead {
    AreaFileResult file;
    bool tailTooLong = false;
    bool tailUnreadable = false;
    // Read as an area file, every cell record there, and the tail in memory.
    bool ok() const { return file.ok() && file.whole && !tailTooLong && !tailUnreadable; }
};

AreaVersionRead ReadAreaMapVersion(const std::filesystem::path& path, AreaMapVersion& version);

// Writes the version as the whole file at `path` (a new file, or in place of the old one in one
// step, so that a crash leaves the old file or the new one). False when it failed: the old file
// is as it was, except where the system removed it and could not finish (`keptCopy` then names
// the new file).
bool WriteAreaMapVersion(const std::filesystem::path& path, const AreaMapVersion& version,
                         std::filesystem::path* keptCopy = nullptr);
