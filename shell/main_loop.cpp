// The main loop: messages first, then frames paced by the tick count, waiting in between.
#include "shell/main_loop.h"

#include "shell/engine_hooks.h"
#include "shell/game_engine.h"

int RunMainLoop()
{
    FramePacer pacer;
    MSG message = {};
    for (;;) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                return static_cast<int>(message.wParam);
            TranslateMessage(&message);
            DispatchMessageA(&message);
            continue;
        }

        GameEngine* engine = GameEngine::currentEngine();
        if (engine == nullptr || engine->isSleeping()) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
            continue;
        }

        const DWORD tick = GetTickCount();
        if (pacer.frameDue(tick)) {
            pacer.startFrame(tick, engine->frameDelayMs());
            OnKeys();
            if (GameEngine* polled = GameEngine::currentEngine())
                polled->pollJoystick();
            OnAppCycle();
            continue;
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, pacer.waitTimeout(tick, false), QS_ALLINPUT);
    }
}
