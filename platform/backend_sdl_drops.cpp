// Gathering the files of one SDL drop.
#include "backend_sdl_drops.h"

namespace standin {

// Names are copied into strings as events arrive, so nothing returned points at SDL's memory.
std::optional<GatheredDrop> DropGatherer::take(const SDL_DropEvent& event) {
    std::optional<GatheredDrop> done;
    switch (event.type) {
    case SDL_DROPBEGIN:
        open_ = true;
        pending_ = GatheredDrop{event.windowID, {}};
        break;
    case SDL_DROPFILE:
        if (event.file == nullptr) break;
        if (open_) {
            pending_.names.emplace_back(event.file);
        } else {
            done = GatheredDrop{event.windowID, {event.file}};
        }
        break;
    case SDL_DROPCOMPLETE:
        if (open_ && !pending_.names.empty()) {
            // A complete event with window 0 leaves the window its begin gave.
            if (event.windowID != 0) pending_.windowId = event.windowID;
            done = std::move(pending_);
        }
        open_ = false;
        // Starts the next drop empty, since pending_ may just have been moved from.
        pending_ = GatheredDrop{};
        break;
    default:
        break;
    }
    // Reached by every event type, dragged text included, so the cases above must break and not
    // return.
    SDL_free(event.file);
    return done;
}

}  // namespace standin
