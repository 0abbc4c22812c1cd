// The video drivers SDL tries: none that could only fail with a line on standard error.
#include "backend_sdl_drivers.h"

#include <SDL.h>

#include <cstdlib>

namespace standin {

// Narrows SDL's driver choice when Wayland is out of reach. The environment and SDL's driver list
// are read in one function and judged in the other, which depends on its arguments alone. An empty
// result leaves the hint untouched.
std::string videoDriversToTry(const std::vector<std::string>& available, const char* runtimeFolder,
                              const char* waylandDisplay, const char* chosen) {
    if (chosen != nullptr && *chosen != 0) return {};
    // A relative WAYLAND_DISPLAY names a socket inside the runtime folder, so without that folder
    // only an absolute path counts.
    const bool waylandReachable =
        (runtimeFolder != nullptr && *runtimeFolder != 0) || (waylandDisplay != nullptr && waylandDisplay[0] == '/');
    if (waylandReachable) return {};
    std::string list;
    bool left = false;
    for (const std::string& driver : available) {
        if (driver == "wayland") {
            left = true;
            continue;
        }
        list += (list.empty() ? "" : ",") + driver;
    }
    // Empty too if Wayland was the only driver, so SDL then still tries it.
    return left ? list : std::string();
}

void chooseVideoDrivers() {
    std::vector<std::string> available;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (const char* name = SDL_GetVideoDriver(i)) available.emplace_back(name);
    const std::string list = videoDriversToTry(available, std::getenv("XDG_RUNTIME_DIR"),
                                               std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
    if (!list.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
}

}  // namespace standin
