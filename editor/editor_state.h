// The editor's process-wide state: the area grid, the loaded map, the view and the mouse.
#pragma once

#include "editor/overlay.h"
#include "editor/selection.h"
#include "editor/sense_state.h"
#include "maps/area_grid.h"
#include "maps/edit_history.h"
#include "maps/map_file_watch.h"
#include "maps/recovery_store.h"
#include "maps/version_cells.h"
#include "platform/win32.h"
#include "shell/game_engine.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

// loadedMap before the first "Potvrdit": the map picture slot that never has a picture.
constexpr int32_t NoMapLoaded = 24;
constexpr int32_t LastMap = 23;

// Which scroll thumb the left button is dragging.
enum class DragMode : int32_t { None = 0, HorizontalThumb = 1, VerticalThumb = 2 };

// What a press of the left button over a cell does until its release: paint with the brush
// wherever the mouse goes, draw a rectangle (Shift held at the press), or fill a region (Ctrl).
enum class StrokeTool : int32_t { Brush, Rectangle, Fill };

// The brush sizes the keys [ and ] step through: squares of cells a side.
constexpr int32_t BrushSizes[] = {1, 3, 5, 9};

struct EditorState {
    AreaGrid grid = {};
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
    int32_t cellSize = 0;
    int32_t chosenMap = 0;
    int32_t loadedMap = 0;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t hoverX = 0;
    int32_t hoverY = 0;
    DragMode dragMode = DragMode::None;
    Brush brush = AllPassBrush;
    bool mapLoaded = false;
    bool needsRedraw = false;
    bool leftHeld = false;
    bool rightHeld = false;
    int32_t startX = 0;
    int32_t startY = 0;
    OverlayColour overlayColour;
    HDC offscreenDc = nullptr;
    HBITMAP offscreenBitmap = nullptr;
    std::unique_ptr<GameEngine> engine;
    HINSTANCE instance = nullptr;
    // The brush's size, and the tool of the stroke under way with the cell it began on.
    int32_t brushSize = 1;
    StrokeTool strokeTool = StrokeTool::Brush;
    int32_t strokeRow = 0;
    int32_t strokeColumn = 0;
    // The rectangle's other corner: the last cell the mouse hovered while drawing it.
    int32_t rectangleRow = 0;
    int32_t rectangleColumn = 0;
    // The grid as last loaded or saved: the map has unsaved changes where the grid, or the
    // map's size, differs, or where its file is gone.
    AreaGrid savedGrid = {};
    MapSize savedSize;
    // The versions of the loaded map's file read or written since it was loaded, by the watch's
    // number: what the cells of each step of the history were painted on.
    VersionCells versionCells;
    // The loaded map's file as it is named in the working folder ("M05.map", or "m05.MAP"), and
    // the watch for other programs' changes of it.
    std::filesystem::path mapFile;
    MapFileWatch mapFileWatch;
    // The loaded map's file was removed or renamed away by another program (the user was told).
    bool mapFileGone = false;
    // The recovery copy of the unsaved cells: which map file it was written for, the grid and
    // size it holds, and since when the grid has differed from it (0: not waiting to write).
    std::filesystem::path recoveryMapFile;
    // The file this editor writes the copy into, this editor as the copy names its owner, and
    // the loaded map's full path as typed and as the system spells it.
    std::filesystem::path recoveryCopyFile;
    RecoveryOwner recoverySelf;
    std::filesystem::path recoveryTypedPath;
    std::filesystem::path recoveryFullPath;
    // Reading another program's version put the copied cells one Ctrl+Z away: the copy stays.
    bool recoveryHeld = false;
    // The main window was minimised at the last frame.
    bool windowMinimised = false;
    AreaGrid recoveryGrid = {};
    MapSize recoverySize;
    DWORD recoveryDueSince = 0;
    bool recoveryPending = false;
    // Cells the user chose to give up (No at the unsaved-changes question): not copied again
    // until they change.
    bool recoveryGivenUp = false;
    // The recovery folder could not be written; said once a run.
    bool recoveryFolderFailed = false;
    // The program ends with the session: the recovery copy stays for the next start.
    bool keepRecoveryAtEnd = false;
    // The last look at the loaded map's files, by the tick count.
    DWORD lastFileLook = 0;
    EditHistory history;
    // The selected cells, the copied ones and the stamp.
    SelectionState selection;
    // The symmetric mode, the regions view and the selection by colour.
    SenseState sense;
    // What the wheel turned short of a whole step, in wheel units (120 a notch): scrolling down
    // and across, and zooming.
    int32_t wheelRest = 0;
    int32_t sidewaysWheelRest = 0;
    int32_t zoomWheelRest = 0;
    // The title last given to the window (empty until the first screen of a start sets it).
    std::string shownTitle;
};

extern EditorState editorState;

inline int32_t& GridCell(int32_t row, int32_t column) { return Cell(editorState.grid, row, column); }

// Whether the loaded map differs from what was last loaded or saved: its cells or its size, or
// its file is gone.
bool HasUnsavedChanges();
// The same without the file: whether the cells or the size differ.
bool HasUnsavedCells();
// Records the cells a recovery copy gave back over `before` as one step; `otherVersion`: the
// copy was taken against another version of the file than the one read, so a save asks.
void RecordRestoredCells(const AreaGrid& before, MapSize sizeBefore, bool otherVersion);
