// Making a symbolic link for a test, as a user of each system would make one.
#pragma once

#include <filesystem>
#include <string>

namespace support {

// Makes `link` a symbolic link to `target` (both relative to the current folder). Empty when
// it was made; otherwise why not.
std::string MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link);

}  // namespace support
