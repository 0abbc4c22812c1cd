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

// Opens the file for nothing but questions about it: no reading or writing, no sharing refused.
HANDLE OpenToAsk(const std::filesystem::path& path) {
    const std::u16string wide = WideFileName(path);
    if (wide.empty()) return INVALID_HANDLE_VALUE;
    return CreateFileW(AsWide(wide), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::u16string ShortPathForm(const std::u16string& name) {
    if (name.rfind(u"\\\\?\\UNC\\", 0) == 0) return u"\\\\" + name.substr(8);
    if (name.rfind(u"\\\\?\\", 0) == 0) return name.substr(4);
    return name;
}

std::filesystem::path FinalPath(const std::filesystem::path& path) {
    HANDLE file = OpenToAsk(path);
    if (file == INVALID_HANDLE_VALUE) return path;
    std::u16string name(512, u'\0');
    DWORD length = GetFinalPathNameByHandleW(file, reinterpret_cast<LPWSTR>(name.data()),
                                             static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= name.size()) {
        name.assign(length + 1, u'\0');
        length = GetFinalPathNameByHandleW(file, reinterpret_cast<LPWSTR>(name.data()), static_cast<DWORD>(name.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    CloseHandle(file);
    if (length == 0 || length >= name.size()) return path;
    name.resize(length);
    try {
        return std::filesystem::path(ShortPathForm(name));
    } catch (...) {
        return path;
    }
}

unsigned HardLinkCount(const std::filesystem::path& path) {
    HANDLE file = OpenToAsk(path);
    if (file == INVALID_HANDLE_VALUE) return 0;
    BY_HANDLE_FILE_INFORMATION info = {};
    const bool ok = GetFileInformationByHandle(file, &info);
    CloseHandle(file);
    return ok ? info.nNumberOfLinks : 0;
}

ReplacementFile::ReplacementFile(std::filesystem::path target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile() { discard(); }

bool ReplacementFile::create() {
    discard();
    kept_.clear();
    // The new file goes beside the file the target leads to, which it replaces.
    target_ = FinalPath(target_);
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

bool ReplacementFile::information(BY_HANDLE_FILE_INFORMATION& info) const {
    return handle_ != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle_, &info);
}

bool ReplacementFile::commit() {
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    bool ok = !failed_ && FlushFileBuffers(handle_);
    ok = CloseHandle(handle_) && ok;
    handle_ = INVALID_HANDLE_VALUE;
    const std::u16string from = WideFileName(temporary_);
    const std::u16string to = WideFileName(target_);
    const bool targetExisted = Exists(target_);
    if (ok && !to.empty()) {
        // Replacing keeps the old file's attributes; a target that does not exist yet is simply
        // moved to, as is one the replace cannot take.
        ok = (targetExisted && ReplaceFileW(AsWide(to), AsWide(from), nullptr, 0, nullptr, nullptr)) ||
             MoveFileExW(AsWide(from), AsWide(to), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    } else {
        ok = false;
    }
    if (ok) {
        temporary_.clear();
        return true;
    }
    // A replace that failed half way may have removed the old file: the new one is then all
    // that is left, and stays.
    if (targetExisted && !Exists(target_) && Exists(temporary_)) {
        kept_ = temporary_;
        temporary_.clear();
        return false;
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
