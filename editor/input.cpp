// The editor's input hooks: arrow keys polled each frame, the mouse's presses, releases and
// moves, which drag the thumbs, click the controls, track the hovered cell and paint it.
#include "editor/area_clipboard.h"
#include "editor/colour_pick.h"
#include "editor/changes_view.h"
#include "maps/area_grid.h"
#include "editor/commands.h"
#include "editor/controls.h"
#include "editor/editing.h"
#include "editor/editor_state.h"
#include "editor/layout.h"
#include "editor/map_loading.h"
#include "editor/overview.h"
#include "editor/merge_session.h"
#include "editor/screen.h"
#include "editor/screen_update.h"
#include "editor/scroll_model.h"
#include "editor/selection.h"
#include "editor/sense_keys.h"
#include "editor/view_cells.h"
#include "editor/window_title.h"
#include "editor/zoom.h"
#include "shell/engine_hooks.h"
#include "widgets/widget_list.h"

#include <algorithm>

namespace {

// Thumb pixels an arrow key moves the view each frame.
constexpr int32_t KeyStep = 10;

bool KeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// The grid cell under client point (x, y) while the point lies strictly inside the view, over a
// cell of the grid and, with a map loaded, of the map (a zoomed-out view shows more cells than
// the map has).
bool CellAt(int x, int y, int32_t& row, int32_t& column) { return CellAtPoint(x, y, row, column); }

// The hovered cell: the grid column and row under the mouse while it lies strictly inside the
// view, else (0, 0).
void UpdateHover(int x, int y) {
    if (!CellAt(x, y, editorState.hoverY, editorState.hoverX)) {
        editorState.hoverX = 0;
        editorState.hoverY = 0;
    }
}

// What a left press starts: over a cell, Ctrl fills its region and Shift begins a rectangle
// there; anything else paints with the brush as the mouse moves.
void StartStrokeTool(int x, int y) {
    EditorState& s = editorState;
    s.strokeTool = StrokeTool::Brush;
    int32_t row = 0;
    int32_t column = 0;
    if (!CellAt(x, y, row, column)) return;
    s.strokeRow = s.rectangleRow = row;
    s.strokeColumn = s.rectangleColumn = column;
    if (GetKeyState(VK_CONTROL) < 0)
        s.strokeTool = StrokeTool::Fill;
    else if (GetKeyState(VK_SHIFT) < 0)
        s.strokeTool = StrokeTool::Rectangle;
}

// The painting a mouse event makes while the left button is held: the brush paints the hovered
// cell, or its square; a rectangle only follows the mouse; a fill was made at the press.
void PaintStep(int x, int y) {
    EditorState& s = editorState;
    if (!s.leftHeld || s.selection.stamping) return;
    int32_t row = 0;
    int32_t column = 0;
    const bool overCell = CellAt(x, y, row, column);
    switch (s.strokeTool) {
    case StrokeTool::Rectangle:
        if (overCell) {
            s.rectangleRow = row;
            s.rectangleColumn = column;
        }
        break;
    case StrokeTool::Fill:
        break;
    case StrokeTool::Brush:
        // The one-cell brush paints the hovered cell (0, 0 outside the view: the ring, so
        // nothing); a larger brush paints only while the mouse is over a cell.
        if (x < ViewPixels && y < ViewPixels && (s.brushSize <= 1 || overCell)) PaintBrushAt(s.hoverY, s.hoverX);
        break;
    }
}

// A release of the left button ends a rectangle by painting it, up to the last cell hovered.
void FinishRectangle(int x, int y) {
    EditorState& s = editorState;
    if (s.strokeTool != StrokeTool::Rectangle) return;
    int32_t row = 0;
    int32_t column = 0;
    if (CellAt(x, y, row, column)) {
        s.rectangleRow = row;
        s.rectangleColumn = column;
    }
    PaintBlock(RangeBetween(s.strokeRow, s.strokeColumn, s.rectangleRow, s.rectangleColumn));
    s.strokeTool = StrokeTool::Brush;
}

// A left press over a cell of the map with a stamp places it there, within the press's stroke,
// and paints nothing else until the release.
void PressWithStamp(int x, int y) {
    int32_t row = 0;
    int32_t column = 0;
    if (!StampActive() || !editorState.mapLoaded || !CellAt(x, y, row, column)) return;
    editorState.strokeTool = StrokeTool::Brush;
    editorState.selection.stamping = true;
    PlaceStampAt(row, column);
}

// A right drag's selection reaches to the cell towards the mouse, clamped to the map.
void FollowSelection(int x, int y) {
    if (!editorState.selection.dragging) return;
    int32_t row = 0;
    int32_t column = 0;
    CellTowardsPoint(x, y, row, column);
    ExtendSelection(row, column);
}

// The keys of the selection and the stamp: Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Delete, Escape, and
// X, Y, Z, Shift+Z, which go by the letter the layout gives. True when the key was one of them.
bool SelectionKey(int virtualKey, bool ctrl, bool shift) {
    bool changed = false;
    if (ctrl && !shift && virtualKey == 'A') {
        if (!editorState.mapLoaded) return true;
        SelectWholeMap();
        changed = true;
    } else if (ctrl && !shift && virtualKey == 'C') {
        CopySelectionToClipboard();
    } else if (ctrl && !shift && virtualKey == 'X') {
        changed = CutSelectionToClipboard();
    } else if (ctrl && !shift && virtualKey == 'V') {
        changed = PasteStampFromClipboard();
    } else if (!ctrl && virtualKey == VK_DELETE) {
        changed = ClearSelection();
    } else if (!ctrl && virtualKey == VK_ESCAPE) {
        changed = DropSelectionAndStamp();
    } else if (!ctrl && !shift && virtualKey == 'X') {
        changed = TurnStamp(StampTurn::LeftRight);
    } else if (!ctrl && !shift && virtualKey == 'Y') {
        changed = TurnStamp(StampTurn::TopBottom);
    } else if (!ctrl && virtualKey == 'Z') {
        changed = TurnStamp(shift ? StampTurn::Anticlockwise : StampTurn::Clockwise);
    } else {
        return false;
    }
    if (changed) PresentScreen();
    return true;
}

// The view moved or zoomed under a mouse that stayed: the hovered cell follows, and the screen.
void ShowViewChange() {
    UpdateHover(editorState.mouseX, editorState.mouseY);
    PresentScreen();
}

HWND EditorWindow() { return editorState.engine ? editorState.engine->windowHandle() : nullptr; }

bool IsDigitKey(int key, int first, int last) { return key >= '0' + first && key <= '0' + last; }

// Whole steps of `step` wheel units in what the wheel turned, the rest kept for the next turn;
// a turn the other way starts afresh.
int32_t WheelSteps(int32_t& rest, int32_t turned, int32_t step) {
    if ((rest > 0 && turned < 0) || (rest < 0 && turned > 0)) rest = 0;
    rest += turned;
    const int32_t steps = rest / step;
    rest -= steps * step;
    return steps;
}

// Cells one notch of the wheel scrolls: the system's setting (3 unless the user changed it), a
// view's worth where it asks for pages.
int32_t WheelCellsPerNotch() {
    UINT lines = 3;
    if (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) lines = 3;
    if (lines == WHEEL_PAGESCROLL) return ViewCells();
    return static_cast<int32_t>(std::min<UINT>(lines, static_cast<UINT>(ViewCells())));
}

}  // namespace

void OnKeys() {
    editorState.needsRedraw = false;
    // The overview takes the arrow keys as key presses.
    if (OverviewShown()) return;
    if (KeyDown(VK_LEFT)) {
        MoveHorizontalThumb(-KeyStep, 0);
        editorState.needsRedraw = true;
    }
    if (KeyDown(VK_RIGHT)) {
        MoveHorizontalThumb(KeyStep, 0);
        editorState.needsRedraw = true;
    }
    if (KeyDown(VK_UP)) {
        MoveVerticalThumb(0, -KeyStep);
        editorState.needsRedraw = true;
    }
    if (KeyDown(VK_DOWN)) {
        MoveVerticalThumb(0, KeyStep);
        editorState.needsRedraw = true;
    }
    if (UpdateMergeSideShown()) {
        InvalidateWholeScreen();
        editorState.needsRedraw = true;
    }
    if (editorState.needsRedraw) PresentScreen();
}

// While a button is held the window keeps the mouse, so that a release anywhere is seen.
void OnMouseDown(int x, int y, bool left) {
    if (HWND window = EditorWindow(); window && GetCapture() != window) SetCapture(window);
    if (OverviewShown() && (!left || PressOverviewAt(x, y))) {
        InvalidateWholeScreen();
        OnMouseMove(x, y);
        return;
    }
    if (left) {
        BeginStroke();
        editorState.leftHeld = true;
        StartStrokeTool(x, y);
        const int32_t hit = widgetList.hitTest(x, y);
        const Widget* hThumb = widgetList.byId(HScrollThumb);
        const Widget* vThumb = widgetList.byId(VScrollThumb);
        if (hit == HScrollThumb && hThumb && hThumb->visible()) editorState.dragMode = DragMode::HorizontalThumb;
        if (hit == VScrollThumb && vThumb && vThumb->visible()) editorState.dragMode = DragMode::VerticalThumb;
        const int32_t clicked = widgetList.dispatchClick(x, y);
        OnCommand(clicked);
        // Choosing a brush puts the stamp away.
        if (clicked >= BrushButton(AllPassBrush) && clicked <= BrushButton(NoBuildBrush)) DropStamp();
        // What a control does to the screen is not known here: it is shown whole.
        if (clicked != 0) InvalidateWholeScreen();
        // A command may have closed the stroke (a clear, a load); what the press paints from here
        // on is a step of its own. A box the command showed took the mouse and ended the press.
        if (editorState.leftHeld) KeepStrokeOpen();
        if (editorState.leftHeld) PressWithStamp(x, y);
        if (editorState.strokeTool == StrokeTool::Fill) FillRegionAt(editorState.strokeRow, editorState.strokeColumn);
    } else {
        editorState.rightHeld = true;
        int32_t row = 0;
        int32_t column = 0;
        // Ctrl picks the cells of the clicked one's colour (Shift: in the whole map).
        if (CellAt(x, y, row, column) && GetKeyState(VK_CONTROL) < 0)
            PickCellsAt(row, column, GetKeyState(VK_SHIFT) < 0);
        else if (CellAt(x, y, row, column))
            BeginSelection(row, column);
    }
    OnMouseMove(x, y);
}

namespace {

// What a release of a held button ends: a thumb drag, the stroke (a rectangle is painted). A
// release of a button that is not held (the press was ended already) changes nothing.
void EndPress(int x, int y, bool left) {
    const bool wasHeld = left ? editorState.leftHeld : editorState.rightHeld;
    if (!wasHeld) {
        OnMouseMove(x, y);
        return;
    }
    editorState.dragMode = DragMode::None;
    if (left) {
        editorState.leftHeld = false;
        FinishRectangle(x, y);
        editorState.strokeTool = StrokeTool::Brush;
        editorState.selection.stamping = false;
    } else {
        editorState.rightHeld = false;
        FollowSelection(x, y);
        EndSelectionDrag();
    }
    OnMouseMove(x, y);
    if (left) EndStroke();
}

}  // namespace

void OnMouseUp(int x, int y, bool left) {
    EndPress(x, y, left);
    if (!editorState.leftHeld && !editorState.rightHeld) ReleaseCapture();
}

// The release of a press whose capture was taken away never comes: the press ends where the
// mouse was last seen, as a release there would end it.
void OnMouseCaptureLost() {
    if (editorState.leftHeld) EndPress(editorState.mouseX, editorState.mouseY, true);
    if (editorState.rightHeld) EndPress(editorState.mouseX, editorState.mouseY, false);
    editorState.dragMode = DragMode::None;
}

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo (as often as the key repeated), Ctrl+S saves
// while "Ulozit vse" is shown, [ and ] (the keys right of P, whatever the layout makes of them)
// and the keypad's - and + step the brush size, 1 to 5 choose the brushes while their
// buttons are shown, D shows or hides the changes since the file was loaded or saved, Shift+D
// those since git's last commit; in the merge tool N and Shift+N go to the next and previous
// conflict, O and T take LOCAL's and REMOTE's values.
void OnKeyDown(int virtualKey, int repeatCount, bool ctrl, bool shift) {
    const int count = repeatCount > 0 ? repeatCount : 1;
    // Tab shows the overview; while it is shown, it takes its keys and the map view's wait.
    if (OverviewShown() || (!ctrl && virtualKey == VK_TAB)) {
        if (OverviewShown() ? OverviewKey(virtualKey) : (ShowOverview(), true)) {
            PresentViewSide();
        }
        return;
    }
    if (SelectionKey(virtualKey, ctrl, shift)) return;
    if (SenseKey(virtualKey, ctrl, shift)) {
        PresentScreen();
        return;
    }
    if (ctrl && virtualKey == 'Z' && !shift) {
        if (UndoStepsWithMergeChoices(count)) PresentScreen();
    } else if (ctrl && (virtualKey == 'Y' || (virtualKey == 'Z' && shift))) {
        if (RedoStepsWithMergeChoices(count)) PresentScreen();
    } else if (ctrl && virtualKey == 'S') {
        if (ControlVisible(SaveButton) && SaveAreaMap()) {
            NoteMergeSaved();
            ShowWindowTitle();
            // The saved file is what the changes are counted from now.
            if (ChangesViewShown()) {
                InvalidateWholeScreen();
                PresentScreen();
            }
        }
    } else if (ctrl && (virtualKey == VK_ADD || virtualKey == VK_SUBTRACT)) {
        if (ZoomAboutCentre(virtualKey == VK_ADD ? 1 : -1)) ShowViewChange();
    } else if (ctrl && (virtualKey == '0' || virtualKey == VK_NUMPAD0)) {
        if (ResetZoom()) ShowViewChange();
    } else if (!ctrl && (virtualKey == VK_OEM_4 || virtualKey == VK_OEM_6 || virtualKey == VK_SUBTRACT ||
                         virtualKey == VK_ADD)) {
        if (StepBrushSize(virtualKey == VK_OEM_6 || virtualKey == VK_ADD ? 1 : -1)) PresentScreen();
    } else if (!ctrl && virtualKey == 'D') {
        if (shift ? ToggleChangesSinceCommit() : ToggleChangesView()) {
            InvalidateWholeScreen();
            PresentScreen();
        }
    } else if (!ctrl && virtualKey == 'N' && MergeSessionActive()) {
        if (StepToConflict(shift ? -1 : 1)) ShowViewChange();
    } else if (!ctrl && !shift && (virtualKey == 'O' || virtualKey == 'T') && MergeSessionActive()) {
        if (TakeSideForConflicts(virtualKey == 'T')) PresentScreen();
    } else if (!ctrl && IsDigitKey(virtualKey, 1, BrushCount)) {
        const Brush brush = static_cast<Brush>(virtualKey - '1');
        if (ControlVisible(BrushButton(brush))) {
            editorState.brush = brush;
            DropStamp();
            PresentScreen();
        }
    }
}

// The wheel scrolls the view down and up (across with Shift, or a sideways wheel), so many cells
// a notch; Ctrl and the wheel zoom about the cell under the mouse (about the view's centre when
// the mouse is elsewhere). Partial notches of smooth wheels add up.
void OnMouseWheel(int delta, bool sideways, int x, int y, bool ctrl, bool shift) {
    EditorState& s = editorState;
    if (OverviewShown()) return;
    if (ctrl && !sideways) {
        const int32_t steps = WheelSteps(s.zoomWheelRest, delta, WHEEL_DELTA);
        const bool overView = OverView(x, y);
        bool zoomed = false;
        for (int32_t i = 0; i < (steps < 0 ? -steps : steps); ++i)
            zoomed = (overView ? ZoomAbout(steps, x, y) : ZoomAboutCentre(steps)) || zoomed;
        if (zoomed) ShowViewChange();
        return;
    }
    const bool across = sideways || shift;
    const int32_t cells =
        WheelSteps(across ? s.sidewaysWheelRest : s.wheelRest, delta * WheelCellsPerNotch(), WHEEL_DELTA);
    if (cells == 0) return;
    // Turned away from the user the wheel shows what lies above (or, with Shift, to the left);
    // a sideways wheel tilted right shows what lies to the right.
    const bool moved = sideways ? ScrollByCells(cells, 0) : shift ? ScrollByCells(-cells, 0) : ScrollByCells(0, -cells);
    if (moved) ShowViewChange();
}

void OnMouseMove(int x, int y) {
    const int32_t dx = x - editorState.mouseX;
    const int32_t dy = y - editorState.mouseY;
    if (editorState.dragMode == DragMode::HorizontalThumb)
        MoveHorizontalThumb(dx, dy);
    else if (editorState.dragMode == DragMode::VerticalThumb)
        MoveVerticalThumb(dx, dy);
    editorState.mouseX = x;
    editorState.mouseY = y;
    if (PointOverviewAt(x, y)) InvalidateWholeScreen();
    UpdateHover(x, y);
    FollowSelection(x, y);
    PaintStep(x, y);
    AllowPartialPresent();
    PresentScreen();
}
