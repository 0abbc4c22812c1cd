// The main loop: messages first, then frames paced by the tick count, waiting in between.
#include "shell/main_loop.h"

#include "shell/engine_hooks.h"
#include "shell/game_engine.h"

namespace {

// The real system behind LoopPlatform; RunMainLoop(LoopPlatform&) reaches the queue, the clock and
// the wait through this interface alone.
class Win32LoopPlatform final : public LoopPlatform {
public:
    bool takeMessage(MSG& message) override { return PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != FALSE; }

    void dispatch(const MSG& message) override {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }

    DWORD tick() override { return GetTickCount(); }

    void waitForMessage(DWORD timeoutMs) override {
        // With no handles given, only new input or the timeout ends the wait. The loop empties the
        // queue first, so no message already seen is left waiting here.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, timeoutMs, QS_ALLINPUT);
    }
};

}  // namespace

int RunMainLoop(LoopPlatform& platform) {
    FramePacer pacer;
    MSG message = {};
    for (;;) {
        if (platform.takeMessage(message)) {
            if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
            platform.dispatch(message);
            continue;
        }

        GameEngine* engine = GameEngine::currentEngine();
        if (engine == nullptr || engine->isSleeping()) {
            platform.waitForMessage(INFINITE);
            continue;
        }

        const DWORD tick = platform.tick();
        if (pacer.frameDue(tick)) {
            // Set before the hooks run, so their own time counts towards the delay: started at
            // 1000 with a delay of 50, the next frame is due at 1051.
            pacer.startFrame(tick, engine->frameDelayMs());
            OnKeys();
            // Looked up again, since the pointer from before OnKeys may no longer be the current
            // engine.
            if (GameEngine* polled = GameEngine::currentEngine()) polled->pollJoystick();
            OnAppCycle();
            continue;
        }
        platform.waitForMessage(pacer.waitTimeout(tick, false));
    }
}

int RunMainLoop() {
    Win32LoopPlatform platform;
    return RunMainLoop(platform);
}
