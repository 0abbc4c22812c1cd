// Overview probe: in the current working folder (24 maps of 96 x 80 cells with 960 x 800
// pictures) starts the editor on the headless backend with map 5 loaded, then times round after
// round, each from the key press to the presented screen:
//   - the overview shown for the first time in a run (what was read of the folder forgotten
//     first), beside reading the 24 pictures whole as cat does (one 128 KiB buffer used again for
//     every read) and into fresh memory the cheapest way;
//   - the overview shown again with nothing changed, beside a whole frame of the map view: the
//     Tab back to the map, which composes and presents the whole map view after the overview's
//     screen, as the overview's is timed after the map view's (each then finds the other's
//     pixels in the caches); and a whole frame presented right after another, for comparison.
// Prints the medians in microseconds.
// Usage: overview_probe [ROUNDS]
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/overview.h"
#include "editor/screen.h"
#include "editor/screen_update.h"
#include "widgets/widget_list.h"

#include "bench/fresh_memory.h"
#include "bench/start_editor.h"
#include "bench/timing.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using bench::Clock;
using bench::Median;
using bench::Microseconds;

bool ReadPictures() {
    for (int map = 0; map < 24; ++map) {
        char name[32];
        std::snprintf(name, sizeof name, "bmp/M%02d.bmp", map);
        size_t size = 0;
        void* block = bench::ReadIntoFreshMemory(name, &size);
        if (!block) return false;
        munmap(block, size);
    }
    return true;
}

// Reads the 24 pictures whole through one buffer, as cat does.
bool CatPictures() {
    static char buffer[128 * 1024];
    for (int map = 0; map < 24; ++map) {
        char name[32];
        std::snprintf(name, sizeof name, "bmp/M%02d.bmp", map);
        const int file = open(name, O_RDONLY);
        if (file < 0) return false;
        while (read(file, buffer, sizeof buffer) > 0) {
        }
        close(file);
    }
    return true;
}

double TimeTab(HWND window) {
    const Clock::time_point pressed = Clock::now();
    SendMessageA(window, WM_KEYDOWN, VK_TAB, 1);
    return Microseconds(Clock::now() - pressed);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    HWND window = bench::StartEditor(SW_SHOWDEFAULT);
    if (!window) return 1;
    editorState.chosenMap = 5;
    const Rect confirm = widgetList.byId(ConfirmButton)->rect();
    SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(confirm.left() + 5, confirm.top() + 5));
    SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(confirm.left() + 5, confirm.top() + 5));
    SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(300, 300));
    if (!editorState.mapLoaded || editorState.mapWidth != 96) return 1;

    std::vector<double> cats, reads, firsts, agains, backs, frames;
    for (int round = 0; round < rounds + 2; ++round) {
        const Clock::time_point catStart = Clock::now();
        if (!CatPictures()) return 1;
        const double cat = Microseconds(Clock::now() - catStart);
        const Clock::time_point readStart = Clock::now();
        if (!ReadPictures()) return 1;
        const double read = Microseconds(Clock::now() - readStart);

        // First in a run: nothing of the folder known yet.
        ReleaseOverview();
        const double first = TimeTab(window);
        if (!OverviewShown()) return 1;
        TimeTab(window);
        const double again = TimeTab(window);
        const double back = TimeTab(window);
        if (OverviewShown()) return 1;

        const Clock::time_point frameStart = Clock::now();
        InvalidateWholeScreen();
        PresentScreen();
        const double frame = Microseconds(Clock::now() - frameStart);
        // The first two rounds warm up.
        if (round < 2) continue;
        cats.push_back(cat);
        reads.push_back(read);
        firsts.push_back(first);
        agains.push_back(again);
        backs.push_back(back);
        frames.push_back(frame);
    }
    std::printf("cat_pictures_us %.1f\n", Median(cats));
    std::printf("read_pictures_us %.1f\nfirst_show_us %.1f\nshow_again_us %.1f\nmap_view_after_overview_us %.1f\n"
                "whole_frame_again_us %.1f\n",
                Median(reads), Median(firsts), Median(agains), Median(backs), Median(frames));
    DestroyWindow(window);
    return 0;
}
