// Recovery copies of the loaded map's unsaved cells, as the editor keeps and offers them.
#include "editor/recovery.h"

#include "editor/editor_state.h"
#include "editor/messages.h"
#include "maps/recovery_store.h"
#include "editor/texts.h"

#include <ctime>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// How long the cells stay unchanged after an edit before they are copied: strokes that follow
// one another quickly are written once, and a copy is never more than about two seconds late.
constexpr DWORD CopyDelayMs = 1000;

// The loaded map's file as a full path: the name of its copy, and what the copy records.
fs::path FullMapPath() {
    std::error_code error;
    const fs::path full = fs::absolute(editorState.mapFile, error);
    return error ? fs::path() : full.lexically_normal();
}

MapSize LoadedSize() { return MapSize{editorState.mapWidth, editorState.mapHeight}; }

void NoteCopied() {
    EditorState& s = editorState;
    s.recoveryGrid = s.grid;
    s.recoverySize = LoadedSize();
    s.recoveryPending = false;
}

bool WriteCopyNow(const fs::path& mapPath) {
    EditorState& s = editorState;
    RecoveryCopy copy;
    copy.mapPath = mapPath;
    copy.baseHash = s.mapFileWatch.contentHash();
    copy.takenAt = static_cast<int64_t>(std::time(nullptr));
    copy.width = s.mapWidth;
    copy.height = s.mapHeight;
    copy.cells.reserve(static_cast<size_t>(s.mapWidth) * static_cast<size_t>(s.mapHeight));
    for (int32_t row = 0; row < s.mapHeight; ++row)
        for (int32_t column = 0; column < s.mapWidth; ++column) copy.cells.push_back(Cell(s.grid, row, column));
    NoteCopied();
    if (!WriteRecoveryCopy(copy)) return false;
    s.recoveryMapFile = mapPath;
    return true;
}

// When a copy was taken, in the user's local time: "17.12.2026 05:12".
std::string TimeText(int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    const std::tm* local = std::localtime(&time);
    char text[32] = "?";
    if (local != nullptr) std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", local);
    return text;
}

void RefuseCopy(const fs::path& mapPath) {
    const fs::path aside = KeepRecoveryCopyAside(mapPath);
    ShowMessage(FormatText(RecoveryDamagedText, NameIn1250(editorState.mapFile), NameIn1250(aside)).c_str());
}

}  // namespace

void KeepRecoveryCopyCurrent(bool now) {
    EditorState& s = editorState;
    const bool unsaved = HasUnsavedChanges();
    const fs::path mapPath = s.mapLoaded ? FullMapPath() : fs::path();
    // A copy of another map, or of cells that were saved since: its work is done.
    if (!s.recoveryMapFile.empty() && (s.recoveryMapFile != mapPath || !unsaved)) {
        RemoveRecoveryCopy(s.recoveryMapFile);
        s.recoveryMapFile.clear();
    }
    if (!unsaved || mapPath.empty()) {
        s.recoveryPending = false;
        s.recoveryGivenUp = false;
        return;
    }
    if (!now && (s.history.stepOpen() || s.leftHeld)) return;
    const bool asCopied = s.grid == s.recoveryGrid && LoadedSize() == s.recoverySize;
    if (s.recoveryGivenUp) {
        if (asCopied) return;
        s.recoveryGivenUp = false;
    }
    if (asCopied && (!s.recoveryMapFile.empty() || s.recoveryFolderFailed)) {
        s.recoveryPending = false;
        return;
    }
    if (!now) {
        const DWORD tick = GetTickCount();
        if (!s.recoveryPending) {
            s.recoveryPending = true;
            s.recoveryDueSince = tick;
            return;
        }
        if (tick - s.recoveryDueSince < CopyDelayMs) return;
    }
    if (WriteCopyNow(mapPath) || s.recoveryFolderFailed) return;
    // The feature is lost, not the work: said once a run.
    if (now) return;
    s.recoveryFolderFailed = true;
    ShowMessage(FormatText(RecoveryFolderFailedText, NameIn1250(RecoveryFolder())).c_str());
}

void DropRecoveryCopy(bool givenUp) {
    EditorState& s = editorState;
    if (!s.recoveryMapFile.empty()) RemoveRecoveryCopy(s.recoveryMapFile);
    s.recoveryMapFile.clear();
    s.recoveryPending = false;
    s.recoveryGivenUp = givenUp;
    if (givenUp) NoteCopied();
}

void OfferRecoveryCopy() {
    EditorState& s = editorState;
    const fs::path mapPath = FullMapPath();
    if (mapPath.empty()) return;
    RecoveryCopy copy;
    switch (ReadRecoveryCopy(mapPath, copy)) {
    case RecoveryRead::None:
        return;
    case RecoveryRead::Damaged:
        RefuseCopy(mapPath);
        return;
    case RecoveryRead::Ok:
        break;
    }
    if (copy.width != s.mapWidth || copy.height != s.mapHeight) {
        RefuseCopy(mapPath);
        return;
    }
    const bool fileChanged = copy.baseHash != s.mapFileWatch.contentHash();
    const std::string text = FormatText(fileChanged ? RecoveryOfferChangedText : RecoveryOfferText,
                                        NameIn1250(s.mapFile), TimeText(copy.takenAt));
    if (ShowMessage(text.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) != IDYES) {
        RemoveRecoveryCopy(mapPath);
        return;
    }
    const AreaGrid before = s.grid;
    for (int32_t row = 0; row < s.mapHeight; ++row)
        for (int32_t column = 0; column < s.mapWidth; ++column)
            Cell(s.grid, row, column) = copy.cells[static_cast<size_t>(row) * s.mapWidth + column];
    s.history.recordStep(before, LoadedSize(), s.grid, LoadedSize());
    // The copy on disk holds these cells already.
    s.recoveryMapFile = mapPath;
    s.recoveryGivenUp = false;
    NoteCopied();
}

void EndRecovery() {
    EditorState& s = editorState;
    if (s.keepRecoveryAtEnd) {
        KeepRecoveryCopyCurrent(true);
        return;
    }
    DropRecoveryCopy(false);
}
