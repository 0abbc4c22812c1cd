// Symbolic links on Windows: CreateSymbolicLinkW where the user may make them. Wine answers that
// call without making a link, but it starts the host's own programs, so there the host's
// `ln -s` makes one, which Wine's file functions follow as Windows follows its links.
#include "tests/support/symbolic_link.h"

#include <windows.h>

#include <string>

namespace support {

namespace {

bool Exists(const std::filesystem::path& link) {
    return GetFileAttributesW(link.wstring().c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::string MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
    constexpr DWORD AllowUnprivileged = 0x2;
    if (CreateSymbolicLinkW(link.wstring().c_str(), target.wstring().c_str(), AllowUnprivileged) && Exists(link))
        return {};
    std::wstring command = L"Z:\\bin\\ln -s \"" + target.generic_wstring() + L"\" \"" + link.generic_wstring() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return "CreateSymbolicLinkW made no link, and there is no host ln to make one";
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return Exists(link) ? std::string() : "neither CreateSymbolicLinkW nor the host's ln made a link";
}

}  // namespace support
