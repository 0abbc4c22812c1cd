// The SDL backend's drops: SDL reports one drop of several files as a begin, a file event each
// and a complete; Windows hands the window one WM_DROPFILES with all the names. This gathers them.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

namespace standin {

struct GatheredDrop {
    Uint32 windowId = 0;
    std::vector<std::string> names;  // UTF-8, in the order SDL gave them
};

class DropGatherer {
public:
    // Takes one drop event and frees its file name as SDL asks; returns the drop it completes. A
    // file without a begin (a system that sends none) is a drop of its own; dragged text is no
    // file and is passed over.
    std::optional<GatheredDrop> take(const SDL_DropEvent& event);

private:
    bool open_ = false;
    GatheredDrop pending_;
};

}  // namespace standin
