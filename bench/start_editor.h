// Starting the editor in a benchmark program as WinMain does before its message loop.
#pragma once

#include "shell/engine_hooks.h"
#include "shell/game_engine.h"

namespace bench {

// The engine, then its window shown `show`, which composes and presents the first screen. The
// window, or null when either step failed (the engine is then ended again).
inline HWND StartEditor(int show) {
    if (!OnAppCreate(GetModuleHandleA(nullptr))) {
        OnAppEnd();
        return nullptr;
    }
    if (!GameEngine::currentEngine()->createWindow(show)) {
        OnAppEnd();
        return nullptr;
    }
    return GameEngine::currentEngine()->windowHandle();
}

}  // namespace bench
