// Running a program of the build through CreateProcessW with a wide command line, its output
// read from an inherited pipe.
#include "tests/support/run_program.h"

#include "platform/win32.h"

namespace support {

namespace {

// The length is passed in, so the size counts no ending zero and needs no trimming. An empty
// string makes both calls return 0 and gives an empty wide string, which AppendQuoted still turns
// into a pair of quotes.
std::wstring Wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// One argument as the C runtime splits a command line: quoted, with quotes and the backslashes
// before them escaped.
void AppendQuoted(std::wstring& line, const std::wstring& argument) {
    line += L'"';
    size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character decides their meaning. One before a
        // quote becomes three, two for itself and one to escape the quote; before any other
        // character they go out unchanged.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

}  // namespace

std::filesystem::path BuiltProgram(const std::string& fromBuildTop) {
    wchar_t self[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    // The test programs live in the build tree's "tests" folder.
    std::filesystem::path top = std::filesystem::path(std::wstring(self, length)).parent_path().parent_path();
    return top / (fromBuildTop + ".exe");
}

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    ProgramRun run;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
    // The pipe was made with both ends inheritable, and the child is to get just the writing one.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    std::wstring line;
    AppendQuoted(line, program.wstring());
    for (const std::string& argument : arguments) {
        line += L' ';
        AppendQuoted(line, Wide(argument));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    const std::wstring name = program.wstring();
    // CreateProcessW may write into its command line, so it gets the string's own buffer. Handle
    // inheritance has to be on for the child to receive the pipe.
    run.started =
        CreateProcessW(name.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process) != 0;
    // This copy must be closed before reading: while any writing end is open, ReadFile waits for
    // more instead of reporting the end.
    CloseHandle(writeEnd);
    if (run.started) {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
        // The wait comes after the output is drained, since a child blocked on a full pipe would
        // not exit.
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        run.exitCode = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(readEnd);
    return run;
}

std::string PathFromRoot(const std::filesystem::path& folder) {
    const std::filesystem::path full = std::filesystem::absolute(folder);
    // Wine's own call for the host's name of a file; Windows has none.
    using HostName = char*(__cdecl*)(LPCWSTR);
    const auto hostName = reinterpret_cast<HostName>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (hostName) {
        char* name = hostName(full.c_str());
        std::string host = name ? name : "";
        // The name has been copied into `host` by now, so the block can go back to the process
        // heap.
        if (name) HeapFree(GetProcessHeap(), 0, name);
        return host;
    }
    // The drive is dropped: C:\work\demo becomes /work/demo.
    const std::u8string rooted = u8"/" + full.relative_path().generic_u8string();
    return std::string(rooted.begin(), rooted.end());
}

}  // namespace support
