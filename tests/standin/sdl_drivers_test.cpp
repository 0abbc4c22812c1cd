// The video drivers the SDL backend lets SDL try: Wayland is left out only where it cannot
// connect (its library would print an error line on the way to the next driver), and drivers the
// user chose are the user's.
#include "platform/backend_sdl_drivers.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlVideoDrivers, WaylandIsLeftOutOnlyWhereNoWaylandDisplayCanBeReached) {
    const std::vector<std::string> all = {"x11", "wayland", "KMSDRM", "offscreen", "dummy"};
    const struct {
        const char* what;
        std::vector<std::string> available;
        const char* runtimeFolder;
        const char* waylandDisplay;
        const char* chosen;
        const char* expected;
    } cases[] = {
        {"no runtime folder, no display named", all, nullptr, nullptr, nullptr, "x11,KMSDRM,offscreen,dummy"},
        {"an empty runtime folder is none", all, "", "wayland-0", nullptr, "x11,KMSDRM,offscreen,dummy"},
        {"a runtime folder: all may be tried", all, "/run/user/1000", nullptr, nullptr, ""},
        {"a display by its full path needs no runtime folder", all, nullptr, "/tmp/wayland-0", nullptr, ""},
        {"the user's choice stands", all, nullptr, nullptr, "wayland", ""},
        {"an SDL without Wayland: nothing to leave out", {"x11", "dummy"}, nullptr, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(standin::videoDriversToTry(c.available, c.runtimeFolder, c.waylandDisplay, c.chosen), c.expected);
    }
}

}  // namespace
