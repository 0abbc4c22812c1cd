// Symbolic links on Windows: CreateSymbolicLinkW where the user may make them. Wine 8 answers
// that call without making a link: the test then skips itself there.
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
    return "CreateSymbolicLinkW made no link";
}

}  // namespace support
