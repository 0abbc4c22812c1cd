// Another program started with its standard output and error each read from a pipe of its own.
#include "shell/child_process.h"

#include "platform/win32.h"

#include <thread>

namespace {

// Builds a quoted command line, starts the program with the write ends of two pipes, and collects
// both streams and the exit code in a ChildRun. RunChildProgram blocks until both streams have
// ended and the process has exited. If a pipe or the start fails, it returns early or with started
// false.
std::u16string Utf16(const std::string& utf8) {
    // char8_t makes the path constructor read the bytes as UTF-8 instead of the system code page.
    const std::u8string text(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size());
    return std::filesystem::path(text).u16string();
}

// Reads the pipe to its end.
void Drain(HANDLE pipe, std::string& into) {
    // The loop ends when ReadFile fails, which happens once the last write handle is closed.
    char buffer[8192];
    DWORD got = 0;
    while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) into.append(buffer, got);
}

}  // namespace

std::u16string QuotedArgument(const std::u16string& argument) {
    std::u16string quoted = u"\"";
    size_t backslashes = 0;
    for (const char16_t c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote: one followed by a quote becomes three and
        // the quote, while the one in C:\dir stays single.
        quoted.append(c == u'"' ? backslashes * 2 + 1 : backslashes, u'\\');
        backslashes = 0;
        quoted += c;
    }
    // Doubled so that a trailing backslash does not escape the closing quote.
    quoted.append(backslashes * 2, u'\\');
    quoted += u'"';
    return quoted;
}

ChildRun RunChildProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& folder) {
    ChildRun run;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    if (!CreatePipe(&outRead, &outWrite, &inherit, 0)) return run;
    if (!CreatePipe(&errRead, &errWrite, &inherit, 0)) {
        CloseHandle(outRead);
        CloseHandle(outWrite);
        return run;
    }
    // The child should inherit only the write ends.
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);

    // CreateProcessW gets no separate program name, so the quoted program must come first; it may
    // also write into this buffer.
    std::u16string line = QuotedArgument(Utf16(program));
    for (const std::string& argument : arguments) line += u" " + QuotedArgument(Utf16(argument));
    std::u16string start = folder.empty() ? std::u16string() : folder.u16string();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nullptr;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process{};
    run.started = CreateProcessW(
                      nullptr, reinterpret_cast<LPWSTR>(line.data()), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      start.empty() ? nullptr : reinterpret_cast<LPCWSTR>(start.c_str()), &startup, &process) != 0;
    // Our copies must be closed before reading, or the pipes would never reach their end.
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    if (run.started) {
        // Both pipes at once, so that a child filling one while the other is read never stalls.
        std::thread errors([&] { Drain(errRead, run.errors); });
        Drain(outRead, run.output);
        errors.join();
        // A child can close its output before it exits, and the exit code is final only after
        // that.
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        run.exitCode = static_cast<int>(code);
        CloseHandle(process.hProcess);
        if (process.hThread != nullptr) CloseHandle(process.hThread);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return run;
}

std::filesystem::path OwnProgramPath() {
    std::u16string name(32768, u'\0');
    const DWORD length =
        GetModuleFileNameW(nullptr, reinterpret_cast<LPWSTR>(name.data()), static_cast<DWORD>(name.size()));
    // Cuts off the unused rest; a failed call gives length 0 and so an empty path.
    name.resize(length);
    return std::filesystem::path(name);
}
