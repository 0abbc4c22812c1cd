// The editor's load and save of the loaded map's area file: the grid, the map size and the
// start view from and into the file, the controls a load shows or hides, the messages.
#include "editor/map_loading.h"

#include "maps/area_map_file.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/map_folders.h"
#include "editor/messages.h"
#include "editor/recovery.h"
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
    EditorState& s = editorState;
    s.history.clear();
    s.mapLoaded = false;
    s.mapFileGone = false;
    s.mapFileWatch.forget();
    // The file as the folder names it: "M05.map", or "m05.MAP" where that is its name.
    const std::filesystem::path name = FindAreaMapFile(s.loadedMap);
    s.mapFile = name;
    s.startX = 0;
    s.startY = 0;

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

    s.mapLoaded = true;
    s.startX = record.startX;
    s.startY = record.startY;
    s.mapWidth = record.width;
    s.mapHeight = record.height;
    GridFromRecord(record, s.grid);
    s.savedGrid = s.grid;
    s.savedSize = MapSize{record.width, record.height};
    s.mapFileWatch.remember(name, result.contentHash);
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
    // Unsaved work left by a run that ended without saving it is offered back.
    if (editorState.mapLoaded) OfferRecoveryCopy();
}

void ReadLoadedMapAgain(const AreaMapRecord& record, uint64_t contentHash) {
    EditorState& s = editorState;
    const AreaGrid before = s.grid;
    const MapSize sizeBefore{s.mapWidth, s.mapHeight};
    GridFromRecord(record, s.grid);
    s.mapWidth = record.width;
    s.mapHeight = record.height;
    s.startX = record.startX;
    s.startY = record.startY;
    s.history.recordStep(before, sizeBefore, s.grid, MapSize{record.width, record.height});
    s.savedGrid = s.grid;
    s.savedSize = MapSize{record.width, record.height};
    s.mapFileGone = false;
    s.mapFileWatch.remember(s.mapFile, contentHash);
    // The view stays where the map still has cells.
    ScrollTo(s.scrollX, s.scrollY);
}

namespace {

// Right before a save: the file is looked at once more. Another program's version is written
// over, and a file that is gone is written anew, only when the user says so; false cancels the
// save.
bool MaySaveOverTheFile() {
    EditorState& s = editorState;
    AreaMapRecord record;
    uint64_t hash = 0;
    const std::string name = NameIn1250(s.mapFile);
    switch (s.mapFileWatch.look(record, hash)) {
    case FileLook::Unchanged:
        s.mapFileGone = false;
        return true;
    case FileLook::Missing:
        if (ShowMessage(FormatText(RecreateMapFileText, name).c_str(), MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
        s.mapFileGone = true;
        return true;
    case FileLook::Changed:
    case FileLook::Unreadable:
        break;
    }
    return ShowMessage(FormatText(OverwriteOutsideChangeText, name).c_str(),
                       MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

bool SaveAreaMap() {
    EditorState& s = editorState;
    if (!s.mapLoaded) return false;
    if (s.mapWidth < AreaMapMinWidth || s.mapWidth > AreaMapMaxWidth || s.mapHeight < AreaMapMinHeight ||
        s.mapHeight > AreaMapMaxHeight)
        return false;
    if (s.mapFile.empty()) s.mapFile = AreaMapFileName(s.loadedMap);
    if (!MaySaveOverTheFile()) return false;
    const AreaMapRecord record = RecordFromGrid(s.grid, s.mapWidth, s.mapHeight, s.startX, s.startY);
    const std::filesystem::path& name = s.mapFile;
    std::filesystem::path kept;
    const bool written = s.mapFileGone ? CreateAreaMapFile(name, record) : WriteAreaMapFile(name, record, &kept);
    if (!written) {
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
    s.savedSize = MapSize{s.mapWidth, s.mapHeight};
    s.mapFileGone = false;
    s.mapFileWatch.rememberAsItIs(name);
    DropRecoveryCopy(false);
    return true;
}

bool SettleUnsavedChanges() {
    if (!HasUnsavedChanges()) return true;
    char text[256];
    std::snprintf(text, sizeof text, UnsavedChangesText, AreaMapFileName(editorState.loadedMap).string().c_str());
    switch (ShowMessage(text, MB_YESNOCANCEL | MB_ICONWARNING)) {
    case IDYES:
        return SaveAreaMap();
    case IDNO:
        DropRecoveryCopy(true);
        return true;
    default:
        return false;
    }
}
