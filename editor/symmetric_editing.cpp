/*
 * Holds the editor's side of symmetric editing: stepping the mode, mirroring cell changes, drawing
 * the axes and naming the mode. The mode itself lives in editorState.sense.symmetry;
 * StepSymmetryMode alone writes it here and the other functions read it at each call. An edit
 * passes through MirroredChange, which hands it to ChangeSymmetrically with the map's size and the
 * mode.
 */
#include "editor/symmetric_editing.h"

#include "editor/editor_state.h"
#include "editor/layout.h"
#include "editor/screen_update.h"

#include <algorithm>

namespace {

constexpr COLORREF AxisColour = RGB(255, 0, 255);

// Cuts the rectangle to both the repainted area and the view's square before filling; one that
// ends up empty or inverted draws nothing.
void FillInView(HDC dc, RECT rect, const RECT& area, HBRUSH brush) {
    rect = RECT{std::max({rect.left, area.left, LONG{0}}), std::max({rect.top, area.top, LONG{0}}),
                std::min({rect.right, area.right, LONG{ViewPixels}}),
                std::min({rect.bottom, area.bottom, LONG{ViewPixels}})};
    if (rect.left < rect.right && rect.top < rect.bottom) FillRect(dc, &rect, brush);
}

}  // namespace

void StepSymmetryMode() {
    editorState.sense.symmetry = NextSymmetryMode(editorState.sense.symmetry);
    InvalidateWholeScreen();
}

SymmetryMode CurrentSymmetryMode() { return editorState.sense.symmetry; }

// With no map loaded the change runs once on the grid, unmirrored, even while a mode is on.
bool MirroredChange(const std::function<bool(AreaGrid&)>& change) {
    EditorState& s = editorState;
    if (!s.mapLoaded) return change(s.grid);
    return ChangeSymmetrically(s.grid, s.mapWidth, s.mapHeight, s.sense.symmetry, change);
}

void DrawSymmetryAxes(HDC dc, const RECT& area) {
    const EditorState& s = editorState;
    const SymmetryMode mode = s.sense.symmetry;
    if (mode == SymmetryMode::Off || !s.mapLoaded || s.cellSize <= 0) return;
    // The centre lines of the map in view pixels: between two columns (rows) of an even size,
    // through the middle of the centre column (row) of an odd one.
    const int32_t x = (s.mapWidth * s.cellSize) / 2 - s.scrollX * s.cellSize;
    // Multiplying before halving keeps the half cell of an odd size: 65 rows of 10 pixels give
    // 325, the middle of row 32, where 65 / 2 * 10 would give its upper edge, 320. Scrolled down 4
    // rows, the line is at 285.
    const int32_t y = (s.mapHeight * s.cellSize) / 2 - s.scrollY * s.cellSize;
    const int32_t right = (s.mapWidth - s.scrollX) * s.cellSize;
    const int32_t bottom = (s.mapHeight - s.scrollY) * s.cellSize;
    const int32_t left = -s.scrollX * s.cellSize, top = -s.scrollY * s.cellSize;
    HBRUSH brush = CreateSolidBrush(AxisColour);
    if (mode == SymmetryMode::LeftRight || mode == SymmetryMode::Both)
        FillInView(dc, RECT{x - 1, top, x + 1, bottom}, area, brush);
    if (mode == SymmetryMode::TopBottom || mode == SymmetryMode::Both)
        FillInView(dc, RECT{left, y - 1, right, y + 1}, area, brush);
    if (mode == SymmetryMode::HalfTurn) {
        // A cross at the centre the map turns about.
        const int32_t arm = std::max(2 * s.cellSize, 6);
        FillInView(dc, RECT{x - 1, y - arm, x + 1, y + arm}, area, brush);
        FillInView(dc, RECT{x - arm, y - 1, x + arm, y + 1}, area, brush);
    }
    DeleteObject(brush);
}

std::string SymmetryText() {
    // "Zrcadleni": mirroring left to right, top to bottom, into quarters, a half turn.
    switch (editorState.sense.symmetry) {
    case SymmetryMode::Off:
        return {};
    case SymmetryMode::LeftRight:
        return "Zrcadlen\xED zleva doprava";
    case SymmetryMode::TopBottom:
        return "Zrcadlen\xED shora dol\xF9";
    case SymmetryMode::Both:
        return "Zrcadlen\xED na \xE8tvrtiny";
    case SymmetryMode::HalfTurn:
        // The literal ends after \xE8 because the following e is a hex digit and would join the
        // escape.
        return "Oto\xE8"
               "en\xED o p\xF9l kruhu";
    }
    return {};
}
