// A fresh working folder for one test: made and entered when constructed, left and removed
// when destroyed. Also small helpers to write and read whole files in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace support {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
};

using Bytes = std::vector<uint8_t>;

// Writes the whole file, replacing it; false when it cannot be written.
bool WriteFileBytes(const std::filesystem::path& name, const Bytes& bytes);
// The whole file; empty when it is missing or unreadable.
Bytes ReadFileBytes(const std::filesystem::path& name);
bool FileExists(const std::filesystem::path& name);
// How many files in the working folder end in ".tmp": what a save or a package build would
// leave behind if it failed to clean up.
int TemporaryFiles();
// `length` bytes of a pattern that differs with `seed`: contents no two test files share by chance.
Bytes Pattern(size_t length, uint8_t seed);
// Makes a file read-only (or writable again) for the current user.
void SetReadOnly(const std::filesystem::path& name, bool readOnly);
// True when a read-only file can still be opened for update (root on Linux ignores file modes).
bool ReadOnlyIsIgnored(const std::filesystem::path& readOnlyFile);

}  // namespace support
