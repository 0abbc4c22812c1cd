// What a map folder alone tells of each of its 24 maps: whether its area file is there and can
// be read (and if not, why), the map's size and cells, and the stamps of the file and of its
// picture (size, time of writing), by which a caller sees later whether either changed. No editor state, no windows.
#pragma once

#include "maps/area_map_file.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

enum class MapFileState {
    Readable,    // a whole map of the editor's sizes
    Missing,     // no area file of that number (or a name that is no regular file)
    Unreadable,  // there, but it cannot be opened or read
    Damaged,     // read, but its bytes make no map of the editor's sizes
};

// What one status call by name tells of a file, without opening it: whether it is there, its
// size and its time of writing.
struct FileStamp {
    bool found = false;
    uint64_t size = 0;
    uint64_t writeTime = 0;
    bool operator==(const FileStamp&) const = default;
};
FileStamp StampOf(const std::filesystem::path& path);
FileStamp StampOf(const std::u16string& wideName);

struct MapFolderEntry {
    std::filesystem::path areaFile;  // as the folder names it
    std::filesystem::path picture;   // bmp/Mnn.bmp
    FileStamp areaStamp;
    FileStamp pictureStamp;
    // The two names as the system takes them, kept for the next looks.
    std::u16string areaWideName;
    std::u16string pictureWideName;
    MapFileState state = MapFileState::Missing;
    AreaMapResult layout = AreaMapResult::Ok;  // why a Damaged file is refused
    AreaMapRecord record;                      // the map, when Readable; its header values when Damaged
    // Whether ground or air units have pockets on the map: regions but the largest of their class.
    bool pockets = false;
};

// The picture of map `map` in `folder`: "bmp/M05.bmp".
std::filesystem::path MapPictureFile(int32_t map, const std::filesystem::path& folder = ".");

// Reads map `map` of `folder`: its area file's state and cells, and both files' status.
MapFolderEntry ReadMapFolderEntry(int32_t map, const std::filesystem::path& folder = ".");

// Whether ground or air units have pockets among the record's cells.
bool HasPockets(const AreaMapRecord& record);

// The names of the area files directly in `folder` that differ from git's last commit there
// (changed, added or not yet known to git), by one call of git; none without git or outside a
// repository.
std::vector<std::filesystem::path> AreaFilesChangedInGit(const std::filesystem::path& folder = ".");
// The index file of the git repository `folder` lies in, found by looking for ".git" in it and
// the folders above it (a folder, or a file naming the repository's folder as a worktree's
// does); empty outside a repository. Every command that changes what git compares with (add,
// commit, reset, checkout) writes it, so its stamp tells when git must be asked again.
std::filesystem::path GitIndexOf(const std::filesystem::path& folder = ".");
// Whether an area file is among those names (its name, in any case of letters).
bool NamedAmong(const std::filesystem::path& areaFile, const std::vector<std::filesystem::path>& names);

// Whether either file of an entry read earlier differs now by its stamp (there or not, size,
// time of writing): the entry must be read again. Two status calls, no file opened.
bool MapFolderEntryChanged(const MapFolderEntry& entry, int32_t map, const std::filesystem::path& folder = ".");
