// The editor's start and end hooks: the engine with the editor's window settings, the
// offscreen surface, the start values, and their release when the window goes.
#include "editor/changes_view.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/merge_session.h"
#include "editor/layout.h"
#include "editor/map_loading.h"
#include "editor/outside_changes.h"
#include "editor/overview.h"
#include "editor/recovery.h"
#include "editor/screen.h"
#include "editor/texts.h"
#include "editor/window_title.h"
#include "editor/working_folder.h"
#include "shell/engine_hooks.h"
#include "shell/game_engine.h"

#include <new>

namespace {

constexpr WORD EditorIcon = 1000;
constexpr WORD EditorSmallIcon = 1001;
constexpr int EditorFramesPerSecond = 40;
// How often the loaded map's files are looked at while the window is active.
constexpr DWORD FileLookIntervalMs = 1000;

void ReleaseOffscreen() {
    if (editorState.offscreenDc != nullptr) {
        DeleteDC(editorState.offscreenDc);
        editorState.offscreenDc = nullptr;
    }
    if (editorState.offscreenBitmap != nullptr) {
        DeleteObject(editorState.offscreenBitmap);
        editorState.offscreenBitmap = nullptr;
    }
}

}  // namespace

bool OnAppCreate(HINSTANCE instance) {
    editorState.engine.reset(new (std::nothrow) GameEngine(instance, EditorWindowName, EditorWindowName, EditorIcon,
                                                           EditorSmallIcon, ScreenWidth, ScreenHeight));
    if (editorState.engine == nullptr) return false;
    editorState.engine->setFramesPerSecond(EditorFramesPerSecond);
    editorState.instance = instance;
    return true;
}

void OnAppStart(HWND window) {
    ReleaseOffscreen();
    ReleaseOverview();
    const int width = editorState.engine != nullptr ? editorState.engine->clientWidth() : ScreenWidth;
    const int height = editorState.engine != nullptr ? editorState.engine->clientHeight() : ScreenHeight;

    HDC windowDc = GetDC(window);
    editorState.offscreenDc = CreateCompatibleDC(windowDc);
    editorState.offscreenBitmap = CreateCompatibleBitmap(windowDc, width, height);
    if (editorState.offscreenDc != nullptr && editorState.offscreenBitmap != nullptr)
        SelectObject(editorState.offscreenDc, editorState.offscreenBitmap);
    LoadImages(windowDc);
    ReleaseDC(window, windowDc);

    for (int row = 0; row < StartMapCells; ++row)
        for (int column = 0; column < StartMapCells; ++column) GridCell(row, column) = 0;

    editorState.loadedMap = NoMapLoaded;
    editorState.chosenMap = 1;
    editorState.scrollX = 0;
    editorState.scrollY = 0;
    editorState.mapWidth = StartMapCells;
    editorState.mapHeight = StartMapCells;
    editorState.cellSize = StartCellSize;
    editorState.shownTitle.clear();
    ResetChangesView();

    BuildControls();
    // Files and folders dropped on the window open as the command line's argument does.
    DragAcceptFiles(window, TRUE);
    OpenMapGivenAtStart();
    StartPendingMerge();
    // The window is not shown yet: the WM_PAINT that showing it brings composes its first screen,
    // as a Windows program paints, not once more before anyone can see it.
    ShowWindowTitle();
}

void OnAppEnd() {
    EndMergeSession();
    EndRecovery();
    ReleaseOverview();
    ReleaseOffscreen();
    ReleaseImages();
    editorState.engine.reset();
}

// Closing, and the end of the session (log off, shut down), ask first when the loaded map has
// unsaved changes; Cancel, or a save that failed, keeps the editor running.
bool OnAppClose() {
    if (!SettleUnsavedChanges()) return false;
    // MERGED holds what the editor shows: saved now, or nothing was changed since.
    if (!HasUnsavedChanges()) NoteMergeSaved();
    return ConfirmCloseWithConflicts();
}

// As git's merge tool the editor's exit code says whether the merge was saved with no conflict left.
int OnAppExitCode() { return MergeExitCode(); }

bool OnAppQueryEndSession() { return SettleUnsavedChanges(); }

// The session ends under the editor (Windows ends it after its question; SIGTERM or SIGHUP
// natively, with no question): unsaved cells are copied now and the copy stays for the next run.
void OnAppEndSession() {
    editorState.keepRecoveryAtEnd = true;
    KeepRecoveryCopyCurrent(true);
}

// Coming back to the editor, the user sees what other programs did to the map's files meanwhile:
// the look comes with the first frame after the activation, not in the middle of it, where a
// question box would take the activation while the system is still handing it over.
// Minimising comes as an activation with the minimised flag: the window goes out of sight, and
// its unsaved cells are copied at once, as when another window is activated.
void OnAppActivate(HWND window) {
    editorState.lastFileLook = GetTickCount() - FileLookIntervalMs;
    if (IsIconic(window)) KeepRecoveryCopyCurrent(true);
}

// Something dropped on the window opens as the command line's argument does.
void OnAppOpenPath(LPCWSTR path, const LPCWSTR* others, UINT otherCount) {
    if (OpenDroppedPath(path, others, otherCount)) PresentScreen();
}

// Leaving the editor, the unsaved cells are copied at once: the program may not get another
// frame before the machine goes down.
void OnAppDeactivate(HWND) { KeepRecoveryCopyCurrent(true); }

void OnAppCycle() {
    const DWORD tick = GetTickCount();
    if (tick - editorState.lastFileLook >= FileLookIntervalMs) {
        editorState.lastFileLook = tick;
        if (LookForOutsideChanges()) PresentScreen();
    }
    // Minimised (with or without an activation that says so), the window is out of sight: the
    // unsaved cells are copied in this frame, not a second later.
    HWND window = editorState.engine ? editorState.engine->windowHandle() : nullptr;
    const bool minimised = window != nullptr && IsIconic(window);
    if (minimised && !editorState.windowMinimised) KeepRecoveryCopyCurrent(true);
    editorState.windowMinimised = minimised;
    KeepRecoveryCopyCurrent(false);
}

void OnJoystick(JoystickState) {}
