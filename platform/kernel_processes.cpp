// Child processes of the stand-in's kernel32 over fork and exec: CreatePipe (both ends file
// handles), SetHandleInformation (inheritance), CreateProcessW (the wide command line split as
// CommandLineToArgvW does, the program looked up on PATH when none is named, the standard handles
// of STARTF_USESTDHANDLES, a folder to start in; FALSE with ERROR_FILE_NOT_FOUND when the program
// cannot be started, as Windows answers), WaitForSingleObject and the exit code of a child,
// and GetModuleFileNameW of the program itself.
#include "standin_internal.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Starts child programs with fork and exec and tracks each through a ProcessObject, whose address
// serves as the process handle. CreateProcessW enters the object in the set behind processes();
// waiting, asking for the exit code and closing first look the handle up there with processOf. All
// three then learn of the child's end through collect, which stores the result because the kernel
// hands out a child's status just once. Pipe ends are plain descriptors wrapped as file handles,
// and their inheritance is the close-on-exec flag.
constexpr DWORD StillActive = 259;

// exitCode stays StillActive until collect sets it together with ended; after that neither
// changes.
struct ProcessObject {
    pid_t pid = -1;
    bool ended = false;
    DWORD exitCode = StillActive;
};

std::set<ProcessObject*>& processes() {
    static std::set<ProcessObject*> all;
    return all;
}

// Compares the address with the set and does not dereference it, so a handle that is not in the
// set gives null.
ProcessObject* processOf(HANDLE handle) {
    auto* process = static_cast<ProcessObject*>(handle);
    return processes().count(process) != 0 ? process : nullptr;
}

void setInherited(int fd, bool inherited) {
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0) fcntl(fd, F_SETFD, inherited ? flags & ~FD_CLOEXEC : flags | FD_CLOEXEC);
}

// Takes the child's exit status if it has ended; with wait set, blocks until it does. Once ended
// is set the pid is not asked for again, as the system may have given it to another process.
void collect(ProcessObject& process, bool wait) {
    if (process.ended) return;
    int status = 0;
    pid_t got;
    do {
        got = waitpid(process.pid, &status, wait ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    // With WNOHANG, 0 means the child still runs, so the object stays as it is.
    if (got != process.pid) return;
    process.ended = true;
    // A child killed by a signal has no exit code of its own: signal 9 is reported as 0xC0000009.
    process.exitCode = WIFEXITED(status) ? static_cast<DWORD>(WEXITSTATUS(status))
                                         : static_cast<DWORD>(0xC0000000u | static_cast<unsigned>(WTERMSIG(status)));
}

}  // namespace

bool standin::closeChildProcessHandle(HANDLE handle) {
    ProcessObject* process = processOf(handle);
    if (process == nullptr) return false;
    // A process nobody waits for any more is still reaped once it ends.
    collect(*process, false);
    processes().erase(process);
    delete process;
    return true;
}

BOOL CreatePipe(HANDLE* readEnd, HANDLE* writeEnd, LPSECURITY_ATTRIBUTES attributes, DWORD) {
    int ends[2];
    if (readEnd == nullptr || writeEnd == nullptr || pipe(ends) != 0) {
        standin::setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // pipe() leaves both ends inheritable, so the flag is set in either case; without attributes
    // the ends stay out of child programs.
    const bool inherited = attributes != nullptr && attributes->bInheritHandle;
    setInherited(ends[0], inherited);
    setInherited(ends[1], inherited);
    *readEnd = standin::handleOfDescriptor(ends[0], "<pipe>");
    *writeEnd = standin::handleOfDescriptor(ends[1], "<pipe>");
    return TRUE;
}

BOOL SetHandleInformation(HANDLE object, DWORD mask, DWORD flags) {
    const int fd = standin::descriptorOf(object);
    if (fd < 0) {
        standin::setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The mask says which flags to change; without HANDLE_FLAG_INHERIT in it the call succeeds and
    // changes nothing.
    if (mask & HANDLE_FLAG_INHERIT) setInherited(fd, (flags & HANDLE_FLAG_INHERIT) != 0);
    return TRUE;
}

BOOL CreateProcessW(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD,
                    LPVOID, LPCWSTR folder, LPSTARTUPINFOW startup, LPPROCESS_INFORMATION information) {
    std::vector<std::string> words;
    if (commandLine != nullptr && commandLine[0] != 0) {
        int count = 0;
        LPWSTR* split = CommandLineToArgvW(commandLine, &count);
        for (int i = 0; split != nullptr && i < count; ++i) words.push_back(standin::utf8FromUtf16(split[i]));
        LocalFree(split);
    }
    const std::string program = application != nullptr ? standin::utf8FromUtf16(application)
                                : words.empty()        ? std::string()
                                                       : words.front();
    if (program.empty() || information == nullptr) {
        standin::setLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // A program named without a command line still gets its own name as argv[0].
    if (words.empty()) words.push_back(program);
    const std::string start = folder != nullptr ? standin::utf8FromUtf16(folder) : std::string();
    int handles[3] = {-1, -1, -1};
    if (startup != nullptr && (startup->dwFlags & STARTF_USESTDHANDLES)) {
        handles[0] = standin::descriptorOf(startup->hStdInput);
        handles[1] = standin::descriptorOf(startup->hStdOutput);
        handles[2] = standin::descriptorOf(startup->hStdError);
    }
    // The child tells through this pipe why exec failed; a closed pipe with nothing in it means
    // the program started.
    int report[2];
    if (pipe(report) != 0) {
        standin::setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Both ends close on exec: a successful exec thus closes the child's write end, which the
    // parent sees as end of file.
    setInherited(report[0], false);
    setInherited(report[1], false);
    // Built before the fork, so the child need not allocate memory. The pointers lead into words,
    // which must not change from here on.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        int copies[3];
        // The copies are numbered 3 or higher, so that filling 0 to 2 cannot overwrite a source
        // still needed, as when output and error are swapped. dup2 leaves close-on-exec off on its
        // target, while the copies vanish at exec.
        for (int i = 0; i < 3; ++i) copies[i] = handles[i] >= 0 ? fcntl(handles[i], F_DUPFD_CLOEXEC, 3) : -1;
        for (int i = 0; i < 3; ++i)
            if (copies[i] >= 0) dup2(copies[i], i);
        int error = 0;
        // The folder is entered before exec, so a relative program path with a slash is resolved
        // from there.
        if (!start.empty() && chdir(start.c_str()) != 0) error = errno;
        if (error == 0) {
            if (program.find('/') != std::string::npos)
                execv(program.c_str(), argv.data());
            else
                execvp(program.c_str(), argv.data());
            error = errno;
        }
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        // _exit skips the exit handlers and stream buffers that the child copied from the parent.
        _exit(127);
    }
    // The parent's own write end has to go first, or the read below would never meet end of file.
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        standin::setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got > 0) {
        // The child that could not exec is reaped here, since no ProcessObject is made for it.
        int status = 0;
        waitpid(child, &status, 0);
        // ENOTDIR with a start folder gives ERROR_PATH_NOT_FOUND, without one
        // ERROR_FILE_NOT_FOUND; a reason such as EACCES gives ERROR_ACCESS_DENIED.
        standin::setLastError(error == ENOENT || error == ENOTDIR
                                  ? (start.empty() || error == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND)
                                  : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    auto* process = new ProcessObject;
    process->pid = child;
    processes().insert(process);
    information->hProcess = process;
    information->hThread = nullptr;
    information->dwProcessId = static_cast<DWORD>(child);
    information->dwThreadId = 0;
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds) {
    ProcessObject* process = processOf(object);
    if (process == nullptr) {
        standin::setLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (milliseconds == INFINITE) {
        collect(*process, true);
    } else {
        // The signed difference keeps the comparison right when the tick count wraps past 32 bits.
        // A timeout of 0 polls once and returns.
        const DWORD until = GetTickCount() + milliseconds;
        for (collect(*process, false); !process->ended && static_cast<int32_t>(until - GetTickCount()) > 0;
             collect(*process, false))
            Sleep(1);
    }
    return process->ended ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

// Polls first, so the code is current. False means the handle is no child's, and
// GetExitCodeProcess then tries its own set.
bool standin::childExitCode(HANDLE handle, DWORD& code) {
    ProcessObject* process = processOf(handle);
    if (process == nullptr) return false;
    collect(*process, false);
    code = process->exitCode;
    return true;
}

DWORD GetModuleFileNameW(HMODULE, LPWSTR name, DWORD size) {
    char self[PATH_MAX];
    // readlink writes no terminating zero; one byte is kept back for it.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0 || name == nullptr || size == 0) return 0;
    self[length] = 0;
    const std::u16string wide = standin::utf16FromUtf8(self);
    const DWORD copied = wide.size() < size ? static_cast<DWORD>(wide.size()) : size - 1;
    for (DWORD i = 0; i < copied; ++i) name[i] = wide[i];
    name[copied] = 0;
    return copied;
}
