// Text for the console a program was started from: the standard handle as the process was
// given it (a terminal, a pipe, a file), or else the console of the process that started it,
// which a GUI program on Windows must attach to itself.
#include "shell/console_text.h"

#include "platform/win32.h"

#include <cstring>

namespace {

HANDLE ConsoleHandle(DWORD which) {
    HANDLE handle = GetStdHandle(which);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) return handle;
    // Already attached answers ERROR_ACCESS_DENIED; either way the console is reached by name.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && GetLastError() != ERROR_ACCESS_DENIED) return nullptr;
    handle = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
    return handle != INVALID_HANDLE_VALUE ? handle : nullptr;
}

bool WriteTo(DWORD which, const char* text) {
    HANDLE handle = ConsoleHandle(which);
    if (handle == nullptr) return false;
    const DWORD size = static_cast<DWORD>(std::strlen(text));
    DWORD written = 0;
    return WriteFile(handle, text, size, &written, nullptr) && written == size;
}

}  // namespace

bool WriteStandardOutput(const char* text) { return WriteTo(STD_OUTPUT_HANDLE, text); }

bool WriteStandardError(const char* text) { return WriteTo(STD_ERROR_HANDLE, text); }
