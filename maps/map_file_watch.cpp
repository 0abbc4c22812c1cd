// The watch over the loaded map's file.
#include "maps/map_file_watch.h"

#include "maps/area_map_file.h"
#include "platform/file_names.h"
#include "platform/win32.h"

#include <chrono>

namespace {

uint64_t Joined(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

// Now in the steps of file times: 100 nanoseconds since 1601.
uint64_t FileTimeNow() {
    constexpr uint64_t SecondsFrom1601To1970 = 11644473600ULL;
    const auto since1970 = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return (SecondsFrom1601To1970 * 1000000ULL + static_cast<uint64_t>(since1970.count())) * 10ULL;
}

}  // namespace

FileStatus StatusOf(const std::filesystem::path& path) {
    FileStatus status;
    const std::u16string name = WideFileName(path);
    if (name.empty()) return status;
    // No access asked for: only the file's information, whoever else has it open.
    HANDLE file = CreateFileW(AsWide(name), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return status;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(file, &info)) {
        status.found = true;
        status.size = Joined(info.nFileSizeHigh, info.nFileSizeLow);
        status.writeTime = Joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
        status.volume = info.dwVolumeSerialNumber;
        status.index = Joined(info.nFileIndexHigh, info.nFileIndexLow);
    }
    CloseHandle(file);
    return status;
}

bool MapFileWatch::Fresh(const FileStatus& status) {
    // Two seconds cover the coarsest time of writing a file system keeps (FAT's).
    constexpr uint64_t Granularity = 2ULL * 10000000ULL;
    const uint64_t now = FileTimeNow();
    return status.writeTime + Granularity > now;
}

void MapFileWatch::forget() { *this = MapFileWatch{}; }

void MapFileWatch::remember(const std::filesystem::path& path, uint64_t contentHash) {
    if (path != path_) declined_ = 0;
    path_ = path;
    status_ = StatusOf(path);
    hash_ = contentHash;
    fresh_ = Fresh(status_);
    unreadable_ = FileStatus{};
}

bool MapFileWatch::rememberAsItIs(const std::filesystem::path& path) {
    AreaMapRecord record;
    const AreaFileResult result = ReadAreaMapFile(path, record);
    if (!result.opened) return false;
    remember(path, result.contentHash);
    return true;
}

FileLook MapFileWatch::look(AreaMapRecord& record, uint64_t& contentHash) {
    if (!watching()) return FileLook::Unchanged;
    const FileStatus now = StatusOf(path_);
    if (!now.found) {
        // A file that cannot even be opened for its status, but is there, is locked.
        std::error_code error;
        return std::filesystem::exists(path_, error) ? FileLook::Unreadable : FileLook::Missing;
    }
    if (now == status_ && !fresh_) return FileLook::Unchanged;
    if (now == unreadable_ && !Fresh(now)) return FileLook::Unreadable;
    const AreaFileResult result = ReadAreaMapFile(path_, record);
    if (!result.opened) {
        unreadable_ = now;
        return FileLook::Unreadable;
    }
    if (result.contentHash == hash_) {
        status_ = StatusOf(path_);
        fresh_ = Fresh(status_);
        unreadable_ = FileStatus{};
        return FileLook::Unchanged;
    }
    if (!result.whole) {
        unreadable_ = now;
        return FileLook::Unreadable;
    }
    contentHash = result.contentHash;
    return FileLook::Changed;
}
