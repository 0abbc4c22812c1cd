// The loaded map's file as the editor last read or wrote it, and the look that tells whether
// another program has changed it since: a status call (size, time of writing, identity), and the
// file's bytes only when the status differs or is too fresh to be trusted.
#pragma once

#include "maps/area_map_file.h"

#include <cstdint>
#include <filesystem>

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
    // Notes the file at `path` as just read or written in `version`, taken from the bytes read
    // or written; `tail`, where given, is the tail of that version (a whole one). Each version
    // noted gets a number of its own (`version()`); a version declined before is asked about
    // again.
    void remember(const std::filesystem::path& path, const FileVersion& version,
                  const std::vector<uint8_t>* tail = nullptr);

    // Looks at the file again. Changed: `record` and `version` hold the new content, which is
    // not yet remembered.
    FileLook look(AreaMapRecord& record, FileVersion& version);

    bool watching() const { return !path_.empty(); }
    // The file's full path as it was opened: where the map is saved, even after its folder was
    // renamed away.
    const std::filesystem::path& path() const { return path_; }
    uint64_t contentHash() const { return hash_; }
    // The number of the version last read or written; 0 while nothing is watched.
    uint64_t version() const { return number_; }
    // A number that no version of any file has: for cells that stand on no version the editor
    // read (a recovery copy of another version).
    static uint64_t NewVersionNumber();
    // The tail of the last whole version read or written; nullptr where it was too large to keep.
    const std::vector<uint8_t>* tail() const { return tailKept_ ? &tail_ : nullptr; }

    // A version of the file the user chose not to read: the look does not report it again as
    // long as the file stays as it is and nothing else is read or written.
    void setDeclined(uint64_t contentHash) { declined_ = contentHash; }
    bool declined(uint64_t contentHash) const { return declinedSet() && declined_ == contentHash; }

private:
    bool declinedSet() const { return declined_ != 0; }
    // The status of a file written within the timestamps' granularity of now cannot tell a
    // second write in the same moment: its bytes are compared until it is old enough.
    static bool Fresh(const FileStatus& status);
    void keepTail(const AreaFileResult& result);

    std::filesystem::path path_;
    FileStatus status_;
    uint64_t hash_ = 0;
    uint64_t number_ = 0;
    bool fresh_ = false;
    std::vector<uint8_t> tail_;
    bool tailKept_ = false;
    // The status of the file when it last could not be read, so it is not read again unchanged.
    FileStatus unreadable_;
    uint64_t declined_ = 0;
};
