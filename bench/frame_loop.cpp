// A plain timing loop of the worst-case frame, built for both platforms so that the stand-in
// and a real Win32 (Windows, or Wine) compose the same screen in the same way. Each round
// times one frame and then the memset/memcpy floor, so both see the same machine; it prints
// medians in microseconds. Usage: frame_loop [FRAMES]
#include "bench/worst_case_scene.h"

#include "editor/screen.h"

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
    return sink == 1u ? 0 : 0;
}
