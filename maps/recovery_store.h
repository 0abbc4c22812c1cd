// Recovery copies of a map's unsaved cells, kept in the user's own state folder (never beside
// the maps, which are under version control), so that a crash, a kill or a power cut loses no
// painting. One copy a map file and editor, named for the map and its full path; each records
// the path, the hash of the map file it was based on, when it was taken, the editor that keeps
// it, and the cells with their size, and those of the version they were painted on. Written whole or not at all. No editor state, no windows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The editor that keeps a copy: its process, told apart from a later process of the same id by
// its start time, and the machine it runs on. A copy with no owner (process 0) is one that no
// editor keeps any more.
struct RecoveryOwner {
    uint32_t process = 0;
    uint64_t started = 0;  // the process's creation time, in the system's file-time units
    std::string machine;   // UTF-8
    bool operator==(const RecoveryOwner&) const = default;
};

struct RecoveryCopy {
    std::filesystem::path mapPath;  // the map file's full path
    uint64_t baseHash = 0;          // the content hash of the map file the cells were painted on
    int64_t takenAt = 0;            // seconds since 1970
    RecoveryOwner owner;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> cells;  // row-major, width x height, each 0 to 7
    // The cells of the version they were painted on, so that they can be merged with the file's
    // version when it changed since; empty in copies that do not keep them (earlier editors').
    int32_t baseWidth = 0;
    int32_t baseHeight = 0;
    std::vector<int32_t> baseCells;
    bool hasBase() const { return !baseCells.empty(); }
};

enum class RecoveryRead { None, Ok, Damaged };

// How many copies of one map file editors on one machine keep at once: one each.
constexpr int RecoverySlots = 8;

// This process, as a copy names its owner.
RecoveryOwner ThisProcessOwner();
// The owner is another editor that still runs on this machine (`self` is this one): its copy is
// its own, neither offered nor removed here. An owner on another machine, one that ended, or a
// later process that took its id, is not.
bool OwnerRunsElsewhere(const RecoveryOwner& owner, const RecoveryOwner& self);

// "vellmark-area-editor/recovery" in the user's state folder; empty where the system names no
// such folder.
std::filesystem::path RecoveryFolder();
// The file that holds the copy for the map file at `mapPath` (a full path), in `folder`; `slot`
// 1 and up are the copies of further editors of the same map.
std::filesystem::path RecoveryFileFor(const std::filesystem::path& mapPath,
                                      const std::filesystem::path& folder = RecoveryFolder(), int slot = 0);

// The copy in its text form, and back. Parsing refuses anything but a whole, sound copy.
std::vector<uint8_t> RecoveryText(const RecoveryCopy& copy);
bool ParseRecoveryText(const std::vector<uint8_t>& text, RecoveryCopy& copy);

// Writes the copy into `file` (its folder made as needed, new file then replace); false when it
// could not.
bool WriteRecoveryCopy(const RecoveryCopy& copy, const std::filesystem::path& file);
// The copy in `file` for the map file at `mapPath`: None when there is none, Damaged when the
// file cannot be read whole, is not sound, or belongs to another path.
RecoveryRead ReadRecoveryCopy(const std::filesystem::path& file, const std::filesystem::path& mapPath,
                              RecoveryCopy& copy);
// The owner named in `file`; false when there is no sound copy there.
bool ReadRecoveryOwner(const std::filesystem::path& file, RecoveryOwner& owner);
// Removes the copy in `file`, if there is one.
void RemoveRecoveryFile(const std::filesystem::path& file);
// Moves a copy that must not be loaded out of the way under a name of its own, where the user
// can still find it; the new name, or empty when it could not be moved.
std::filesystem::path KeepRecoveryCopyAside(const std::filesystem::path& file);
