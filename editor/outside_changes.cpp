// What the editor does when another program changes the loaded map's files.
#include "editor/outside_changes.h"

#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/map_loading.h"
#include "editor/messages.h"
#include "editor/recovery.h"
#include "editor/texts.h"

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

bool LookAtMapFile() {
    EditorState& s = editorState;
    AreaMapRecord record;
    uint64_t hash = 0;
    switch (s.mapFileWatch.look(record, hash)) {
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
        ShowMessage(FormatText(MapFileGoneText, NameIn1250(s.mapFile)).c_str());
        return true;
    case FileLook::Changed:
        break;
    }
    if (s.mapFileWatch.declined(hash)) return false;
    const bool unsaved = HasUnsavedCells();
    if (unsaved && ShowMessage(FormatText(ChangedOutsideText, NameIn1250(s.mapFile)).c_str(),
                               MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) != IDYES) {
        s.mapFileWatch.setDeclined(hash);
        return false;
    }
    // The unsaved cells go one Ctrl+Z away: their recovery copy stays.
    if (unsaved) KeepRecoveryCopyThroughReload();
    ReadLoadedMapAgain(record, hash);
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
