// The editor's command handler: what a click on each control does.
#include "editor/area_map_file.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/input.h"
#include "editor/screen.h"
#include "package/surface_package.h"
#include "widgets/widget_list.h"

#include <algorithm>

namespace {

constexpr int32_t LastMap = 23;

void SetVisible(int32_t id, bool visible) {
    if (Widget* widget = widgetList.byId(id)) widget->setVisible(visible);
}

void SetCaption(int32_t id, const char* caption) {
    if (Widget* widget = widgetList.byId(id)) widget->setText(caption);
}

// Centres the horizontal thumb on the last recorded mouse x, as far as its track allows.
void JumpHorizontal() {
    Widget* thumb = widgetList.byId(HScrollThumb);
    if (!thumb) return;
    const Rect rect = thumb->rect();
    thumb->moveClamped(editorState.mouseX - (rect.left() + rect.right()) / 2, 0);
    RecomputeScrollX();
}

void JumpVertical() {
    Widget* thumb = widgetList.byId(VScrollThumb);
    if (!thumb) return;
    const Rect rect = thumb->rect();
    thumb->moveClamped(0, editorState.mouseY - (rect.top() + rect.bottom()) / 2);
    RecomputeScrollY();
}

void ConfirmChosenMap() {
    SetVisible(ConvertButton, false);
    SetVisible(ConvertDoneLabel, false);
    editorState.loadedMap = editorState.chosenMap;
    LoadAreaMap();
}

// The cells of the map's outer ring become 3 (nobody passes), every other cell of the map 0.
void ClearAll() {
    const int32_t rows = std::min<int32_t>(editorState.mapHeight, GridRows);
    const int32_t columns = std::min<int32_t>(editorState.mapWidth, GridColumns);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const bool ring = r == 0 || c == 0 || r == editorState.mapHeight - 1 || c == editorState.mapWidth - 1;
            GridCell(r, c) = ring ? NobodyPasses : EveryonePasses;
        }
    }
}

// Shows the waiting caption while the package is written; after a failure the button comes
// back with its own caption so that the user can try again.
void BuildPackage() {
    SetCaption(ConvertButton, WaitCaption);
    PresentScreen();
    if (BuildSurfacePackage()) {
        SetVisible(ConvertButton, false);
        SetVisible(ConvertDoneLabel, true);
    } else {
        SetCaption(ConvertButton, ConvertCaption);
    }
    PresentScreen();
}

}  // namespace

void OnCommand(int32_t id) {
    switch (id) {
    case HScrollTrack:
        JumpHorizontal();
        break;
    case VScrollTrack:
        JumpVertical();
        break;
    case PrevMapButton:
        if (editorState.chosenMap > 0) --editorState.chosenMap;
        break;
    case NextMapButton:
        if (editorState.chosenMap < LastMap) ++editorState.chosenMap;
        break;
    case ConfirmButton:
        ConfirmChosenMap();
        break;
    case AllPassButton:
    case NoGroundButton:
    case NoAirButton:
    case NoPassButton:
    case NoBuildButton:
        editorState.brush = id - AllPassButton;
        break;
    case ClearAllButton:
        ClearAll();
        break;
    case SaveButton:
        SaveAreaMap();
        break;
    case ConvertButton:
        BuildPackage();
        break;
    default:
        break;
    }
}
