// What a map folder alone tells of each of its 24 maps: whether its area file is there and can
// be read (and if not, why), the map's size and cells, and the status of the file and of its
// picture, by which a caller sees later whether either changed. No editor state, no windows.
#pragma once

#include "maps/area_map_file.h"
#include "maps/map_file_watch.h"

#include <cstdint>
#include <filesystem>

enum class MapFileState {
    Readable,    // a whole map of the editor's sizes
    Missing,     // no area file of that number (or a name that is no regular file)
    Unreadable,  // there, but it cannot be opened or read
    Damaged,     // read, but its bytes make no map of the editor's sizes
};

struct MapFolderEntry {
    std::filesystem::path areaFile;  // as the folder names it
    std::filesystem::path picture;   // bmp/Mnn.bmp
    FileStatus areaStatus;
    FileStatus pictureStatus;
    MapFileState state = MapFileState::Missing;
    AreaMapResult layout = AreaMapResult::Ok;  // why a Damaged file is refused
    AreaMapRecord record;                      // the map, when Readable; its header values when Damaged
};

// The picture of map `map` in `folder`: "bmp/M05.bmp".
std::filesystem::path MapPictureFile(int32_t map, const std::filesystem::path& folder = ".");

// Reads map `map` of `folder`: its area file's state and cells, and both files' status.
MapFolderEntry ReadMapFolderEntry(int32_t map, const std::filesystem::path& folder = ".");

// Whether either file of an entry read earlier differs now by its status (size, time of
// writing, identity): the entry must be read again.
bool MapFolderEntryChanged(const MapFolderEntry& entry, int32_t map, const std::filesystem::path& folder = ".");
