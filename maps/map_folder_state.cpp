// The state of each map of a folder, told by its area file and its picture alone.
#include "maps/map_folder_state.h"

#include "platform/file_names.h"
#include "platform/win32.h"

#include <cstdio>

FileStamp StampOf(const std::filesystem::path& path) { return StampOf(WideFileName(path)); }

FileStamp StampOf(const std::u16string& name) {
    FileStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (name.empty() || !GetFileAttributesExW(AsWide(name), GetFileExInfoStandard, &data)) return stamp;
    stamp.found = true;
    stamp.size = uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow;
    stamp.writeTime = uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32 | data.ftLastWriteTime.dwLowDateTime;
    return stamp;
}

std::filesystem::path MapPictureFile(int32_t map, const std::filesystem::path& folder) {
    char name[16];
    std::snprintf(name, sizeof name, "M%02d.bmp", static_cast<int>(map));
    const std::filesystem::path inFolder = std::filesystem::path("bmp") / name;
    return folder == "." ? inFolder : folder / inFolder;
}

MapFolderEntry ReadMapFolderEntry(int32_t map, const std::filesystem::path& folder) {
    MapFolderEntry entry;
    entry.areaFile = FindAreaMapFile(map, folder);
    entry.picture = MapPictureFile(map, folder);
    entry.areaWideName = WideFileName(entry.areaFile);
    entry.pictureWideName = WideFileName(entry.picture);
    entry.areaStamp = StampOf(entry.areaWideName);
    entry.pictureStamp = StampOf(entry.pictureWideName);
    const AreaFileResult result = ReadAreaMapFile(entry.areaFile, entry.record);
    if (!result.opened) {
        std::error_code error;
        const bool there = std::filesystem::is_regular_file(entry.areaFile, error);
        entry.state = there ? MapFileState::Unreadable : MapFileState::Missing;
    } else if (!result.ok()) {
        entry.state = MapFileState::Damaged;
        entry.layout = result.layout;
    } else {
        entry.state = MapFileState::Readable;
    }
    return entry;
}

bool MapFolderEntryChanged(const MapFolderEntry& entry, int32_t map, const std::filesystem::path& folder) {
    if (StampOf(entry.areaWideName) != entry.areaStamp) return true;
    // A file of another spelling may have come where none was.
    if (entry.state == MapFileState::Missing && FindAreaMapFile(map, folder) != entry.areaFile) return true;
    return StampOf(entry.pictureWideName) != entry.pictureStamp;
}
