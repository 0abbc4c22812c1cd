// What the editor does when another program changes the loaded map's files.
#include "editor/outside_changes.h"

#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/map_loading.h"
#include "editor/merge_session.h"
#include "editor/messages.h"
#include "editor/recovery.h"
#include "editor/texts.h"
#include "maps/area_merge.h"

#include <vector>

namespace {

// A look's question is open: the activation its box brings back starts no second look.
bool looking = false;

// Reads the loaded map's picture again where its file changed; true when it did.
bool LookAtPicture() {
    EditorState& s = editorState;
    if (s.loadedMap < 0 || s.loadedMap >= NoMapLoaded) return false;
    HWND window = s.engine ? s.engine->windowHandle() : nullptr;
    HDC dc = GetDC(window);
    if (dc == nullptr) return false;
    const Bitmap* before = MapImages[s.loadedMap].get();
    ReadMapPicture(s.loadedMap, dc);
    ReleaseDC(window, dc);
    return MapImages[s.loadedMap].get() != before;
}

// The user's changes since the version their cells stand on, merged with `other`, three-way;
// false when they cannot be merged cell by cell (that version's cells are no longer known, or
// the other version has another size).
bool MergeWithUsersCells(const AreaMapRecord& other, AreaMergeResult& result) {
    const EditorState& s = editorState;
    const AreaMapRecord* base = s.versionCells.find(s.history.version());
    if (base == nullptr) return false;
    // The tail is the file's own: what the watch read with the other version is written.
    const AreaMapVersion ours{RecordFromGrid(s.grid, s.mapWidth, s.mapHeight, s.startX, s.startY), {}};
    result = MergeAreaMaps(AreaMapVersion{*base, {}}, ours, AreaMapVersion{other, {}});
    return !result.size;
}

// The other version is read (one undo step), and the merge put on top of it (another): Ctrl+Z
// shows the other version as it came, and again the user's cells as they were.
void TakeMerged(const AreaMapRecord& record, const FileVersion& version, const AreaMergeResult& result) {
    EditorState& s = editorState;
    const AreaGrid local = s.grid;
    const std::vector<CellConflict> stillOpen = ConflictsStillOpen();
    ReadLoadedMapAgain(record, version);
    const AreaGrid remote = s.grid;
    const MapStand stand{MapSize{s.mapWidth, s.mapHeight}, s.startX, s.startY, s.history.version()};
    GridFromRecord(result.merged.record, s.grid);
    s.startX = result.merged.record.startX;
    s.startY = result.merged.record.startY;
    s.history.recordStep(remote, stand, s.grid, MapStand{stand.size, s.startX, s.startY, s.history.version()});
    StartMergeInEditor(local, remote, result, stillOpen);
    // The copy of the unsaved work holds the merge from now on.
    KeepRecoveryCopyCurrent(true);
}

bool LookAtMapFile() {
    EditorState& s = editorState;
    AreaMapRecord record;
    FileVersion version;
    switch (s.mapFileWatch.look(record, version)) {
    case FileLook::Unchanged:
        // A file that came back as it was (a checkout and back again).
        if (!s.mapFileGone) return false;
        s.mapFileGone = false;
        return true;
    case FileLook::Unreadable:
        return false;
    case FileLook::Missing:
        if (s.mapFileGone) return false;
        s.mapFileGone = true;
        if (MapFolderGone())
            ShowMessage(FormatText(MapFolderGoneText, NameIn1250(s.mapFileWatch.path())).c_str());
        else
            ShowMessage(FormatText(MapFileGoneText, NameIn1250(s.mapFile)).c_str());
        return true;
    case FileLook::Changed:
        break;
    }
    // The file is there again, in another version: a save writes over it.
    const bool wasGone = s.mapFileGone;
    s.mapFileGone = false;
    // A No holds only while there are unsaved cells to keep against that version.
    const bool unsaved = HasUnsavedCells();
    if (unsaved) {
        if (s.mapFileWatch.declined(version.contentHash)) return wasGone;
        // Merging comes first where it can be done: Yes merges, No reads the other version,
        // Cancel keeps the cells. Where it cannot, Yes reads and No keeps.
        AreaMergeResult merge;
        const bool mergeable = MergeWithUsersCells(record, merge);
        const int answer = mergeable ? ShowMessage(FormatText(ChangedOutsideMergeText, NameIn1250(s.mapFile)).c_str(),
                                                   MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON1)
                                     : ShowMessage(FormatText(ChangedOutsideText, NameIn1250(s.mapFile)).c_str(),
                                                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1);
        const int read = mergeable ? IDNO : IDYES;
        if (mergeable && answer == IDYES) {
            TakeMerged(record, version, merge);
            return true;
        }
        if (answer != read) {
            s.mapFileWatch.setDeclined(version.contentHash);
            return wasGone;
        }
    }
    // What the look read is taken, never the file as it is after the question: a version put
    // there in between is another change, seen at the next look.
    // The unsaved cells go one Ctrl+Z away: their recovery copy stays.
    if (unsaved) KeepRecoveryCopyThroughReload();
    ReadLoadedMapAgain(record, version);
    return true;
}

}  // namespace

bool LookForOutsideChanges() {
    const EditorState& s = editorState;
    if (looking || !s.mapLoaded || s.leftHeld || s.rightHeld || s.history.stepOpen()) return false;
    looking = true;
    const bool picture = LookAtPicture();
    const bool map = LookAtMapFile();
    looking = false;
    return picture || map;
}
