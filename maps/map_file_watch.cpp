// The watch over the loaded map's file.
#include "maps/map_file_watch.h"

#include "maps/area_map_file.h"
#include "platform/file_names.h"
#include "platform/win32.h"

#include <chrono>

namespace {

// Now in the steps of file times: 100 nanoseconds since 1601.
uint64_t FileTimeNow() {
    constexpr uint64_t SecondsFrom1601To1970 = 11644473600ULL;
    const auto since1970 = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return (SecondsFrom1601To1970 * 1000000ULL + static_cast<uint64_t>(since1970.count())) * 10ULL;
}

}  // namespace

bool MapFileWatch::Fresh(const FileStatus& status) {
    // Two seconds cover the coarsest time of writing a file system keeps (FAT's).
    constexpr uint64_t Granularity = 2ULL * 10000000ULL;
    const uint64_t now = FileTimeNow();
    return status.writeTime + Granularity > now;
}

uint64_t MapFileWatch::NewVersionNumber() {
    static uint64_t last = 0;
    return ++last;
}

void MapFileWatch::forget() { *this = MapFileWatch{}; }

void MapFileWatch::remember(const std::filesystem::path& path, const FileVersion& version,
                            const std::vector<uint8_t>* tail) {
    path_ = path;
    status_ = version.status;
    hash_ = version.contentHash;
    number_ = NewVersionNumber();
    fresh_ = Fresh(status_);
    unreadable_ = FileStatus{};
    // A No holds only against the cells it was said for: once a version is read or written,
    // every other one is asked about again.
    declined_ = 0;
    if (tail != nullptr) {
        tail_ = *tail;
        tailKept_ = true;
    } else if (!version.status.found) {
        tailKept_ = false;
        tail_.clear();
    }
}

void MapFileWatch::keepTail(const AreaFileResult& result) {
    if (!result.whole) return;
    tailKept_ = result.tailKept;
    tail_ = result.tail;
}

FileLook MapFileWatch::look(AreaMapRecord& record, FileVersion& version) {
    if (!watching()) return FileLook::Unchanged;
    const FileStatus now = StatusOf(path_);
    if (!now.found) {
        // A file that cannot even be opened for its status, but is there, is locked.
        std::error_code error;
        return std::filesystem::exists(path_, error) ? FileLook::Unreadable : FileLook::Missing;
    }
    if (now == status_ && !fresh_) return FileLook::Unchanged;
    if (now == unreadable_ && !Fresh(now)) return FileLook::Unreadable;
    const AreaFileResult result = ReadAreaMapFile(path_, record, true);
    if (!result.opened) {
        unreadable_ = now;
        return FileLook::Unreadable;
    }
    keepTail(result);
    if (result.contentHash == hash_) {
        // The status of the bytes just read, never of a second look by name.
        status_ = result.status;
        fresh_ = Fresh(status_);
        unreadable_ = FileStatus{};
        return FileLook::Unchanged;
    }
    if (!result.whole) {
        unreadable_ = result.status;
        return FileLook::Unreadable;
    }
    version.status = result.status;
    version.contentHash = result.contentHash;
    return FileLook::Changed;
}
