// Start-up probe: runs the program's start path (the engine, the window with its first
// composed and presented screen, showing and painting it) on the headless backend in the
// current working folder, then prints the wall-clock time of that moment and the peak resident
// memory so far, and closes the window as the user would.
#include "bench/start_editor.h"
#include "platform/standin_test.h"

#include <sys/resource.h>

#include <cstdio>
#include <ctime>

int main() {
    HWND window = bench::StartEditor(SW_SHOWDEFAULT);
    if (!window) return 1;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const int presented = standin::test::presentCount(window);
    std::printf("presented_at_ns %lld%09ld\npresents %d\npeak_rss_kib %ld\n", static_cast<long long>(now.tv_sec),
                now.tv_nsec, presented, usage.ru_maxrss);
    standin::test::postClose(window);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) break;
        DispatchMessageA(&message);
    }
    return presented > 0 ? 0 : 1;
}
