// The program's entry: hands the command line to the application, creates the engine and its
// window through the hooks, then runs the loop.
#include "platform/win32.h"
#include "shell/engine_hooks.h"
#include "shell/game_engine.h"
#include "shell/main_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // The wide command line, so that folder names in any script arrive whole.
    if (!OnAppCommandLine(GetCommandLineW())) return 1;
    if (!OnAppCreate(instance)) {
        OnAppEnd();
        return 1;
    }
    GameEngine* engine = GameEngine::currentEngine();
    if (engine == nullptr || !engine->createWindow(showCommand)) return 0;
    return RunMainLoop();
}
