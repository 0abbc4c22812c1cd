// Reading area files into records and writing records back into them.
#include "maps/area_map_file.h"

#include "platform/file_names.h"
#include "shell/replacement_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

bool IsRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error && std::filesystem::is_regular_file(status);
}

constexpr DWORD MaxInPlaceChunk = 1u << 20;

uint64_t Joined(DWORD high, DWORD low) { return (static_cast<uint64_t>(high) << 32) | low; }

FileStatus StatusFrom(const BY_HANDLE_FILE_INFORMATION& info) {
    FileStatus status;
    status.found = true;
    status.size = Joined(info.nFileSizeHigh, info.nFileSizeLow);
    status.writeTime = Joined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    status.volume = info.dwVolumeSerialNumber;
    status.index = Joined(info.nFileIndexHigh, info.nFileIndexLow);
    return status;
}

// Reads from the open file's position on until `bytes` holds `limit` bytes or the file ends; a
// read error ends the data as the end of the file would.
void ReadOn(HANDLE file, std::vector<uint8_t>& bytes, size_t limit) {
    while (bytes.size() < limit) {
        const size_t got = bytes.size();
        const size_t left = limit - got;
        const DWORD chunk = left < MaxInPlaceChunk ? static_cast<DWORD>(left) : MaxInPlaceChunk;
        bytes.resize(got + chunk);
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + got, chunk, &read, nullptr)) read = 0;
        bytes.resize(got + read);
        if (read == 0) break;
    }
}

// The version of the open file: its status and the hash of its leading part, read again from
// its first byte through the same handle.
FileVersion VersionOfOpenFile(HANDLE file) {
    FileVersion version;
    version.status = StatusOfHandle(file);
    LONG high = 0;
    if (!version.status.found || SetFilePointer(file, 0, &high, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return {};
    std::vector<uint8_t> leading;
    ReadOn(file, leading, AreaMapMaxReadSize);
    version.contentHash = AreaFileContentHash(leading.data(), leading.size(), version.status.size);
    return version;
}

// Puts the open file's pointer at offset `at`.
bool SeekTo(HANDLE file, size_t at) {
    LONG high = static_cast<LONG>(static_cast<uint64_t>(at) >> 32);
    // The leading part of a map lies well below 4 GiB, where no position reads as the failure value.
    return SetFilePointer(file, static_cast<LONG>(at & 0xFFFFFFFFu), &high, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

// Writes `size` bytes at offset `at` of the open file; false when any of them failed.
bool WriteAt(HANDLE file, const uint8_t* data, size_t at, size_t size) {
    if (!SeekTo(file, at)) return false;
    while (size > 0) {
        const DWORD chunk = size < MaxInPlaceChunk ? static_cast<DWORD>(size) : MaxInPlaceChunk;
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written != chunk) return false;
        data += chunk;
        size -= chunk;
    }
    return true;
}

// Reads up to `size` bytes from the start of the open file; fewer where the file is shorter.
bool ReadStart(HANDLE file, std::vector<uint8_t>& bytes, size_t size) {
    bytes.assign(size, 0);
    size_t got = 0;
    while (got < size) {
        const size_t left = size - got;
        const DWORD chunk = left < MaxInPlaceChunk ? static_cast<DWORD>(left) : MaxInPlaceChunk;
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + got, chunk, &read, nullptr)) return false;
        got += read;
        if (read < chunk) break;
    }
    bytes.resize(got);
    return true;
}

// Writes `bytes` over the start of the existing file in place, never leaving it damaged: a
// file shorter than `bytes` is first grown by the missing part, so that a full disk fails
// before any old byte has changed; if a write fails after that, the old bytes are put back, and
// a grown file is cut back to its old length. The file is flushed to the disk before the save
// counts as done. With `endsThere` the file is then cut after `bytes` (the leftovers of a longer
// map that stood there before); a cut that fails leaves them, past what the map itself holds.
// False when the save failed.
bool WriteInPlace(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, FileVersion* written,
                  bool endsThere = false) {
    const std::u16string name = WideFileName(path);
    if (name.empty()) return false;
    HANDLE file = CreateFileW(AsWide(name), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::vector<uint8_t> old;
    if (!ReadStart(file, old, bytes.size())) {
        CloseHandle(file);
        return false;
    }
    const size_t kept = old.size();
    bool ok = kept == bytes.size() || WriteAt(file, bytes.data() + kept, kept, bytes.size() - kept);
    const bool grown = ok;
    if (ok) ok = WriteAt(file, bytes.data(), 0, kept);
    if (ok) ok = FlushFileBuffers(file);
    if (ok && endsThere && SeekTo(file, bytes.size()) && SetEndOfFile(file)) FlushFileBuffers(file);
    if (ok && written != nullptr) {
        *written = VersionOfOpenFile(file);
        ok = written->status.found;
    }
    if (!ok && grown) {
        WriteAt(file, old.data(), 0, old.size());
        FlushFileBuffers(file);
    }
    ok = CloseHandle(file) && ok;
    if (!ok && kept < bytes.size()) {
        std::error_code error;
        std::filesystem::resize_file(path, kept, error);
    }
    return ok;
}

// Copies the file's bytes from `offset` to its end into the new file; `leading` gets as many of
// them as it lacks to hold the readable part of the new file.
bool CopyTail(const std::filesystem::path& path, uint64_t offset, ReplacementFile& out, std::vector<uint8_t>& leading) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end < 0) return false;
    if (static_cast<uint64_t>(end) <= offset) return true;
    in.seekg(static_cast<std::streamoff>(offset));
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        const std::streamsize got = in.gcount();
        if (got > 0 && !out.write(buffer, static_cast<size_t>(got))) return false;
        const size_t wanted = std::min(AreaMapMaxReadSize - std::min(AreaMapMaxReadSize, leading.size()),
                                       static_cast<size_t>(std::max<std::streamsize>(got, 0)));
        leading.insert(leading.end(), buffer, buffer + wanted);
    }
    return !in.bad();
}

}  // namespace

FileStatus StatusOfHandle(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info;
    if (file == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file, &info)) return {};
    return StatusFrom(info);
}

FileStatus StatusOf(const std::filesystem::path& path) {
    const std::u16string name = WideFileName(path);
    if (name.empty()) return {};
    // No access asked for: only the file's information, whoever else has it open.
    HANDLE file = CreateFileW(AsWide(name), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    const FileStatus status = StatusOfHandle(file);
    CloseHandle(file);
    return status;
}

AreaFileResult ReadAreaMapFile(const std::filesystem::path& path, AreaMapRecord& record, bool readTail) {
    AreaFileResult result;
    record = AreaMapRecord{};
    if (!IsRegularFile(path)) return result;
    const std::u16string name = WideFileName(path);
    if (name.empty()) return result;
    HANDLE file = CreateFileW(AsWide(name), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return result;
    // Status and bytes of the same open file: a version renamed in after the read is another one.
    result.status = StatusOfHandle(file);
    if (!result.status.found) {
        CloseHandle(file);
        return result;
    }
    result.opened = true;
    result.fileSize = result.status.size;
    std::vector<uint8_t> bytes;
    ReadOn(file, bytes, AreaMapMaxReadSize);
    result.bytesRead = bytes.size();
    result.contentHash = AreaFileContentHash(bytes.data(), bytes.size(), result.fileSize);
    result.layout = ReadAreaMap(bytes.data(), bytes.size(), record);
    result.whole = result.layout == AreaMapResult::Ok &&
                   bytes.size() >= AreaMapHeaderSize + AreaMapCellRecordSize * static_cast<size_t>(record.width) *
                                                           static_cast<size_t>(record.height);
    if (readTail && result.whole) {
        const size_t own = AreaMapWrittenSize(record.width, record.height);
        if (result.fileSize <= own + AreaMapLargeTail) {
            if (bytes.size() > own) result.tail.assign(bytes.begin() + static_cast<std::ptrdiff_t>(own), bytes.end());
            if (bytes.size() == AreaMapMaxReadSize) ReadOn(file, bytes, static_cast<size_t>(own + AreaMapLargeTail + 1));
            if (bytes.size() > AreaMapMaxReadSize)
                result.tail.insert(result.tail.end(), bytes.begin() + static_cast<std::ptrdiff_t>(AreaMapMaxReadSize),
                                   bytes.end());
            // A file still growing past the bound is read as one with a large tail.
            result.tailKept = result.tail.size() <= AreaMapLargeTail;
            if (!result.tailKept) result.tail.clear();
        }
    }
    CloseHandle(file);
    return result;
}

uint64_t AreaFileContentHash(const uint8_t* bytes, size_t size, uint64_t fileSize) {
    // FNV-1a, 64 bits.
    uint64_t hash = 14695981039346656037ULL;
    const auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    for (size_t i = 0; i < size; ++i) mix(bytes[i]);
    for (int shift = 0; shift < 64; shift += 8) mix(static_cast<uint8_t>(fileSize >> shift));
    return hash != 0 ? hash : 1;
}

std::filesystem::path FindAreaMapFile(int32_t map, const std::filesystem::path& folder) {
    const std::filesystem::path name = AreaMapFileName(map);
    const std::filesystem::path exact = folder == "." ? name : folder / name;
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(exact, error))) return exact;
    const std::u16string wanted = name.u16string();
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
    const auto sameLetters = [&](const std::u16string& other) {
        if (other.size() != wanted.size()) return false;
        for (size_t i = 0; i < other.size(); ++i)
            if (lower(other[i]) != lower(wanted[i])) return false;
        return true;
    };
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::filesystem::path found = entry->path().filename();
        if (sameLetters(found.u16string())) return folder == "." ? found : folder / found;
    }
    return exact;
}


std::filesystem::path AreaMapFileName(int32_t map) {
    char name[16];
    std::snprintf(name, sizeof name, "M%02d.map", static_cast<int>(map));
    return name;
}

// The new file is written whole under a fresh name beside the old one (the new leading part,
// then the old file's tail) and replaces it in one step, so that a crash or a power cut leaves
// the old file or the new one. A link is followed: the file it leads to is replaced. The file is
// written in place instead where a new file would do harm or cost too much: the file has more
// than one name (a new file would take only one of them), its tail is large (copying gigabytes
// of a sparse file would freeze the editor and fill the disk), the folder takes no new file, or
// the disk has no room for one.
namespace {

// Puts the new file in place after its status and hash are noted from it.
bool CommitNoted(ReplacementFile& replacement, const std::vector<uint8_t>& leading, FileVersion* written,
                 std::filesystem::path* keptCopy) {
    if (written != nullptr) {
        BY_HANDLE_FILE_INFORMATION info;
        if (!replacement.information(info)) {
            replacement.discard();
            return false;
        }
        written->status = StatusFrom(info);
        written->contentHash = AreaFileContentHash(leading.data(), std::min(leading.size(), AreaMapMaxReadSize),
                                                   written->status.size);
    }
    if (replacement.commit()) return true;
    if (keptCopy != nullptr) *keptCopy = replacement.keptPath();
    return false;
}

}  // namespace

bool WriteAreaMapFile(const std::filesystem::path& path, const AreaMapRecord& record, std::filesystem::path* keptCopy,
                      const std::vector<uint8_t>* knownTail, FileVersion* written) {
    if (keptCopy != nullptr) keptCopy->clear();
    // A file the user may not write is refused before anything is written: a rename would
    // replace it all the same.
    if (!IsRegularFile(path) || !std::fstream(path, std::ios::in | std::ios::out | std::ios::binary)) return false;
    const std::vector<uint8_t> bytes = WriteAreaMap(record);
    // The file as it is now: the map it holds tells where its own written part ends.
    AreaMapRecord onDisk;
    const AreaFileResult now = ReadAreaMapFile(path, onDisk, true);
    if (!now.opened) return false;
    const bool largeTail = now.whole ? !now.tailKept : now.fileSize > bytes.size() + AreaMapLargeTail;
    // In place, a map shorter than the one the file holds is written with the file's own tail
    // after it and the file cut there, so the longer map's remaining records do not stay as a tail.
    std::vector<uint8_t> inPlace = bytes;
    const bool shorter = now.whole && now.tailKept && now.fileSize > bytes.size() + now.tail.size();
    if (shorter) inPlace.insert(inPlace.end(), now.tail.begin(), now.tail.end());
    if (HardLinkCount(path) > 1 || largeTail) return WriteInPlace(path, inPlace, written, shorter);
    ReplacementFile replacement(path);
    if (!replacement.create()) return WriteInPlace(path, inPlace, written, shorter);
    std::vector<uint8_t> leading = bytes;
    bool ok = replacement.write(bytes.data(), bytes.size());
    const std::vector<uint8_t>* tail = now.whole ? &now.tail : knownTail;
    if (ok && tail != nullptr) {
        ok = tail->empty() || replacement.write(tail->data(), tail->size());
        leading.insert(leading.end(), tail->begin(),
                       tail->begin() + static_cast<std::ptrdiff_t>(std::min(tail->size(), AreaMapMaxReadSize)));
    } else if (ok) {
        ok = CopyTail(path, bytes.size(), replacement, leading);
    }
    if (ok) return CommitNoted(replacement, leading, written, keptCopy);
    const bool noRoom = replacement.outOfSpace();
    replacement.discard();
    return noRoom && WriteInPlace(path, inPlace, written, shorter);
}

bool CreateAreaMapFile(const std::filesystem::path& path, const AreaMapRecord& record,
                       const std::vector<uint8_t>* tail, FileVersion* written) {
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) return false;
    std::vector<uint8_t> bytes = WriteAreaMap(record);
    if (tail != nullptr) bytes.insert(bytes.end(), tail->begin(), tail->end());
    ReplacementFile replacement(path);
    if (!replacement.create()) return false;
    if (!replacement.write(bytes.data(), bytes.size())) {
        replacement.discard();
        return false;
    }
    return CommitNoted(replacement, bytes, written, nullptr);
}
