// Replacing a file in one step through the platform's file functions.
#include "shell/replacement_file.h"

#include "platform/file_names.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace {

constexpr int MaxNameTries = 100;
constexpr DWORD MaxWriteChunk = 1u << 20;
// What Windows answers for a full disk, besides ERROR_DISK_FULL.
constexpr DWORD ErrorHandleDiskFull = 39;

// A part of a file name that another run is unlikely to pick at the same moment.
std::string FreshSuffix() {
    static std::mt19937 generator = [] {
        std::random_device device;
        const auto now = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{device(), device(), now};
        return std::mt19937(seed);
    }();
    char text[16];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(generator()));
    return text;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

ReplacementFile::ReplacementFile(std::filesystem::path target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::create() {
    discard();
    const std::filesystem::path folder = target_.parent_path();
    const std::filesystem::path name = target_.filename();
    for (int n = 1; n <= MaxNameTries; ++n) {
        std::filesystem::path candidate = folder / name;
        candidate += "." + FreshSuffix() + ".tmp";
        const std::u16string wide = WideFileName(candidate);
        if (wide.empty()) return false;
        handle_ = CreateFileW(AsWide(wide), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle_ != INVALID_HANDLE_VALUE) {
            temporary_ = candidate;
            failed_ = false;
            outOfSpace_ = false;
            return true;
        }
        // Another name only helps when this one was taken.
        if (!Exists(candidate)) return false;
    }
    return false;
}

bool ReplacementFile::write(const void* bytes, size_t size) {
    if (handle_ == INVALID_HANDLE_VALUE || failed_) return false;
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const DWORD chunk = size < MaxWriteChunk ? static_cast<DWORD>(size) : MaxWriteChunk;
        DWORD written = 0;
        if (!WriteFile(handle_, at, chunk, &written, nullptr) || written != chunk) {
            const DWORD error = GetLastError();
            failed_ = true;
            outOfSpace_ = error == ERROR_DISK_FULL || error == ErrorHandleDiskFull;
            return false;
        }
        at += chunk;
        size -= chunk;
    }
    return true;
}

bool ReplacementFile::commit() {
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    bool ok = !failed_ && FlushFileBuffers(handle_);
    ok = CloseHandle(handle_) && ok;
    handle_ = INVALID_HANDLE_VALUE;
    const std::u16string from = WideFileName(temporary_);
    const std::u16string to = WideFileName(target_);
    if (ok && !to.empty()) {
        // Replacing keeps the old file's attributes; a target that does not exist yet is simply
        // moved to, as is one the replace cannot take.
        ok = (Exists(target_) && ReplaceFileW(AsWide(to), AsWide(from), nullptr, 0, nullptr, nullptr)) ||
             MoveFileExW(AsWide(from), AsWide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    } else {
        ok = false;
    }
    if (ok) {
        temporary_.clear();
        return true;
    }
    discard();
    return false;
}

void ReplacementFile::discard() {
    if (handle_ != INVALID_HANDLE_VALUE) {
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }
    if (!temporary_.empty()) {
        const std::u16string name = WideFileName(temporary_);
        if (!name.empty()) DeleteFileW(AsWide(name));
        temporary_.clear();
    }
}
