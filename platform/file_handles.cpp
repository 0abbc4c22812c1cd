// Files of the stand-in's kernel32 over POSIX descriptors: CreateFileA and CreateFileW
// (backslashes become slashes, and a name that does not exist as written is looked up without
// regard to case, as on Windows; only regular files open), ReadFile, WriteFile, SetFilePointer,
// SetEndOfFile, GetFileSize, GetFileType, FlushFileBuffers, CloseHandle, DeleteFileW, MoveFileExW, GetStdHandle,
// ReplaceFileW, an open file's final path (links followed) and its information (link count,
// identity, time of writing), and the current folder with SetCurrentDirectoryW. Failures set the
// last error from errno.
#include "standin_internal.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a HANDLE points to. An object belongs to the set in openFiles() from its making until
// CloseHandle deletes it; the path serves the test notes and GetFinalPathNameByHandleW's fallback.
struct FileObject {
    int fd;
    std::string path;  // as opened
};

// The part after the last slash: "save/a.txt" gives "a.txt", and a name without a slash comes back
// whole.
std::string baseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Adds a line such as "write a.txt" to the test state while it is recording. The folder is left
// out, so the notes don't depend on where the files lie.
void noteCall(const char* what, const std::string& path) {
    standin::FileTestState& test = standin::fileTestState();
    if (test.recording) {
        test.calls.push_back(std::string(what) + " " + baseName(path));
    }
}

// The register of live handles, which decides whether a HANDLE is valid. Whatever makes a
// FileObject must insert it here, or the other calls will refuse it.
std::set<FileObject*>& openFiles() {
    static std::set<FileObject*> files;
    return files;
}

// Compares the pointer's value without following it, so null, INVALID_HANDLE_VALUE and a handle
// already closed give nullptr instead of a read through a bad pointer.
FileObject* fileOf(HANDLE handle) {
    auto* file = static_cast<FileObject*>(handle);
    return openFiles().count(file) != 0 ? file : nullptr;
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The entry of a directory whose name equals `name` without regard to ASCII case, or `name`.
std::string matchInDirectory(const std::string& directory, const std::string& name) {
    DIR* dir = opendir(directory.c_str());
    // A folder that cannot be listed leaves the name as written, and the caller's own system call
    // then reports the error.
    if (dir == nullptr) {
        return name;
    }
    std::string found = name;
    while (dirent* entry = readdir(dir)) {
        // The first match in readdir's order wins. Without a match the name keeps its spelling,
        // which is how a new file gets the case the program asked for.
        if (strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

// An empty folder stands for the start of a relative path, so no slash is put before the part; a
// folder ending in a slash, such as "/", gets no second one.
std::string joinPath(const std::string& folder, const std::string& part) {
    if (folder.empty()) {
        return part;
    }
    return folder.back() == '/' ? folder + part : folder + "/" + part;
}

// Windows' path as this system spells it: separators turned round, and each part that does
// not exist as written matched against the folder's entries without regard to case.
std::string hostPath(const char* name) {
    std::string path(name);
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    // An exact match wins over one that differs in case, and spares the walk through the folders.
    if (exists(path)) {
        return path;
    }
    // Rebuilds the path part by part. With "data/Maps" on disk, "DATA\Maps\new.txt" becomes
    // "data/Maps/new.txt": DATA is matched, Maps exists as written, and new.txt stays as it is.
    std::string resolved = path[0] == '/' ? "/" : "";
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        std::string part = path.substr(start, end - start);
        // Doubled slashes give empty parts, which are dropped.
        if (!part.empty()) {
            std::string candidate = joinPath(resolved, part);
            if (!exists(candidate) && part != "." && part != "..") {
                // An empty prefix means the current folder, which opendir needs spelled as ".".
                candidate = joinPath(resolved, matchInDirectory(resolved.empty() ? "." : resolved, part));
            }
            resolved = candidate;
        }
        start = end + 1;
    }
    return resolved;
}

// The last error for what errno says.
void failWithErrno() {
    // Reads errno, so call it straight after the failing call, before anything else can change
    // errno. Values not listed below become ERROR_GEN_FAILURE.
    DWORD error = ERROR_GEN_FAILURE;
    switch (errno) {
    case ENOENT:
        error = ERROR_FILE_NOT_FOUND;
        break;
    case ENOTDIR:
        error = ERROR_PATH_NOT_FOUND;
        break;
    case EEXIST:
        error = ERROR_FILE_EXISTS;
        break;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        error = ERROR_ACCESS_DENIED;
        break;
    case ENOSPC:
    case EDQUOT:
        error = ERROR_DISK_FULL;
        break;
    default:
        break;
    }
    standin::setLastError(error);
}

// A null name gives an empty path, which the callers refuse before they touch the disk.
std::string hostPathW(LPCWSTR name) {
    return name == nullptr ? std::string() : hostPath(standin::utf8FromUtf16(name).c_str());
}

// Makes a rename in `path`'s folder last: the folder's entry is written to the disk.
void syncFolderOf(const std::string& path) {
    // "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failure is passed over: the rename has already happened, and only its lasting through a
    // crash is at stake.
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

}  // namespace

// One state for the whole process: recording and calls serve noteCall, movesFail makes MoveFileExW
// fail, and replaceError makes ReplaceFileW fail with that error.
standin::FileTestState& standin::fileTestState() {
    static FileTestState test;
    return test;
}

// Turns access and disposition into open flags, resolves the name, opens it and registers the
// result. The unnamed parameters, share mode and attributes among them, have no effect here.
HANDLE CreateFileA(LPCSTR name, DWORD access, DWORD, LPVOID, DWORD disposition, DWORD, HANDLE) {
    if (name == nullptr || name[0] == '\0') {
        standin::setLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    int flags = O_CLOEXEC;
    bool reads = (access & GENERIC_READ) != 0;
    bool writes = (access & GENERIC_WRITE) != 0;
    flags |= reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    switch (disposition) {
    case CREATE_NEW:
        // O_EXCL makes open fail with EEXIST when the name is taken, which failWithErrno reports
        // as ERROR_FILE_EXISTS.
        flags |= O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        flags |= O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        flags |= O_CREAT;
        break;
    case TRUNCATE_EXISTING:
        if (!writes) {
            return INVALID_HANDLE_VALUE;
        }
        flags |= O_TRUNC;
        break;
    default:
        return INVALID_HANDLE_VALUE;
    }
    std::string path = hostPath(name);
    struct stat info;
    // A folder is not a file: Windows refuses to open one this way.
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        standin::setLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    // Opened without waiting, so that a pipe or a device of that name cannot hang the program;
    // anything but a regular file is then refused as if it were not there.
    int fd = open(path.c_str(), flags | O_NONBLOCK, 0666);
    if (fd < 0) {
        failWithErrno();
        return INVALID_HANDLE_VALUE;
    }
    // Asks the descriptor and not the path, so the answer is about what was really opened, even if
    // the name has changed hands since the stat above.
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // O_NONBLOCK was wanted only for the opening; it is taken off again so that the file's later
    // reads and writes run in the ordinary blocking way.
    if (!regular || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        standin::setLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    auto* file = new FileObject{fd, path};
    openFiles().insert(file);
    return file;
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPVOID) {
    if (read != nullptr) {
        *read = 0;
    }
    FileObject* file = fileOf(handle);
    if (file == nullptr || (buffer == nullptr && toRead > 0)) {
        return FALSE;
    }
    DWORD total = 0;
    // One read may bring less than asked or be interrupted by a signal, so it repeats until the
    // buffer is full or the file ends.
    while (total < toRead) {
        ssize_t n = ::read(file->fd, static_cast<char*>(buffer) + total, toRead - total);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return FALSE;
        }
        // The end of the file is no failure: the call succeeds with fewer bytes, 0 if it began at
        // the end.
        if (n == 0) {
            break;
        }
        total += static_cast<DWORD>(n);
    }
    if (read != nullptr) {
        *read = total;
    }
    return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPVOID) {
    if (written != nullptr) {
        *written = 0;
    }
    FileObject* file = fileOf(handle);
    if (file == nullptr || (buffer == nullptr && toWrite > 0)) {
        return FALSE;
    }
    // Noted once for each call, however many system writes the loop needs.
    noteCall("write", file->path);
    DWORD total = 0;
    while (total < toWrite) {
        ssize_t n = ::write(file->fd, static_cast<const char*>(buffer) + total, toWrite - total);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied here; failWithErrno turns
            // it into ERROR_DISK_FULL.
            if (n == 0) {
                errno = ENOSPC;
            }
            failWithErrno();
            // Tells the caller how much was written before the failure.
            if (written != nullptr) {
                *written = total;
            }
            return FALSE;
        }
        total += static_cast<DWORD>(n);
    }
    if (written != nullptr) {
        *written = total;
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD method) {
    FileObject* file = fileOf(handle);
    int whence = method == FILE_BEGIN     ? SEEK_SET
                 : method == FILE_CURRENT ? SEEK_CUR
                 : method == FILE_END     ? SEEK_END
                                          : -1;
    if (file == nullptr || whence < 0) {
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the distance is a signed 32-bit value; with one, the two make 64 bits.
    int64_t offset = distanceHigh != nullptr
                         ? static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(*distanceHigh)) << 32 |
                                                static_cast<uint32_t>(distance))
                         : static_cast<int64_t>(distance);
    // The target is worked out and checked before the file position moves, so a refused request
    // leaves it where it was. In a file of 100 bytes, FILE_END with -10 gives 100 - 10 = 90.
    int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = lseek(file->fd, 0, SEEK_CUR);
    } else if (whence == SEEK_END) {
        struct stat info;
        base = fstat(file->fd, &info) == 0 ? info.st_size : -1;
    }
    // Without a high part the result must fit in 32 bits and stay below 0xFFFFFFFF, the value of
    // INVALID_SET_FILE_POINTER; 0xFFFFFFFE is therefore the furthest position.
    if (base < 0 || base + offset < 0 || (distanceHigh == nullptr && base + offset > 0xFFFFFFFELL)) {
        return INVALID_SET_FILE_POINTER;
    }
    off_t position = lseek(file->fd, static_cast<off_t>(base + offset), SEEK_SET);
    if (position < 0) {
        return INVALID_SET_FILE_POINTER;
    }
    if (distanceHigh != nullptr) {
        *distanceHigh = static_cast<LONG>(static_cast<uint64_t>(position) >> 32);
    }
    // Only the low 32 bits are returned; the high ones went to distanceHigh if the caller gave it.
    return static_cast<DWORD>(position);
}

// Splits the size into two halves: 0x140000000 bytes (5 GiB) return 0x40000000 and put 1 in high.
// A caller that passes no high gets the low half alone.
DWORD GetFileSize(HANDLE handle, LPDWORD high) {
    FileObject* file = fileOf(handle);
    struct stat info;
    if (file == nullptr || fstat(file->fd, &info) != 0) {
        return INVALID_FILE_SIZE;
    }
    auto size = static_cast<uint64_t>(info.st_size);
    if (high != nullptr) {
        *high = static_cast<DWORD>(size >> 32);
    }
    return static_cast<DWORD>(size);
}

// Every handle CreateFileA gives is a regular file.
DWORD GetFileType(HANDLE handle) { return fileOf(handle) != nullptr ? FILE_TYPE_DISK : FILE_TYPE_UNKNOWN; }

BOOL CloseHandle(HANDLE handle) {
    FileObject* file = fileOf(handle);
    if (file == nullptr) {
        return standin::closeProcessHandle(handle) ? TRUE : FALSE;
    }
    openFiles().erase(file);
    int result = close(file->fd);
    delete file;
    return result == 0 ? TRUE : FALSE;
}

HANDLE CreateFileW(LPCWSTR name, DWORD access, DWORD share, LPVOID security, DWORD disposition, DWORD flags,
                   HANDLE templateFile) {
    if (name == nullptr) {
        standin::setLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    // Converted to UTF-8 so that both forms share CreateFileA's name lookup and checks.
    const std::string utf8 = standin::utf8FromUtf16(name);
    return CreateFileA(utf8.c_str(), access, share, security, disposition, flags, templateFile);
}

// The file ends where its pointer stands: longer files are cut there, shorter ones grow.
BOOL SetEndOfFile(HANDLE handle) {
    FileObject* file = fileOf(handle);
    if (file == nullptr) {
        return FALSE;
    }
    const off_t at = lseek(file->fd, 0, SEEK_CUR);
    if (at < 0 || ftruncate(file->fd, at) != 0) {
        failWithErrno();
        return FALSE;
    }
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
    FileObject* file = fileOf(handle);
    if (file == nullptr) {
        return FALSE;
    }
    noteCall("flush", file->path);
    // Returns once the system has handed the file's data to the disk, not merely to its own cache.
    if (fsync(file->fd) != 0) {
        failWithErrno();
        return FALSE;
    }
    return TRUE;
}

BOOL SetCurrentDirectoryW(LPCWSTR folder) {
    const std::string path = hostPathW(folder);
    if (path.empty()) {
        standin::setLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // The current folder belongs to the whole process: relative names passed to the other calls
    // are looked up from the new one afterwards.
    if (chdir(path.c_str()) != 0) {
        failWithErrno();
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR name) {
    const std::string path = hostPathW(name);
    struct stat info;
    // lstat does not follow links, so a link to a folder is not taken for a folder: unlink removes
    // the link and leaves the folder alone.
    if (path.empty() || (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))) {
        standin::setLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (unlink(path.c_str()) != 0) {
        failWithErrno();
        return FALSE;
    }
    return TRUE;
}

// Without MOVEFILE_REPLACE_EXISTING an existing destination is refused, as Windows does.
BOOL MoveFileExW(LPCWSTR existing, LPCWSTR replacement, DWORD flags) {
    const std::string from = hostPathW(existing);
    // The destination is matched without regard to case too: moving to "Save.dat" where "save.dat"
    // exists means that file, so no second one appears beside it.
    const std::string to = hostPathW(replacement);
    if (from.empty() || to.empty()) {
        standin::setLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // Noted before the test failure and the checks below, so refused moves are recorded as well.
    noteCall("move", to);
    if (standin::fileTestState().movesFail) {
        standin::setLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!(flags & MOVEFILE_REPLACE_EXISTING) && exists(to)) {
        standin::setLastError(ERROR_ALREADY_EXISTS);
        return FALSE;
    }
    // rename swaps the name in one step: whoever opens the destination meanwhile gets the old file
    // or the new one, never a half-written one.
    if (rename(from.c_str(), to.c_str()) != 0) {
        failWithErrno();
        return FALSE;
    }
    if (flags & MOVEFILE_WRITE_THROUGH) {
        syncFolderOf(to);
    }
    return TRUE;
}

// The replacement takes the replaced file's name and its permission bits, in one rename.
BOOL ReplaceFileW(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD, LPVOID, LPVOID) {
    const std::string target = hostPathW(replaced);
    const std::string source = hostPathW(replacement);
    struct stat info;
    // Keeping a backup is not supported, so a call that names one is refused before anything
    // changes.
    if (backup != nullptr || target.empty() || source.empty()) {
        standin::setLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // The replaced file must already exist and be a regular file; its mode, read here, is what the
    // replacement receives below.
    if (stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        standin::setLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    noteCall("replace", target);
    if (const DWORD error = standin::fileTestState().replaceError) {
        // This error stands for a replacement that stopped halfway: the replaced file is gone and
        // the replacement still has its own name, so the target is removed to leave that state.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
            unlink(target.c_str());
        }
        standin::setLastError(error);
        return FALSE;
    }
    // The mode is set before the rename, so the target's name never shows the new contents with
    // the wrong permissions. The mask 07777 keeps the permission bits and drops the file type.
    if (chmod(source.c_str(), info.st_mode & 07777) != 0 || rename(source.c_str(), target.c_str()) != 0) {
        failWithErrno();
        return FALSE;
    }
    syncFolderOf(target);
    return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE handle, LPBY_HANDLE_FILE_INFORMATION info) {
    FileObject* file = fileOf(handle);
    struct stat status;
    if (file == nullptr || info == nullptr || fstat(file->fd, &status) != 0) {
        standin::setLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    *info = BY_HANDLE_FILE_INFORMATION{};
    info->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
    // The volume number and the file index come from the device and inode numbers, which two
    // handles to one file share whatever names they were opened by.
    info->dwVolumeSerialNumber = static_cast<DWORD>(status.st_dev);
    info->nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(status.st_size) >> 32);
    info->nFileSizeLow = static_cast<DWORD>(status.st_size);
    info->nNumberOfLinks = static_cast<DWORD>(status.st_nlink);
    // 100-nanosecond steps since 1601, as Windows counts file times.
    constexpr uint64_t SecondsFrom1601To1970 = 11644473600ULL;
    // Seconds are moved to the 1601 start and multiplied by 10,000,000; nanoseconds are divided by
    // 100. Midnight on 1 January 1970 gives 116444736000000000.
    const uint64_t written = (static_cast<uint64_t>(status.st_mtim.tv_sec) + SecondsFrom1601To1970) * 10000000ULL +
                             static_cast<uint64_t>(status.st_mtim.tv_nsec) / 100;
    info->ftLastWriteTime = {static_cast<DWORD>(written), static_cast<DWORD>(written >> 32)};
    info->nFileIndexHigh = static_cast<DWORD>(static_cast<uint64_t>(status.st_ino) >> 32);
    info->nFileIndexLow = static_cast<DWORD>(status.st_ino);
    return TRUE;
}

// One status call by name: a folder gets FILE_ATTRIBUTE_DIRECTORY, anything else that is
// there FILE_ATTRIBUTE_NORMAL; a name that is not there fails with ERROR_FILE_NOT_FOUND.
BOOL GetFileAttributesExW(LPCWSTR name, GET_FILEEX_INFO_LEVELS level, LPVOID data) {
    // The name as written first: one status call where it is spelt as on the disk.
    std::string path = name ? standin::utf8FromUtf16(name) : std::string();
    for (char& c : path)
        if (c == '\\') c = '/';
    struct stat status;
    const bool found = !path.empty() && (stat(path.c_str(), &status) == 0 ||
                                         (path = hostPath(path.c_str()), stat(path.c_str(), &status) == 0));
    if (level != GetFileExInfoStandard || data == nullptr || !found) {
        standin::setLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    auto* info = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(data);
    *info = WIN32_FILE_ATTRIBUTE_DATA{};
    info->dwFileAttributes = S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    info->nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(status.st_size) >> 32);
    info->nFileSizeLow = static_cast<DWORD>(status.st_size);
    constexpr uint64_t SecondsFrom1601To1970 = 11644473600ULL;
    const uint64_t written = (static_cast<uint64_t>(status.st_mtim.tv_sec) + SecondsFrom1601To1970) * 10000000ULL +
                             static_cast<uint64_t>(status.st_mtim.tv_nsec) / 100;
    info->ftLastWriteTime = {static_cast<DWORD>(written), static_cast<DWORD>(written >> 32)};
    return TRUE;
}

// The file's path now, from the folder down, with every link on the way followed.
DWORD GetFinalPathNameByHandleW(HANDLE handle, LPWSTR path, DWORD chars, DWORD) {
    FileObject* file = fileOf(handle);
    if (file == nullptr) {
        standin::setLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    char buffer[PATH_MAX + 1];
    // Linux keeps a link here for each open descriptor, and it follows the file when it is
    // renamed, which the path stored at opening does not.
    const std::string self = "/proc/self/fd/" + std::to_string(file->fd);
    const ssize_t length = readlink(self.c_str(), buffer, PATH_MAX);
    std::string found;
    // readlink adds no terminating zero, so the length it returns must bound the copy. Something
    // without a path, such as a pipe, has a link that does not begin with a slash, and the stored
    // path is tried instead.
    if (length > 0 && buffer[0] == '/') {
        found.assign(buffer, static_cast<size_t>(length));
    } else if (char* real = realpath(file->path.c_str(), nullptr)) {
        found = real;
        // realpath allocated this text with malloc, so it is released with free.
        std::free(real);
    } else {
        failWithErrno();
        return 0;
    }
    const std::u16string wide = standin::utf16FromUtf8(found);
    // Too small a buffer gets the size needed, terminator included; success returns the length
    // without it. For a path of 10 units, 10 chars return 11 and write nothing, while 11 chars
    // return 10.
    if (path == nullptr || chars <= wide.size()) {
        return static_cast<DWORD>(wide.size() + 1);
    }
    wide.copy(path, wide.size());
    path[wide.size()] = 0;
    return static_cast<DWORD>(wide.size());
}

// The process's standard output and error, as handles WriteFile takes; made once, never closed
// by anyone but the caller that asks CloseHandle to.
HANDLE standin::handleOfDescriptor(int fd, const char* name) {
    auto* file = new FileObject{fd, name};
    openFiles().insert(file);
    return file;
}

int standin::descriptorOf(HANDLE handle) {
    const FileObject* file = fileOf(handle);
    return file != nullptr ? file->fd : -1;
}

// The process's standard output and error, as handles WriteFile takes; made once, never closed
// by anyone but the caller that asks CloseHandle to.
HANDLE GetStdHandle(DWORD which) {
    static FileObject* output = nullptr;
    static FileObject* error = nullptr;
    // Any value but output picks the error slot here, so the check below must come before the slot
    // is used.
    FileObject*& slot = which == STD_OUTPUT_HANDLE ? output : error;
    if (which != STD_OUTPUT_HANDLE && which != STD_ERROR_HANDLE) {
        SetLastError(ERROR_INVALID_HANDLE);
        return INVALID_HANDLE_VALUE;
    }
    // After CloseHandle the slot still holds the old pointer, now deleted; looking it up in the
    // register shows that without following it, and a new object takes its place.
    if (slot == nullptr || openFiles().count(slot) == 0) {
        slot = new FileObject{which == STD_OUTPUT_HANDLE ? STDOUT_FILENO : STDERR_FILENO,
                              which == STD_OUTPUT_HANDLE ? "<standard output>" : "<standard error>"};
        openFiles().insert(slot);
    }
    return slot;
}

// A process here always starts with its standard handles, so there is no console to attach.
BOOL AttachConsole(DWORD) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}
