// The user's state folder on systems that follow the XDG base directory rules.
#include "platform/user_places.h"

#include <cstdlib>

std::filesystem::path UserStateFolder() {
    // A relative value is to be ignored, as the rules say.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') return state;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return {};
    return std::filesystem::path(home) / ".local" / "state";
}

bool SystemHasManualPages() { return true; }

const char* InstalledReadmeName() { return "README"; }
