// The editor's load and save of the loaded map's area file: the grid, the map size and the
// start view from and into the file, the controls a load shows or hides, the messages.
#include "editor/map_loading.h"

#include "editor/area_map_file.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/map_folders.h"
#include "editor/messages.h"
#include "editor/scroll_model.h"
#include "editor/texts.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The state of a failed load: no map, no editing controls, the grid as it was.
void RefuseLoad(const char* message) {
    HideMapControls();
    editorState.mapWidth = 0;
    editorState.mapHeight = 0;
    ShowMessage(message);
}

// The message for an area file whose bytes do not make a map of the editor's sizes.
void RefuseDamaged(const std::string& name, AreaMapResult layout, const AreaMapRecord& record) {
    char text[256];
    if (layout == AreaMapResult::TooShort) {
        std::snprintf(text, sizeof text, TooShortMapText, name.c_str());
    } else if (layout == AreaMapResult::WidthOutOfRange) {
        std::snprintf(text, sizeof text, BadWidthMapText, name.c_str(), static_cast<int>(record.width),
                      static_cast<int>(AreaMapMinWidth), static_cast<int>(AreaMapMaxWidth));
    } else {
        std::snprintf(text, sizeof text, BadHeightMapText, name.c_str(), static_cast<int>(record.height),
                      static_cast<int>(AreaMapMinHeight), static_cast<int>(AreaMapMaxHeight));
    }
    RefuseLoad(text);
}

}  // namespace

void LoadAreaMap() {
    editorState.history.clear();
    editorState.mapLoaded = false;
    const std::filesystem::path name = AreaMapFileName(editorState.loadedMap);
    editorState.startX = 0;
    editorState.startY = 0;

    AreaMapRecord record;
    const AreaFileResult result = ReadAreaMapFile(name, record);
    if (!result.opened) {
        RefuseLoad(MissingMapText);
        return;
    }
    if (!result.ok()) {
        RefuseDamaged(name.string(), result.layout, record);
        return;
    }

    editorState.mapLoaded = true;
    editorState.startX = record.startX;
    editorState.startY = record.startY;
    editorState.mapWidth = record.width;
    editorState.mapHeight = record.height;
    GridFromRecord(record, editorState.grid);
    editorState.savedGrid = editorState.grid;
    ShowEditingControls();
    ResetThumbs();
}

void LoadChosenMap() {
    SetControlVisible(ConvertButton, false);
    SetControlVisible(ConvertDoneLabel, false);
    editorState.loadedMap = editorState.chosenMap;
    // The map's picture is read now, or again if its file changed since it was read.
    HWND window = editorState.engine ? editorState.engine->windowHandle() : nullptr;
    if (HDC dc = GetDC(window)) {
        ReadMapPicture(editorState.loadedMap, dc);
        ReleaseDC(window, dc);
    }
    LoadAreaMap();
    if (editorState.mapLoaded) RememberMapFolder();
    NoteWorkingFolder();
}

bool SaveAreaMap() {
    EditorState& s = editorState;
    if (!s.mapLoaded) return false;
    if (s.mapWidth < AreaMapMinWidth || s.mapWidth > AreaMapMaxWidth || s.mapHeight < AreaMapMinHeight ||
        s.mapHeight > AreaMapMaxHeight)
        return false;
    const AreaMapRecord record = RecordFromGrid(s.grid, s.mapWidth, s.mapHeight, s.startX, s.startY);
    const std::filesystem::path name = AreaMapFileName(s.loadedMap);
    std::filesystem::path kept;
    if (!WriteAreaMapFile(name, record, &kept)) {
        if (kept.empty()) {
            ShowMessage(SaveFailedText);
        } else {
            const std::string file = NameIn1250(name);
            const std::string where = NameIn1250(kept);
            std::vector<char> text(std::string(SaveKeptAsideText).size() + 2 * file.size() + where.size() + 1);
            std::snprintf(text.data(), text.size(), SaveKeptAsideText, file.c_str(), where.c_str(), file.c_str());
            ShowMessage(text.data());
        }
        return false;
    }
    s.savedGrid = s.grid;
    return true;
}

bool HasUnsavedChanges() {
    const EditorState& s = editorState;
    if (!s.mapLoaded) return false;
    for (int32_t row = 0; row < std::min(s.mapHeight, GridRows); ++row)
        for (int32_t column = 0; column < std::min(s.mapWidth, GridColumns); ++column)
            if (Cell(s.grid, row, column) != Cell(s.savedGrid, row, column)) return true;
    return false;
}

bool SettleUnsavedChanges() {
    if (!HasUnsavedChanges()) return true;
    char text[256];
    std::snprintf(text, sizeof text, UnsavedChangesText, AreaMapFileName(editorState.loadedMap).string().c_str());
    switch (ShowMessage(text, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
        return SaveAreaMap();
    case IDNO:
        return true;
    default:
        return false;
    }
}
