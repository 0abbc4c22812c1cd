// A fresh working folder per test and whole-file helpers.
#include "tests/support/temp_folder.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace support {

// Gives each test an empty current folder and puts the old one back afterwards, so files named by
// relative paths land where the destructor removes them. The free functions below work on such
// files: whole-file reading and writing, the read-only state, a count of temporary files and
// repeatable test data. Names combine a clock value with a counter that also advances on failed
// attempts, so each of the 1000 tries uses a new name.
TempFolder::TempFolder() {
    std::error_code error;
    previous = fs::current_path(error);
    fs::path base = fs::temp_directory_path(error);
    if (error) {
        base = previous;
    }
    static unsigned counter = 0;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        fs::path candidate =
            base / ("vell-test-" + std::to_string(stamp % 1000000007) + "-" + std::to_string(++counter));
        if (fs::create_directory(candidate, error)) {
            folder = candidate;
            break;
        }
    }
    if (!folder.empty()) {
        fs::current_path(folder, error);
    }
}

TempFolder::~TempFolder() {
    std::error_code error;
    // Moves out before deleting, because Windows refuses to remove a process's current folder.
    fs::current_path(previous, error);
    if (folder.empty()) {
        return;
    }
    // Read-only files and folders made by a test must not keep the folder alive.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        std::error_code ignored;
        fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ignored);
        // A folder also needs the execute right before its entries can be reached and removed.
        if (it->is_directory(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_exec, fs::perm_options::add, ignored);
        }
    }
    fs::remove_all(folder, error);
}

bool WriteFileBytes(const fs::path& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only at that point still makes the result
    // false, as does a failed open.
    out.close();
    return static_cast<bool>(out);
}

Bytes ReadFileBytes(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        return {};
    }
    Bytes bytes;
    char buffer[65536];
    // The last, short block makes read fail although it delivered bytes, so gcount decides. A file
    // of 70000 bytes arrives as 65536 and then 4464.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    return bytes;
}

bool FileExists(const fs::path& name) {
    std::error_code error;
    return fs::exists(name, error);
}

void SetReadOnly(const fs::path& name, bool readOnly) {
    std::error_code error;
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Setting read-only takes the write right from everyone, while clearing it gives it back to
    // the owner alone: 0666 becomes 0444, then 0644.
    fs::permissions(name, readOnly ? write : fs::perms::owner_write,
                    readOnly ? fs::perm_options::remove : fs::perm_options::add, error);
}

// Opening for update needs write access but does not truncate, so the file's content survives the
// probe. It succeeds for a user such as root, whom permission bits do not stop.
bool ReadOnlyIsIgnored(const fs::path& readOnlyFile) {
    FILE* file = std::fopen(readOnlyFile.string().c_str(), "rb+");
    if (!file) {
        return false;
    }
    std::fclose(file);
    return true;
}

}  // namespace support

namespace support {

int TemporaryFiles() {
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(".", error))
        count += entry.path().extension() == ".tmp" ? 1 : 0;
    return count;
}

Bytes Pattern(size_t length, uint8_t seed) {
    Bytes bytes(length);
    // i * 31 alone would repeat every 256 bytes; i / 256 shifts each block by one. With seed 0,
    // byte 0 is 0 and byte 256 is 7937 mod 256 = 1, so swapped blocks show up.
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 31 + i / 256);
    return bytes;
}

}  // namespace support
