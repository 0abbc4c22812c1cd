// Which of SDL's video drivers the SDL backend lets it try as it starts.
#pragma once

#include <string>
#include <vector>

namespace standin {

// The drivers SDL is to try, in its own order, as a list for its video driver hint: every one but
// Wayland where no Wayland display can be reached (no XDG_RUNTIME_DIR and no absolute
// WAYLAND_DISPLAY), whose library would only print an error on the way to the next driver. Empty
// when SDL may try them all, or the user chose drivers (`chosen`, SDL_VIDEODRIVER).
std::string videoDriversToTry(const std::vector<std::string>& available, const char* runtimeFolder,
                              const char* waylandDisplay, const char* chosen);

// Sets SDL's video driver hint from the environment, as above; called just before SDL starts.
void chooseVideoDrivers();

}  // namespace standin
