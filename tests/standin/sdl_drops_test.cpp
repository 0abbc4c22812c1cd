// The SDL backend's drops as Windows hands them over: the files of one drop, from its begin to
// its complete, become one drop with every name in order; a file with no begin is a drop of its
// own; dragged text is none.
#include "platform/backend_sdl_drops.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// A drop event as SDL makes it: the file name is SDL's memory, for the taker to free.
SDL_DropEvent Event(Uint32 type, const char* file = nullptr, Uint32 window = 7) {
    SDL_DropEvent event{};
    event.type = type;
    event.file = file ? SDL_strdup(file) : nullptr;
    event.windowID = window;
    return event;
}

TEST(SdlDrops, TheFilesOfOneDropComeTogetherAndTextIsNoFile) {
    struct Case {
        const char* what;
        std::vector<SDL_DropEvent> events;
        std::vector<std::vector<std::string>> drops;
    };
    const std::vector<Case> cases = {
        {"two maps in one drop",
         {Event(SDL_DROPBEGIN), Event(SDL_DROPFILE, "/m/M05.map"), Event(SDL_DROPFILE, "/m/M07.map"),
          Event(SDL_DROPCOMPLETE)},
         {{"/m/M05.map", "/m/M07.map"}}},
        {"a map and its picture",
         {Event(SDL_DROPBEGIN), Event(SDL_DROPFILE, "/m/M05.map"), Event(SDL_DROPFILE, "/m/bmp/M05.bmp"),
          Event(SDL_DROPCOMPLETE)},
         {{"/m/M05.map", "/m/bmp/M05.bmp"}}},
        {"a file without a begin", {Event(SDL_DROPFILE, "/m/M05.map")}, {{"/m/M05.map"}}},
        {"dragged text", {Event(SDL_DROPBEGIN), Event(SDL_DROPTEXT, "M05"), Event(SDL_DROPCOMPLETE)}, {}},
        {"two drops one after the other",
         {Event(SDL_DROPBEGIN), Event(SDL_DROPFILE, "/a"), Event(SDL_DROPCOMPLETE), Event(SDL_DROPBEGIN),
          Event(SDL_DROPFILE, "/b"), Event(SDL_DROPCOMPLETE)},
         {{"/a"}, {"/b"}}},
    };
    for (const Case& c : cases) {
        standin::DropGatherer gatherer;
        std::vector<std::vector<std::string>> drops;
        for (const SDL_DropEvent& event : c.events) {
            if (std::optional<standin::GatheredDrop> drop = gatherer.take(event)) {
                EXPECT_EQ(drop->windowId, 7u) << c.what;
                drops.push_back(drop->names);
            }
        }
        EXPECT_EQ(drops, c.drops) << c.what;
    }
}

}  // namespace
