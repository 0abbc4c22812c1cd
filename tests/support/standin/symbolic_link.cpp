// Symbolic links on the host system: symlink().
#include "tests/support/symbolic_link.h"

#include <system_error>

namespace support {

std::string MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return error ? error.message() : std::string();
}

}  // namespace support
