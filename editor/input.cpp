// The editor's input hooks: arrow keys polled each frame, the mouse's presses, releases and
// moves, which drag the thumbs, click the controls, track the hovered cell and paint it.
#include "editor/area_grid.h"
#include "editor/commands.h"
#include "editor/controls.h"
#include "editor/editing.h"
#include "editor/editor_state.h"
#include "editor/layout.h"
#include "editor/map_loading.h"
#include "editor/screen.h"
#include "editor/scroll_model.h"
#include "shell/engine_hooks.h"
#include "widgets/widget_list.h"

namespace {

// Thumb pixels an arrow key moves the view each frame.
constexpr int32_t KeyStep = 10;

bool KeyDown(int virtualKey) { return (GetAsyncKeyState(virtualKey) & 0x8000) != 0; }

// The hovered cell: the grid column and row under the mouse while it lies strictly inside the
// view, else (0, 0).
void UpdateHover(int x, int y) {
    const int32_t cellSize = editorState.cellSize;
    if (cellSize > 0 && x >= 1 && x <= ViewPixels - 1 && y >= 1 && y <= ViewPixels - 1) {
        editorState.hoverX = x / cellSize + editorState.scrollX;
        editorState.hoverY = y / cellSize + editorState.scrollY;
    } else {
        editorState.hoverX = 0;
        editorState.hoverY = 0;
    }
}

// While the left button is held over the view, the hovered cell takes the current brush.
void PaintHoverCell(int x, int y) {
    if (x >= ViewPixels || y >= ViewPixels || !editorState.leftHeld) return;
    PaintHoveredCell();
}

bool IsDigitKey(int key, int first, int last) { return key >= '0' + first && key <= '0' + last; }

}  // namespace

void OnKeys() {
    editorState.needsRedraw = false;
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
    if (editorState.needsRedraw) PresentScreen();
}

void OnMouseDown(int x, int y, bool left) {
    if (left) {
        BeginStroke();
        editorState.leftHeld = true;
        const int32_t hit = widgetList.hitTest(x, y);
        const Widget* hThumb = widgetList.byId(HScrollThumb);
        const Widget* vThumb = widgetList.byId(VScrollThumb);
        if (hit == HScrollThumb && hThumb && hThumb->visible()) editorState.dragMode = DragMode::HorizontalThumb;
        if (hit == VScrollThumb && vThumb && vThumb->visible()) editorState.dragMode = DragMode::VerticalThumb;
        OnCommand(widgetList.dispatchClick(x, y));
    } else {
        editorState.rightHeld = true;
    }
    OnMouseMove(x, y);
}

void OnMouseUp(int x, int y, bool left) {
    editorState.dragMode = DragMode::None;
    if (left)
        editorState.leftHeld = false;
    else
        editorState.rightHeld = false;
    OnMouseMove(x, y);
    if (left) EndStroke();
}

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo (as often as the key repeated), Ctrl+S saves
// while "Ulozit vse" is shown, and 1 to 5 choose the brushes while their buttons are shown.
void OnKeyDown(int virtualKey, int repeatCount, bool ctrl, bool shift) {
    const int count = repeatCount > 0 ? repeatCount : 1;
    if (ctrl && virtualKey == 'Z' && !shift) {
        if (UndoSteps(count)) PresentScreen();
    } else if (ctrl && (virtualKey == 'Y' || (virtualKey == 'Z' && shift))) {
        if (RedoSteps(count)) PresentScreen();
    } else if (ctrl && virtualKey == 'S') {
        if (ControlVisible(SaveButton)) SaveAreaMap();
    } else if (!ctrl && IsDigitKey(virtualKey, 1, BrushCount)) {
        const Brush brush = static_cast<Brush>(virtualKey - '1');
        if (ControlVisible(BrushButton(brush))) {
            editorState.brush = brush;
            PresentScreen();
        }
    }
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
    UpdateHover(x, y);
    PaintHoverCell(x, y);
    PresentScreen();
}
