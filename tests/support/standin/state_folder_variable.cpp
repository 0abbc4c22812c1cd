// The state folder's variable on systems that follow the XDG base directory rules.
#include "tests/support/state_folder.h"

#include <cstdlib>

namespace support {

void SetStateFolderVariable(const std::filesystem::path& folder) {
    if (folder.empty())
        unsetenv("XDG_STATE_HOME");
    else
        setenv("XDG_STATE_HOME", folder.c_str(), 1);
}

std::filesystem::path StateFolderVariable() {
    const char* value = std::getenv("XDG_STATE_HOME");
    return value != nullptr ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace support
