// "Potvrdit" probe: in the current working folder (the demo workspace) starts the editor on the
// headless backend, then times, round after round, a press on "Potvrdit" of a 96 x 80 map, from
// the press to the presented screen, beside reading that map's 960 x 800 picture into fresh
// memory the cheapest way (as read_pictures does). Maps 3 and 7 take turns, so that each press
// reads its picture anew. Prints the medians in microseconds.
// Usage: confirm_probe [ROUNDS]
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "widgets/widget_list.h"

#include "bench/fresh_memory.h"
#include "bench/start_editor.h"
#include "bench/timing.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using bench::Clock;
using bench::Median;
using bench::Microseconds;

// Reads the whole file into fresh memory, which is given back afterwards.
bool ReadIntoMemory(const char* name) {
    size_t size = 0;
    void* block = bench::ReadIntoFreshMemory(name, &size);
    if (block) munmap(block, size);
    return block != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    HWND window = bench::StartEditor(SW_SHOWDEFAULT);
    if (!window) return 1;
    const Rect confirm = widgetList.byId(ConfirmButton)->rect();
    const int x = (confirm.left() + confirm.right()) / 2;
    const int y = (confirm.top() + confirm.bottom()) / 2;

    std::vector<double> reads, confirms;
    const int maps[] = {3, 7};
    const char* pictures[] = {"bmp/M03.bmp", "bmp/M07.bmp"};
    for (int round = 0; round < 2 * rounds + 2; ++round) {
        const int which = round % 2;
        const Clock::time_point readStart = Clock::now();
        if (!ReadIntoMemory(pictures[which])) return 1;
        const Clock::time_point readEnd = Clock::now();
        editorState.chosenMap = maps[which];
        const Clock::time_point pressed = Clock::now();
        SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        const Clock::time_point presented = Clock::now();
        SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        if (!editorState.mapLoaded || editorState.mapWidth != 96) return 1;
        // The first two rounds warm up.
        if (round < 2) continue;
        reads.push_back(Microseconds(readEnd - readStart));
        confirms.push_back(Microseconds(presented - pressed));
    }
    std::printf("read_picture_us %.1f\nconfirm_us %.1f\n", Median(reads), Median(confirms));
    DestroyWindow(window);
    return 0;
}
