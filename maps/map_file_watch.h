// The loaded map's file as the editor last read or wrote it, and the look that tells whether
// another program has changed it since: a status call (size, time of writing, identity), and the
// file's bytes only when the status differs or is too fresh to be trusted.
#pragma once

#include "maps/area_map_format.h"

#include <cstdint>
#include <filesystem>

// What a status call tells of a file. The identity (volume and file index, or device and inode)
// changes when another file is renamed over it, as git does, even with the same size and time.
struct FileStatus {
    bool found = false;
    uint64_t size = 0;
    uint64_t writeTime = 0;  // 100-nanosecond steps since 1601
    uint64_t volume = 0;
    uint64_t index = 0;
    bool operator==(const FileStatus&) const = default;
};

FileStatus StatusOf(const std::filesystem::path& path);

enum class FileLook {
    Unchanged,   // the same bytes as last read or written
    Changed,     // other bytes, which make a whole map: the record holds it
    Missing,     // no file of that name (removed, renamed away)
    Unreadable,  // there, but it cannot be read now, or its bytes make no whole map (damaged,
                 // cut short while another program writes it, locked)
};

class MapFileWatch {
public:
    // Watches nothing (no map loaded).
    void forget();
    // Notes the file at `path` as just read or written, with the hash of its content.
    void remember(const std::filesystem::path& path, uint64_t contentHash);
    // Notes the content of the file as it is now (after a save); false when it cannot be read.
    bool rememberAsItIs(const std::filesystem::path& path);

    // Looks at the file again. Changed: `record` and `contentHash` hold the new content, which
    // is not yet remembered.
    FileLook look(AreaMapRecord& record, uint64_t& contentHash);

    bool watching() const { return !path_.empty(); }
    const std::filesystem::path& path() const { return path_; }
    uint64_t contentHash() const { return hash_; }

    // A version of the file the user chose not to read: the look does not report it again as
    // long as the file stays as it is.
    void setDeclined(uint64_t contentHash) { declined_ = contentHash; }
    bool declined(uint64_t contentHash) const { return declinedSet() && declined_ == contentHash; }

private:
    bool declinedSet() const { return declined_ != 0; }
    // The status of a file written within the timestamps' granularity of now cannot tell a
    // second write in the same moment: its bytes are compared until it is old enough.
    static bool Fresh(const FileStatus& status);

    std::filesystem::path path_;
    FileStatus status_;
    uint64_t hash_ = 0;
    bool fresh_ = false;
    // The status of the file when it last could not be read, so it is not read again unchanged.
    FileStatus unreadable_;
    uint64_t declined_ = 0;
};
