// Area files on disk: reading one into a record (never more bytes than the largest map needs)
// and writing a record back into an existing file. No editor state, no windows: the editor's
// load and save and the command-line tool both go through these.
#pragma once

#include "maps/area_map_format.h"
#include "platform/win32.h"

#include <cstdint>
#include <filesystem>
#include <vector>

// A tail longer than this is not copied by a save: the leading part is written in place.
constexpr uintmax_t AreaMapLargeTail = uintmax_t{8} << 20;

// The most an area file's readable part can be: header, 96 x 80 cell records, trailer. Bytes
// after it are the file's tail, never read and kept as they are by a save.
constexpr size_t AreaMapMaxReadSize =
    AreaMapHeaderSize + AreaMapCellRecordSize * AreaMapMaxWidth * AreaMapMaxHeight + AreaMapTrailerSize;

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

// The status of the file at `path` (a look by name), or of an open file.
FileStatus StatusOf(const std::filesystem::path& path);
FileStatus StatusOfHandle(HANDLE file);

// A version of a file as the editor read or wrote it: the status and the hash taken from the
// very bytes read or written.
struct FileVersion {
    FileStatus status;
    uint64_t contentHash = 0;
};

struct AreaFileResult {
    bool opened = false;                       // false: missing, not a regular file, or unreadable
    AreaMapResult layout = AreaMapResult::Ok;  // what the bytes read gave, once opened
    uint64_t fileSize = 0;                     // the whole file's length, tail included
    size_t bytesRead = 0;                      // of the leading part: at most AreaMapMaxReadSize
    // A hash of what the editor reads of the file (its leading part and its length): another
    // program's change of the header or a cell changes it. A save copies the tail as it is then.
    uint64_t contentHash = 0;
    bool ok() const { return opened && layout == AreaMapResult::Ok; }
    // The file holds every cell record of its map: not cut short.
    bool whole = false;
    // The status of the file the bytes were read from, taken from the same open file.
    FileStatus status;
    // Where asked for and the file is whole: the bytes past its own written part (header, its
    // cell records, trailer), when there are at most AreaMapLargeTail of them (`tailKept`).
    std::vector<uint8_t> tail;
    bool tailKept = false;
};

// Reads the area file at `path`. A name that is not a regular file (a folder, a pipe, a
// device) counts as missing and is refused before it is opened.
AreaFileResult ReadAreaMapFile(const std::filesystem::path& path, AreaMapRecord& record, bool readTail = false);

// The file name of map 0 to 23: "M00.map" to "M23.map".
std::filesystem::path AreaMapFileName(int32_t map);
// The area file of map 0 to 23 in `folder` as it is named there: "M05.map", or another spelling
// of it in letters of either case ("m05.MAP"), as Windows finds files; "M05.map" where none is.
std::filesystem::path FindAreaMapFile(int32_t map, const std::filesystem::path& folder = ".");

// A stable 64-bit hash of bytes (never 0), with the whole file's length mixed in.
uint64_t AreaFileContentHash(const uint8_t* bytes, size_t size, uint64_t fileSize);


// Writes the record over the leading part of the existing file at `path`, keeping the bytes
// after it; never creates the file, never shortens it, never leaves it half written, and keeps
// its permission bits. Through a symbolic link it writes the file the link leads to, and the
// link stays; a file with several hard links keeps them all. False when the save failed; the
// file is then as it was, except where the system removed the old file while putting the new
// one in its place and could not finish: `keptCopy` then names the new file, the only copy left.
//
// The tail written after the new leading part is what lies past the end of the file's own
// written part (the header and the cell records of the map the file holds, and the trailer), so
// a smaller map written over a bigger one's file keeps none of its cell records. Where the file
// holds no whole map (cut short while another program writes it, damaged), `knownTail` is
// written where given: the tail of the last whole version read; else the bytes past the new
// leading part. `written`, where given, gets the status and hash of the file as written, taken
// from the new file before it is put in place (or the file written in place), never by name.
bool WriteAreaMapFile(const std::filesystem::path& path, const AreaMapRecord& record,
                      std::filesystem::path* keptCopy = nullptr, const std::vector<uint8_t>* knownTail = nullptr,
                      FileVersion* written = nullptr);

// Writes the record as a new area file at `path`, where no file is (the old one was removed):
// whole or not at all, flushed to the disk. False when it failed or a file is there.
// `tail` follows the leading part where given; `written` as for WriteAreaMapFile.
bool CreateAreaMapFile(const std::filesystem::path& path, const AreaMapRecord& record,
                       const std::vector<uint8_t>* tail = nullptr, FileVersion* written = nullptr);
