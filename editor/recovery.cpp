// Recovery copies of the loaded map's unsaved cells, as the editor keeps and offers them.
#include "editor/recovery.h"

#include "editor/editor_state.h"
#include "editor/merge_session.h"
#include "editor/messages.h"
#include "editor/scroll_model.h"
#include "editor/texts.h"
#include "maps/area_merge.h"
#include "maps/recovery_store.h"
#include "shell/replacement_file.h"

#include <ctime>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// How long the cells stay unchanged after an edit before they are copied: strokes that follow
// one another quickly are written once, and a copy is never more than about two seconds late.
constexpr DWORD CopyDelayMs = 1000;

// This editor, as its copies name their owner.
const RecoveryOwner& Self() {
    EditorState& s = editorState;
    if (s.recoverySelf.process == 0) s.recoverySelf = ThisProcessOwner();
    return s.recoverySelf;
}

// The loaded map's file as a full path, spelled as the system has it (the folder's letter case
// on Windows, links followed): the same file gives the same copy however its path was typed.
// Asked of the system once for each path typed, while the file is there.
fs::path FullMapPath() {
    EditorState& s = editorState;
    std::error_code error;
    const fs::path absolute = fs::absolute(s.mapFile, error);
    if (error) return {};
    const fs::path typed = absolute.lexically_normal();
    if (typed == s.recoveryTypedPath && !s.recoveryFullPath.empty()) return s.recoveryFullPath;
    if (!fs::exists(typed, error)) return typed;
    s.recoveryTypedPath = typed;
    s.recoveryFullPath = FinalPath(typed).lexically_normal();
    return s.recoveryFullPath;
}

MapSize LoadedSize() { return MapSize{editorState.mapWidth, editorState.mapHeight}; }

bool OwnedBySelf(const fs::path& file) {
    RecoveryOwner owner;
    return ReadRecoveryOwner(file, owner) && owner == Self();
}

bool Exists(const fs::path& file) {
    std::error_code error;
    return fs::exists(fs::symlink_status(file, error));
}

// The copy this editor wrote is on disk as it wrote it: nobody removed it or wrote over it.
bool OwnCopyOnDisk() { return !editorState.recoveryCopyFile.empty() && OwnedBySelf(editorState.recoveryCopyFile); }

// Where this editor writes its copy of `mapPath`: the file it wrote last while that is still its
// own or nobody's, else the first that is; never another editor's copy, nor one left by a crash.
fs::path OwnCopyFile(const fs::path& mapPath) {
    const EditorState& s = editorState;
    const fs::path folder = RecoveryFolder();
    if (folder.empty()) return {};
    const auto free = [](const fs::path& file) { return !Exists(file) || OwnedBySelf(file); };
    if (!s.recoveryCopyFile.empty() && s.recoveryMapFile == mapPath && free(s.recoveryCopyFile))
        return s.recoveryCopyFile;
    for (int slot = 0; slot < RecoverySlots; ++slot) {
        const fs::path file = RecoveryFileFor(mapPath, folder, slot);
        if (free(file)) return file;
    }
    return {};
}

// Removes this editor's copy, and only while it is this editor's.
void RemoveOwnCopy() {
    EditorState& s = editorState;
    if (!s.recoveryCopyFile.empty() && OwnedBySelf(s.recoveryCopyFile)) RemoveRecoveryFile(s.recoveryCopyFile);
    s.recoveryMapFile.clear();
    s.recoveryCopyFile.clear();
}

void NoteCopied() {
    EditorState& s = editorState;
    s.recoveryGrid = s.grid;
    s.recoverySize = LoadedSize();
    s.recoveryPending = false;
}

// Writes the cells as they are; into `file` when given (a copy this editor takes over), else
// into its own.
bool WriteCopyNow(const fs::path& mapPath, const fs::path& file = {}) {
    EditorState& s = editorState;
    RecoveryCopy copy;
    copy.mapPath = mapPath;
    copy.baseHash = s.mapFileWatch.contentHash();
    copy.takenAt = static_cast<int64_t>(std::time(nullptr));
    copy.owner = Self();
    copy.width = s.mapWidth;
    copy.height = s.mapHeight;
    copy.cells.reserve(static_cast<size_t>(s.mapWidth) * static_cast<size_t>(s.mapHeight));
    for (int32_t row = 0; row < s.mapHeight; ++row)
        for (int32_t column = 0; column < s.mapWidth; ++column) copy.cells.push_back(Cell(s.grid, row, column));
    // The version the cells were painted on, for a merge when the file has changed since.
    if (const AreaMapRecord* base = s.versionCells.find(s.history.version())) {
        copy.baseWidth = base->width;
        copy.baseHeight = base->height;
        copy.baseCells = base->cells;
    }
    NoteCopied();
    const fs::path target = file.empty() ? OwnCopyFile(mapPath) : file;
    if (target.empty() || !WriteRecoveryCopy(copy, target)) return false;
    s.recoveryMapFile = mapPath;
    s.recoveryCopyFile = target;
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

void RefuseCopy(const fs::path& file) {
    const fs::path aside = KeepRecoveryCopyAside(file);
    ShowMessage(FormatText(RecoveryDamagedText, NameIn1250(editorState.mapFile), NameIn1250(aside)).c_str());
}

AreaMapRecord RecordOf(int32_t width, int32_t height, const std::vector<int32_t>& cells) {
    AreaMapRecord record;
    record.width = width;
    record.height = height;
    record.startX = editorState.startX;
    record.startY = editorState.startY;
    record.cells = cells;
    return record;
}

// The copy's cells merged with the file's version as read, three-way from the cells they were
// painted on; false when the copy keeps none or the sizes differ.
bool MergeCopyWithFile(const RecoveryCopy& copy, AreaMergeResult& result) {
    const EditorState& s = editorState;
    if (!copy.hasBase()) return false;
    const AreaMapVersion base{RecordOf(copy.baseWidth, copy.baseHeight, copy.baseCells), {}};
    const AreaMapVersion ours{RecordOf(copy.width, copy.height, copy.cells), {}};
    const AreaMapVersion theirs{RecordFromGrid(s.grid, s.mapWidth, s.mapHeight, s.startX, s.startY), {}};
    result = MergeAreaMaps(base, ours, theirs);
    return !result.size;
}

// Offers the copy in `file` back; true when the user took it.
bool OfferCopy(const fs::path& file, const fs::path& mapPath, const RecoveryCopy& copy) {
    EditorState& s = editorState;
    const bool fileChanged = copy.baseHash != s.mapFileWatch.contentHash();
    // Taken against a version the file no longer holds: offered merged with the file's version
    // where the copy keeps the cells it was painted on.
    AreaMergeResult merge;
    const bool merged = fileChanged && MergeCopyWithFile(copy, merge);
    const std::string text = FormatText(merged        ? RecoveryOfferMergedText
                                        : fileChanged ? RecoveryOfferChangedText
                                                      : RecoveryOfferText,
                                        NameIn1250(s.mapFile), TimeText(copy.takenAt));
    if (ShowMessage(text.c_str(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON1) != IDYES) {
        RemoveRecoveryFile(file);
        if (file == s.recoveryCopyFile) {
            s.recoveryMapFile.clear();
            s.recoveryCopyFile.clear();
        }
        return false;
    }
    // The cells come back at the size they had (a map undone to its old size before the copy
    // was taken comes back at that size), one undo step from the file.
    const AreaGrid before = s.grid;
    const MapSize sizeBefore = LoadedSize();
    if (merged) {
        // The merge stands on the file's version; what both changed is marked as a conflict.
        AreaGrid local = {};
        GridFromRecord(RecordOf(copy.width, copy.height, copy.cells), local);
        GridFromRecord(merge.merged.record, s.grid);
        RecordRestoredCells(before, sizeBefore, false);
        StartMergeInEditor(local, before, merge);
    } else {
        s.mapWidth = copy.width;
        s.mapHeight = copy.height;
        for (int32_t row = 0; row < s.mapHeight; ++row)
            for (int32_t column = 0; column < s.mapWidth; ++column)
                Cell(s.grid, row, column) = copy.cells[static_cast<size_t>(row) * s.mapWidth + column];
        RecordRestoredCells(before, sizeBefore, fileChanged);
        if (!(sizeBefore == LoadedSize())) ScrollTo(s.scrollX, s.scrollY);
    }
    s.recoveryGivenUp = false;
    s.recoveryHeld = false;
    // The copy is this editor's from now on: written again at once in its place, naming it.
    if (!WriteCopyNow(mapPath, file)) {
        s.recoveryMapFile = mapPath;
        s.recoveryCopyFile = file;
    }
    return true;
}

}  // namespace

void KeepRecoveryCopyCurrent(bool now) {
    EditorState& s = editorState;
    const bool unsaved = HasUnsavedChanges();
    const fs::path mapPath = s.mapLoaded ? FullMapPath() : fs::path();
    // The copy of cells a reload put one Ctrl+Z away stays while the grid is the version read;
    // once the cells change again, the copy follows them.
    if (s.recoveryHeld) {
        if (!unsaved && !s.recoveryMapFile.empty() && s.recoveryMapFile == mapPath) return;
        s.recoveryHeld = false;
    }
    // A copy of another map, or of cells that were saved since: its work is done.
    if (!s.recoveryMapFile.empty() && (s.recoveryMapFile != mapPath || !unsaved)) RemoveOwnCopy();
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
        // A write that cannot wait also writes a copy that was removed (by anyone) again.
        if (!now || s.recoveryFolderFailed || OwnCopyOnDisk()) return;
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

void KeepRecoveryCopyThroughReload() {
    KeepRecoveryCopyCurrent(true);
    editorState.recoveryHeld = !editorState.recoveryMapFile.empty();
}

void DropRecoveryCopy(bool givenUp) {
    EditorState& s = editorState;
    RemoveOwnCopy();
    s.recoveryPending = false;
    s.recoveryHeld = false;
    s.recoveryGivenUp = givenUp;
    if (givenUp) NoteCopied();
}

void OfferRecoveryCopy() {
    const fs::path mapPath = FullMapPath();
    const fs::path folder = RecoveryFolder();
    if (mapPath.empty() || folder.empty()) return;
    bool openElsewhere = false;
    std::vector<std::pair<fs::path, RecoveryCopy>> offers;
    for (int slot = 0; slot < RecoverySlots; ++slot) {
        const fs::path file = RecoveryFileFor(mapPath, folder, slot);
        RecoveryCopy copy;
        switch (ReadRecoveryCopy(file, mapPath, copy)) {
        case RecoveryRead::None:
            continue;
        case RecoveryRead::Damaged:
            RefuseCopy(file);
            continue;
        case RecoveryRead::Ok:
            break;
        }
        // Another editor's work, while it runs: its own to keep.
        if (OwnerRunsElsewhere(copy.owner, Self())) {
            openElsewhere = true;
            continue;
        }
        offers.emplace_back(file, std::move(copy));
    }
    if (openElsewhere) ShowMessage(FormatText(MapOpenElsewhereText, NameIn1250(editorState.mapFile)).c_str());
    for (const auto& [file, copy] : offers)
        if (OfferCopy(file, mapPath, copy)) break;
}

void EndRecovery() {
    EditorState& s = editorState;
    if (s.keepRecoveryAtEnd) {
        KeepRecoveryCopyCurrent(true);
        return;
    }
    DropRecoveryCopy(false);
}
