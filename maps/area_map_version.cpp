// Reading and writing whole area files for the merge.
#include "maps/area_map_version.h"

#include "shell/replacement_file.h"

#include <fstream>

// Splits an area file into the record and the tail, and joins the two again on writing. The record
// is read first, and only when every cell record is there are the bytes past the length
// WriteAreaMap produces loaded as the tail. Both functions rely on that same split point, so the
// tail goes back right behind the written part.
AreaVersionRead ReadAreaMapVersion(const std::filesystem::path& path, AreaMapVersion& version) {
    AreaVersionRead read;
    version.tail.clear();
    read.file = ReadAreaMapFile(path, version.record);
    if (!read.file.ok() || !read.file.whole) return read;
    const uint64_t written = AreaMapWrittenSize(version.record.width, version.record.height);
    // A 64 x 64 map takes 21 + 4096 x 17 + 5 = 69658 bytes, so a file of 69700 has a tail of 42. A
    // shorter or equal length is no failure: the tail just stays empty.
    if (read.file.fileSize <= written) return read;
    const uint64_t length = read.file.fileSize - written;
    if (length > AreaMapMergeTailCap) {
        read.tailTooLong = true;
        return read;
    }
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(written));
    version.tail.resize(static_cast<size_t>(length));
    in.read(reinterpret_cast<char*>(version.tail.data()), static_cast<std::streamsize>(length));
    if (!in || static_cast<uint64_t>(in.gcount()) != length) {
        version.tail.clear();
        read.tailUnreadable = true;
    }
    return read;
}

bool WriteAreaMapVersion(const std::filesystem::path& path, const AreaMapVersion& version,
                         std::filesystem::path* keptCopy) {
    if (keptCopy != nullptr) keptCopy->clear();
    const std::vector<uint8_t> bytes = WriteAreaMap(version.record);
    ReplacementFile out(path);
    if (!out.create()) return false;
    if (!out.write(bytes.data(), bytes.size()) ||
        (!version.tail.empty() && !out.write(version.tail.data(), version.tail.size()))) {
        out.discard();
        return false;
    }
    if (out.commit()) return true;
    if (keptCopy != nullptr) *keptCopy = out.keptPath();
    return false;
}
