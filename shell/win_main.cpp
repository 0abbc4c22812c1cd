// The program's entry: hands the command line to the application, creates the engine and its
// window through the hooks, then runs the loop. A window that cannot be opened ends the program
// with exit code 1 and says so on the console.
#include "platform/win32.h"
#include "shell/console_text.h"
#include "shell/engine_hooks.h"
#include "shell/game_engine.h"
#include "shell/main_loop.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // The wide command line, so that folder names in any script arrive whole.
    if (OnAppAnswerCommandLine(GetCommandLineW())) return 0;
    if (!OnAppCommandLine(GetCommandLineW())) return OnAppExitCode() != 0 ? OnAppExitCode() : 1;
    if (!OnAppCreate(instance)) {
        OnAppEnd();
        return 1;
    }
    GameEngine* engine = GameEngine::currentEngine();
    if (engine == nullptr || !engine->createWindow(showCommand)) {
        WriteStandardError("vellmark-area-editor: the window cannot be opened; the editor ends.\n");
        OnAppEnd();
        return 1;
    }
    const int code = RunMainLoop();
    return code != 0 ? code : OnAppExitCode();
}
