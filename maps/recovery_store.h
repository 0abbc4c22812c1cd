// Recovery copies of a map's unsaved cells, kept in the user's own state folder (never beside
// the maps, which are under version control), so that a crash, a kill or a power cut loses no
// painting. One copy a map file, named for the map and its full path; each records the path,
// the hash of the map file it was based on, when it was taken, and the cells. Written whole or
// not at all. No editor state, no windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct RecoveryCopy {
    std::filesystem::path mapPath;  // the map file's full path
    uint64_t baseHash = 0;          // the content hash of the map file the cells were painted on
    int64_t takenAt = 0;            // seconds since 1970
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> cells;  // row-major, width x height, each 0 to 7
};

enum class RecoveryRead { None, Ok, Damaged };

// "vellmark-area-editor/recovery" in the user's state folder; empty where the system names no
// such folder.
std::filesystem::path RecoveryFolder();
// The file that holds the copy for the map file at `mapPath` (a full path), in `folder`.
std::filesystem::path RecoveryFileFor(const std::filesystem::path& mapPath,
                                      const std::filesystem::path& folder = RecoveryFolder());

// The copy in its text form, and back. Parsing refuses anything but a whole, sound copy.
std::vector<uint8_t> RecoveryText(const RecoveryCopy& copy);
bool ParseRecoveryText(const std::vector<uint8_t>& text, RecoveryCopy& copy);

// Writes the copy (folder made as needed, new file then replace); false when it could not.
bool WriteRecoveryCopy(const RecoveryCopy& copy);
// The copy for the map file at `mapPath`: None when there is none, Damaged when its file cannot
// be read whole, is not sound, or belongs to another path.
RecoveryRead ReadRecoveryCopy(const std::filesystem::path& mapPath, RecoveryCopy& copy);
// Removes the copy of the map file at `mapPath`, if there is one.
void RemoveRecoveryCopy(const std::filesystem::path& mapPath);
// Moves a copy that must not be loaded out of the way under a name of its own, where the user
// can still find it; the new name, or empty when it could not be moved.
std::filesystem::path KeepRecoveryCopyAside(const std::filesystem::path& mapPath);
