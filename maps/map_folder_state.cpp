// The state of each map of a folder, told by its area file and its picture alone.
#include "maps/map_folder_state.h"

#include "maps/regions.h"
#include "platform/file_names.h"
#include "shell/child_process.h"
#include "platform/win32.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// The area file's readable part decoded as ReadAreaMapFile decodes it, without the hash of its
// bytes, which only the watch of a loaded map needs. False when it cannot be opened: not a
// regular file (a folder, a pipe, a device), or not readable.
bool ReadAreaFileCells(const std::filesystem::path& path, AreaMapRecord& record, AreaMapResult& layout) {
    record = AreaMapRecord{};
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    static std::vector<uint8_t> bytes;
    bytes.resize(AreaMapMaxReadSize);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    layout = ReadAreaMap(bytes.data(), static_cast<size_t>(in.gcount()), record);
    return true;
}

}  // namespace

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
    AreaMapResult layout = AreaMapResult::Ok;
    if (!ReadAreaFileCells(entry.areaFile, entry.record, layout)) {
        std::error_code error;
        const bool there = std::filesystem::is_regular_file(entry.areaFile, error);
        entry.state = there ? MapFileState::Unreadable : MapFileState::Missing;
    } else if (layout != AreaMapResult::Ok) {
        entry.state = MapFileState::Damaged;
        entry.layout = layout;
    } else {
        entry.state = MapFileState::Readable;
        entry.pockets = HasPockets(entry.record);
    }
    return entry;
}

bool HasPockets(const AreaMapRecord& record) {
    static RegionMap regions;
    for (const UnitClass units : {UnitClass::Ground, UnitClass::Air}) {
        FindRegions(record, units, regions);
        if (regions.pocketCount() > 0) return true;
    }
    return false;
}

std::vector<std::filesystem::path> AreaFilesChangedInGit(const std::filesystem::path& folder) {
    // The glob keeps the pattern to the folder itself; status names the paths from the top of the
    // repository, so only the last part of each is kept. -z: NUL after each, no quoting.
    const ChildRun status = RunChildProgram(
        "git", {"status", "--porcelain", "-z", "--no-renames", "--untracked-files=all", "--", ":(glob,icase)m??.map"},
        folder);
    std::vector<std::filesystem::path> names;
    if (!status.started || status.exitCode != 0) return names;
    size_t at = 0;
    while (at < status.output.size()) {
        size_t end = status.output.find('\0', at);
        if (end == std::string::npos) end = status.output.size();
        // "XY path": two letters of state and a space.
        if (end - at > 3) {
            const std::string path = status.output.substr(at + 3, end - at - 3);
            const std::u8string utf8(path.begin(), path.end());
            names.push_back(std::filesystem::path(utf8).filename());
        }
        at = end + 1;
    }
    return names;
}

std::filesystem::path GitIndexOf(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path at = std::filesystem::absolute(folder, error).lexically_normal();
    if (error) return {};
    while (true) {
        const std::filesystem::path dotGit = at / ".git";
        if (std::filesystem::is_directory(dotGit, error)) return dotGit / "index";
        if (std::filesystem::is_regular_file(dotGit, error)) {
            std::ifstream in(dotGit);
            std::string line;
            std::getline(in, line);
            if (line.rfind("gitdir: ", 0) != 0) return {};
            line.erase(0, 8);
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
            const std::filesystem::path named(std::u8string(line.begin(), line.end()));
            return (named.is_absolute() ? named : at / named) / "index";
        }
        if (!at.has_relative_path()) return {};
        at = at.parent_path();
    }
}

bool NamedAmong(const std::filesystem::path& areaFile, const std::vector<std::filesystem::path>& names) {
    const auto lower = [](std::u8string text) {
        for (char8_t& c : text)
            if (c >= u8'A' && c <= u8'Z') c = char8_t(c - u8'A' + u8'a');
        return text;
    };
    const std::u8string name = lower(areaFile.filename().u8string());
    return std::any_of(names.begin(), names.end(),
                       [&](const std::filesystem::path& other) { return lower(other.u8string()) == name; });
}

bool MapFolderEntryChanged(const MapFolderEntry& entry, int32_t map, const std::filesystem::path& folder) {
    if (StampOf(entry.areaWideName) != entry.areaStamp) return true;
    // A file of another spelling may have come where none was.
    if (entry.state == MapFileState::Missing && FindAreaMapFile(map, folder) != entry.areaFile) return true;
    return StampOf(entry.pictureWideName) != entry.pictureStamp;
}
