// The editor's load and save of the loaded map's area file: the grid, the map size and the
// start view from and into the file, the controls a load shows or hides, the messages.
#include "editor/map_loading.h"

#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/map_folders.h"
#include "editor/merge_session.h"
#include "editor/messages.h"
#include "editor/recovery.h"
#include "editor/scroll_model.h"
#include "editor/texts.h"
#include "maps/area_map_file.h"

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
    s.versionCells.clear();
    ForgetConflicts();
    s.mapLoaded = false;
    s.mapFileGone = false;
    s.mapFileWatch.forget();
    // The file as the folder names it: "M05.map", or "m05.MAP" where that is its name.
    const std::filesystem::path name = FindAreaMapFile(s.loadedMap);
    s.mapFile = name;
    s.startX = 0;
    s.startY = 0;

    // The map is watched and saved where it was opened, even after its folder is renamed away.
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(name, error);
    if (error) full = name;
    AreaMapRecord record;
    const AreaFileResult result = ReadAreaMapFile(full, record, true);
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
    s.mapFileWatch.remember(full.lexically_normal(), FileVersion{result.status, result.contentHash},
                            result.tailKept ? &result.tail : nullptr);
    s.history.clear(s.mapFileWatch.version());
    s.versionCells.remember(s.mapFileWatch.version(), record);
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

void ReadLoadedMapAgain(const AreaMapRecord& record, const FileVersion& version) {
    EditorState& s = editorState;
    const AreaGrid before = s.grid;
    const MapStand standBefore{MapSize{s.mapWidth, s.mapHeight}, s.startX, s.startY, s.history.version()};
    GridFromRecord(record, s.grid);
    s.mapWidth = record.width;
    s.mapHeight = record.height;
    s.startX = record.startX;
    s.startY = record.startY;
    // The watch keeps the tail of the version it has just read.
    const std::filesystem::path path = s.mapFileWatch.path();
    s.mapFileWatch.remember(path, version);
    s.versionCells.remember(s.mapFileWatch.version(), record);
    // What a merge marked stood on the version before.
    ForgetConflicts();
    s.history.recordStep(before, standBefore, s.grid,
                         MapStand{MapSize{record.width, record.height}, record.startX, record.startY,
                                  s.mapFileWatch.version()});
    s.savedGrid = s.grid;
    s.savedSize = MapSize{record.width, record.height};
    s.mapFileGone = false;
    // The view stays where the map still has cells.
    ScrollTo(s.scrollX, s.scrollY);
}

bool MapFolderGone() {
    const EditorState& s = editorState;
    if (!s.mapFileWatch.watching()) return false;
    std::error_code error;
    return !std::filesystem::is_directory(s.mapFileWatch.path().parent_path(), error);
}

namespace {

// Right before a save: the file is looked at once more. Another program's version is written
// over, and a file that is gone is written anew, only when the user says so; false cancels the
// save.
bool MaySaveOverTheFile(bool& create) {
    EditorState& s = editorState;
    AreaMapRecord record;
    FileVersion version;
    const std::string name = NameIn1250(s.mapFile);
    create = false;
    switch (s.mapFileWatch.look(record, version)) {
    case FileLook::Unchanged:
        s.mapFileGone = false;
        // The file holds the version last read or written; the cells may stand on another one
        // (a reload undone, a recovery copy of another version).
        if (s.history.version() == s.mapFileWatch.version()) return true;
        break;
    case FileLook::Missing:
        if (MapFolderGone()) {
            ShowMessage(FormatText(MapFolderGoneText, NameIn1250(s.mapFileWatch.path())).c_str());
            return false;
        }
        if (ShowMessage(FormatText(RecreateMapFileText, name).c_str(), MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
        s.mapFileGone = true;
        create = true;
        return true;
    case FileLook::Changed:
    case FileLook::Unreadable:
        // There again, in another version: it is written over, never created.
        s.mapFileGone = false;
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
    bool create = false;
    if (!MaySaveOverTheFile(create)) return false;
    const AreaMapRecord record = RecordFromGrid(s.grid, s.mapWidth, s.mapHeight, s.startX, s.startY);
    // Where the map was opened, not where its folder went.
    const std::filesystem::path name = s.mapFileWatch.watching() ? s.mapFileWatch.path() : s.mapFile;
    std::filesystem::path kept;
    FileVersion version;
    const std::vector<uint8_t>* tail = s.mapFileWatch.tail();
    const bool written = create ? CreateAreaMapFile(name, record, tail, &version)
                                : WriteAreaMapFile(name, record, &kept, tail, &version);
    if (!written) {
        if (kept.empty()) {
            ShowMessage(SaveFailedText);
        } else {
            const std::string file = NameIn1250(s.mapFile);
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
    // The status and hash of the bytes written, taken before anyone else could write the file.
    s.mapFileWatch.remember(name, version);
    s.history.rebase(s.mapFileWatch.version());
    s.versionCells.remember(s.mapFileWatch.version(), record);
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
