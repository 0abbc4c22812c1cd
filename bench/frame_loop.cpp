// A plain timing loop of the worst-case frame, built for both platforms so that the stand-in
// and a real Win32 (Windows, or Wine) compose the same screen in the same way. Each round
// times one frame and then the memset/memcpy floor, so both see the same machine; then it times
// painting: mouse moves with the left button held along the view's diagonal, each through the
// queue and the window procedure, presenting what it changed. Prints medians in microseconds
// and painting events per second. Usage: frame_loop [FRAMES]
#include "bench/worst_case_scene.h"

#include "editor/controls.h"
#include "editor/screen.h"
#include "widgets/widget_list.h"

#include "bench/timing.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using bench::Clock;
using bench::Median;
using bench::Microseconds;

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    bench::WorstCaseScene scene;
    if (!scene.ok()) {
        std::fprintf(stderr, "frame_loop: %s\n", scene.failure());
        return 1;
    }
    bench::FrameFloor floor;
    for (int i = 0; i < 10; ++i) {
        PresentScreen();
        floor.run();
    }
    std::vector<double> frameTimes, floorTimes;
    unsigned sink = 0;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = Clock::now();
        PresentScreen();
        const Clock::time_point middle = Clock::now();
        floor.run();
        sink += floor.sample();
        const Clock::time_point end = Clock::now();
        frameTimes.push_back(Microseconds(middle - start));
        floorTimes.push_back(Microseconds(end - middle));
    }
    const double frame = Median(frameTimes), floorTime = Median(floorTimes);
    std::printf("frames %d\nframe_median_us %.1f\nfloor_median_us %.1f\nframe_to_floor %.2f\n", frames, frame,
                floorTime, floorTime > 0 ? frame / floorTime : 0.0);

    // Painting with the brush that toggles the cross: the screen stays the worst case.
    const Rect brush = widgetList.byId(NoBuildButton)->rect();
    const int brushX = (brush.left() + brush.right()) / 2, brushY = (brush.top() + brush.bottom()) / 2;
    scene.postMouse(WM_LBUTTONDOWN, brushX, brushY, MK_LBUTTON);
    scene.postMouse(WM_LBUTTONUP, brushX, brushY, 0);
    scene.postMouse(WM_LBUTTONDOWN, 15, 15, MK_LBUTTON);
    scene.drainQueue();
    const int moves = frames * 10;
    std::vector<double> batches;
    for (int i = 0, step = 0; i < moves; i += 10) {
        const Clock::time_point start = Clock::now();
        for (int j = 0; j < 10; ++j) {
            const int k = step < 63 ? step : 125 - step;
            step = (step + 1) % 126;
            scene.postMouse(WM_MOUSEMOVE, 15 + 10 * k, 15 + 10 * k, MK_LBUTTON);
            scene.drainQueue();
        }
        batches.push_back(Microseconds(Clock::now() - start) / 10);
    }
    scene.postMouse(WM_LBUTTONUP, 15, 15, 0);
    scene.drainQueue();
    const double paint = Median(batches);
    std::printf("paint_median_us %.1f\npaint_per_s %.0f\npaint_to_frame %.3f\n", paint, paint > 0 ? 1e6 / paint : 0.0,
                frame > 0 ? paint / frame : 0.0);
    return sink == 1u ? 0 : 0;
}
