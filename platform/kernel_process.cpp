// Processes of the stand-in's kernel32, over /proc: this process's id, another process by id
// (OpenProcess), its start time (GetProcessTimes: the creation time as Windows gives it, in
// 100 ns units since 1601; the other times are not kept and read 0) and whether it still runs
// (GetExitCodeProcess: STILL_ACTIVE, or 0 for a process that ended, whose code is its parent's
// to know; a child this process started has its own code, kept by the child processes), and
// the machine's name as Windows gives it (GetComputerNameW). As on Windows, a
// handle stands for the process it was opened for: a process id used again by a later process
// is told apart by its start time.
#include "standin_internal.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

struct ProcessObject {
    DWORD id;
    uint64_t startTicks;  // clock ticks after the boot, as /proc gives it
};

std::set<ProcessObject*>& openProcesses() {
    static std::set<ProcessObject*> processes;
    return processes;
}

ProcessObject* processOf(HANDLE handle) {
    auto* process = static_cast<ProcessObject*>(handle);
    return openProcesses().count(process) != 0 ? process : nullptr;
}

// The state letter and the start (field 22) of /proc/<id>/stat; false when there is no such
// process. The name in parentheses may hold spaces and parentheses: the fields follow the last
// closing one.
bool readStat(DWORD id, char& state, uint64_t& startTicks) {
    std::ifstream in("/proc/" + std::to_string(id) + "/stat");
    std::string text;
    if (!in || !std::getline(in, text)) return false;
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(text.substr(close + 1));
    fields >> state;
    std::string skipped;
    // Fields 4 to 21 come between the state and the start time.
    for (int field = 4; field <= 21; ++field) fields >> skipped;
    fields >> startTicks;
    return !fields.fail();
}

// The boot time in seconds since 1970, from /proc/stat's btime line; 0 where it is not there.
uint64_t bootSeconds() {
    std::ifstream in("/proc/stat");
    std::string word;
    while (in >> word) {
        if (word == "btime") {
            uint64_t seconds = 0;
            in >> seconds;
            return seconds;
        }
    }
    return 0;
}

// 100 ns units between 1601 and 1970, as Windows counts file times.
constexpr uint64_t UnixEpochInFileTime = 116444736000000000ULL;

FILETIME fileTime(uint64_t value) {
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(value & 0xFFFFFFFFu);
    time.dwHighDateTime = static_cast<DWORD>(value >> 32);
    return time;
}

}  // namespace

namespace standin {

bool closeProcessHandle(HANDLE handle) {
    if (closeChildProcessHandle(handle)) return true;
    ProcessObject* process = processOf(handle);
    if (process == nullptr) {
        setLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    openProcesses().erase(process);
    delete process;
    return true;
}

}  // namespace standin

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

HANDLE OpenProcess(DWORD, BOOL, DWORD processId) {
    char state = 0;
    uint64_t start = 0;
    // Windows answers a process that is gone, and id 0, with this error.
    if (processId == 0 || !readStat(processId, state, start)) {
        standin::setLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* process = new ProcessObject{processId, start};
    openProcesses().insert(process);
    return process;
}

BOOL GetProcessTimes(HANDLE handle, LPFILETIME creation, LPFILETIME exit, LPFILETIME kernel, LPFILETIME user) {
    const ProcessObject* process = processOf(handle);
    if (process == nullptr || creation == nullptr) {
        standin::setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticksPerSecond <= 0) {
        standin::setLastError(ERROR_GEN_FAILURE);
        return FALSE;
    }
    const uint64_t sinceBoot = process->startTicks / static_cast<uint64_t>(ticksPerSecond) * 10000000ULL +
                               process->startTicks % static_cast<uint64_t>(ticksPerSecond) * 10000000ULL /
                                   static_cast<uint64_t>(ticksPerSecond);
    *creation = fileTime(UnixEpochInFileTime + bootSeconds() * 10000000ULL + sinceBoot);
    for (LPFILETIME other : {exit, kernel, user})
        if (other != nullptr) *other = fileTime(0);
    return TRUE;
}

BOOL GetExitCodeProcess(HANDLE handle, LPDWORD exitCode) {
    if (exitCode != nullptr && standin::childExitCode(handle, *exitCode)) return TRUE;
    const ProcessObject* process = processOf(handle);
    if (process == nullptr || exitCode == nullptr) {
        standin::setLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    char state = 0;
    uint64_t start = 0;
    // Gone, or its id taken by a later process, or ended and not yet reaped by its parent.
    const bool runs = readStat(process->id, state, start) && start == process->startTicks && state != 'Z' &&
                      state != 'X' && state != 'x';
    *exitCode = runs ? STILL_ACTIVE : 0;
    return TRUE;
}

BOOL GetComputerNameW(LPWSTR name, LPDWORD size) {
    if (size == nullptr) {
        standin::setLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) host[0] = 0;
    // As Windows names a machine: its first label, at most MAX_COMPUTERNAME_LENGTH characters,
    // in capitals.
    std::string machine(host);
    machine = machine.substr(0, std::min(machine.find('.'), size_t{MAX_COMPUTERNAME_LENGTH}));
    for (char& c : machine)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const std::u16string wide = standin::utf16FromUtf8(machine);
    // As on Windows: the size without the terminating zero, or with it when the buffer is short.
    if (name == nullptr || *size <= wide.size()) {
        *size = static_cast<DWORD>(wide.size() + 1);
        standin::setLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    wide.copy(reinterpret_cast<char16_t*>(name), wide.size());
    name[wide.size()] = 0;
    *size = static_cast<DWORD>(wide.size());
    return TRUE;
}
