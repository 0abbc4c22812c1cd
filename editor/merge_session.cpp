// The merge tool's state: the two sides, the merge made at the start, which conflicts are left.
// A conflict is left while its cell still holds the value the merge gave it and O has not taken
// LOCAL's value for it; so undoing T or a stroke brings the conflict back.
#include "editor/merge_session.h"

#include "editor/change_frames.h"
#include "editor/editing.h"
#include "editor/editor_state.h"
#include "editor/map_folders.h"
#include "editor/map_loading.h"
#include "editor/messages.h"
#include "editor/scroll_model.h"
#include "editor/selection.h"
#include "editor/texts.h"
#include "graphics/cp1250_text.h"
#include "maps/area_map_file.h"
#include "maps/area_map_version.h"
#include "maps/area_merge.h"

#include <cstdio>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One cell both sides changed in ways the merge could not join. `fields` holds ClassField and
// CrossField bits, so a cell can conflict in one part while its other part is already merged.
struct Conflict {
    int32_t row = 0;
    int32_t column = 0;
    uint8_t fields = 0;
    bool keptLocal = false;  // O took LOCAL's value
};

// The file has a single session, used both for git's merge tool and for merges made inside the
// editor. The exit code, `forGit` and the three versions are set only from the command line; the
// grids and conflicts are filled by whichever merge starts.
struct MergeSession {
    bool pending = false;
    bool active = false;
    int exitCode = 0;  // 0 no merge, 1 a merge was taken, 2 an input could not be read
    int32_t map = -1;
    AreaMapVersion base, local, remote;
    AreaGrid localGrid = {};
    AreaGrid remoteGrid = {};
    AreaGrid merged = {};  // the merge as made, LOCAL's value at each conflict
    std::vector<Conflict> conflicts;
    int32_t cursor = -1;  // the conflict N last moved to
    // Rewritten by each save during a merge, so a later save with conflicts open again turns it
    // back to false.
    bool savedClean = false;
    bool forGit = false;  // started as git's merge tool
    char sideShown = 0;  // 'E' (REMOTE's cells), 'L' (LOCAL's) or 0
    // The O presses, each an undo step of its own between the history's steps: the conflicts it
    // resolved and how many history steps there were when it came.
    struct KeptStep {
        size_t depth = 0;
        // Indexes into MergeSession::conflicts, so they hold only while that list keeps its order
        // and length; ForgetConflicts clears them together with it.
        std::vector<size_t> conflicts;
    };
    // Two stacks, newest press at the back: Ctrl+Z moves a press from `kept` to `keptUndone`,
    // Ctrl+Y moves it back.
    std::vector<KeptStep> kept;
    std::vector<KeptStep> keptUndone;
};

MergeSession session;

// Copies unit by unit, since WCHAR and char16_t are distinct types of the same 16-bit width on
// Windows; a null pointer gives an empty string.
std::u16string Letters(LPCWSTR text) {
    std::u16string letters;
    for (const WCHAR* at = text; at != nullptr && *at != 0; ++at) letters.push_back(static_cast<char16_t>(*at));
    return letters;
}

void Refuse(const std::string& text) {
    session.exitCode = 2;
    ShowMessage(text.c_str());
}

// Compares the live grid with the merge as made, so nothing has to be told when a cell is painted
// or undone. The whole cell is compared: a change to any part of it resolves the conflict, and
// painting the merged value back reopens it.
bool Left(const Conflict& conflict) {
    return !conflict.keptLocal &&
           Cell(editorState.grid, conflict.row, conflict.column) == Cell(session.merged, conflict.row, conflict.column);
}

// Both ends of the selected range are included; without a selection every conflict is in scope.
bool InScope(const Conflict& conflict) {
    if (!HasSelection()) return true;
    const CellRange& cells = editorState.selection.cells;
    return conflict.row >= cells.firstRow && conflict.row <= cells.lastRow && conflict.column >= cells.firstColumn &&
           conflict.column <= cells.lastColumn;
}

}  // namespace

// Starts from a fresh session, then checks everything before marking the merge pending. Nothing is
// loaded into the editor here; StartPendingMerge does that later from the versions kept in the
// session.
MergeArguments TakeMergeArguments(int count, LPWSTR* arguments) {
    session = MergeSession{};
    if (count < 2 || Letters(arguments[1]) != u"--merge") return MergeArguments::None;
    // Six counts the program's name, "--merge" and four paths, so arguments[2] to arguments[5]
    // become paths[0] to paths[3]: BASE, LOCAL, REMOTE, MERGED.
    if (count != 6) {
        Refuse(MergeArgumentsText);
        return MergeArguments::Refused;
    }
    fs::path paths[4];
    for (int i = 0; i < 4; ++i) {
        std::error_code error;
        // Made absolute before the current folder changes below; a relative path would afterwards
        // point into MERGED's folder.
        paths[i] = fs::absolute(fs::path(Letters(arguments[2 + i])), error);
    }
    AreaMapVersion* versions[3] = {&session.base, &session.local, &session.remote};
    for (int i = 0; i < 3; ++i) {
        if (!ReadAreaMapVersion(paths[i], *versions[i]).ok()) {
            Refuse(FormatText(MergeInputUnreadableText, NameIn1250(paths[i])));
            return MergeArguments::Refused;
        }
    }
    // MERGED's file name alone decides which map is opened, so a name that gives no map number is
    // refused. Its contents are read here only to prove they can be; LoadChosenMap reads them
    // again.
    session.map = AreaFileNumberOfName(paths[3]);
    AreaMapRecord mergedFile;
    if (session.map < 0 || !ReadAreaMapFile(paths[3], mergedFile).ok()) {
        Refuse(FormatText(MergeInputUnreadableText, NameIn1250(paths[3])));
        return MergeArguments::Refused;
    }
    const fs::path folder = paths[3].parent_path();
    const std::u16string wide = folder.u16string();
    // LoadAreaMap finds the file by map number and makes its path absolute against the current
    // folder, so that folder has to be MERGED's.
    if (!SetCurrentDirectoryW(reinterpret_cast<LPCWSTR>(wide.c_str()))) {
        Refuse(FormatText(MergeInputUnreadableText, NameIn1250(paths[3])));
        return MergeArguments::Refused;
    }
    session.pending = true;
    session.forGit = true;
    // The merge counts as unfinished from here on: closing without a clean save, or sizes that do
    // not merge, leaves git with 1.
    session.exitCode = 1;
    return MergeArguments::Taken;
}

// Computes the merge, loads MERGED through the normal path, then replaces the grid and start view
// with the merge. The load has to come first, because it calls ForgetConflicts and overwrites the
// grid.
void StartPendingMerge() {
    if (!session.pending) return;
    // Cleared before anything can fail, so a second call does nothing.
    session.pending = false;
    const AreaMergeResult result = MergeAreaMaps(session.base, session.local, session.remote);
    if (result.size) {
        ShowMessage(FormatText(MergeSizesText, AreaMapFileName(session.map).string()).c_str());
        if (editorState.engine) PostMessageA(editorState.engine->windowHandle(), WM_CLOSE, 0, 0);
        return;
    }
    editorState.chosenMap = session.map;
    LoadChosenMap();
    EditorState& s = editorState;
    // The merged cells are laid over the loaded map's size, so both must agree. The file may also
    // have failed to load, which leaves mapLoaded false.
    if (!s.mapLoaded || s.mapWidth != result.merged.record.width || s.mapHeight != result.merged.record.height) {
        ShowMessage(FormatText(MergeSizesText, AreaMapFileName(session.map).string()).c_str());
        return;
    }
    GridFromRecord(session.local.record, session.localGrid);
    GridFromRecord(session.remote.record, session.remoteGrid);
    GridFromRecord(result.merged.record, session.merged);
    // Only the grid changes, not savedGrid, which still holds the file's cells as loaded. No undo
    // step is recorded for the replacement either.
    GridFromRecord(result.merged.record, s.grid);
    s.startX = result.merged.record.startX;
    s.startY = result.merged.record.startY;
    for (const CellConflict& cell : result.cells)
        session.conflicts.push_back(Conflict{cell.row, cell.column, cell.fields, false});
    session.active = true;
}

// Leaves the exit code and `forGit` alone. The caller has already put the merge in the grid; this
// fills the session to match, so that Left compares like with like.
void StartMergeInEditor(const AreaGrid& local, const AreaGrid& remote, const AreaMergeResult& result,
                        const std::vector<CellConflict>& stillOpen) {
    ForgetConflicts();
    session.map = editorState.loadedMap;
    session.localGrid = local;
    session.remoteGrid = remote;
    GridFromRecord(result.merged.record, session.merged);
    std::vector<CellConflict> cells = result.cells;
    // A conflict open before may look settled to the new merge, which simply keeps the user's
    // value. It is carried over when the merged cell equals LOCAL's and REMOTE's differs, and
    // added only if the new merge does not list that cell itself.
    for (const CellConflict& open : stillOpen) {
        // Still the user's value, and the other side still wants another.
        const bool kept = Cell(session.merged, open.row, open.column) == Cell(local, open.row, open.column) &&
                          Cell(remote, open.row, open.column) != Cell(local, open.row, open.column);
        const bool listed = std::any_of(cells.begin(), cells.end(), [&open](const CellConflict& cell) {
            return cell.row == open.row && cell.column == open.column;
        });
        if (kept && !listed) cells.push_back(open);
    }
    // Carried conflicts were appended at the end; sorting by row, then column, makes N walk the
    // map from top to bottom.
    std::sort(cells.begin(), cells.end(), [](const CellConflict& a, const CellConflict& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (const CellConflict& cell : cells)
        session.conflicts.push_back(Conflict{cell.row, cell.column, cell.fields, false});
    session.active = true;
}

// Has to be called before the map is read again: TakeMerged collects these first because
// ReadLoadedMapAgain forgets them.
std::vector<CellConflict> ConflictsStillOpen() {
    std::vector<CellConflict> open;
    if (!session.active) return open;
    for (const Conflict& conflict : session.conflicts)
        if (Left(conflict)) open.push_back(CellConflict{conflict.row, conflict.column, conflict.fields});
    return open;
}

// Grids, exit code and `savedClean` stay as they are; with `active` false the grids are no longer
// offered by MergeSideShown.
void ForgetConflicts() {
    session.active = false;
    session.conflicts.clear();
    session.cursor = -1;
    session.sideShown = 0;
    session.kept.clear();
    session.keptUndone.clear();
}

bool MergeSessionActive() { return session.active; }

int32_t ConflictsLeft() {
    if (!session.active) return 0;
    return static_cast<int32_t>(std::count_if(session.conflicts.begin(), session.conflicts.end(), Left));
}

bool StepToConflict(int direction) {
    const int32_t count = static_cast<int32_t>(session.conflicts.size());
    if (!session.active || count == 0) return false;
    for (int32_t step = 1; step <= count; ++step) {
        // Wraps at both ends; the second addition of `count` is for C++'s negative remainders.
        // With 5 conflicts, cursor 4 and direction 1 give 5 % 5 = 0; cursor 0 and direction -1
        // give -1, then 4. The last step returns to the cursor itself, so a sole remaining
        // conflict is found again.
        const int32_t at = ((session.cursor + direction * step) % count + count) % count;
        const Conflict& conflict = session.conflicts[static_cast<size_t>(at)];
        if (!Left(conflict)) continue;
        session.cursor = at;
        const int32_t half = ViewCells() / 2;
        // The scroll is relative: with 20 cells in view, column 40 and scrollX 25, it moves 40 -
        // 10 - 25 = 5 cells, to 30.
        ScrollByCells(conflict.column - half - editorState.scrollX, conflict.row - half - editorState.scrollY);
        return true;
    }
    return false;
}

// T writes REMOTE's value into the grid as one history step. O changes no cell, since the merge
// already holds LOCAL's value there, so it sets a flag and records a KeptStep instead.
bool TakeSideForConflicts(bool remote) {
    if (!session.active) return false;
    EditorState& s = editorState;
    bool resolved = false;
    MergeSession::KeptStep step{s.history.undoSteps(), {}};
    if (remote) s.history.beginStep(s.grid);
    for (size_t i = 0; i < session.conflicts.size(); ++i) {
        Conflict& conflict = session.conflicts[i];
        if (!Left(conflict) || !InScope(conflict)) continue;
        resolved = true;
        if (!remote) {
            conflict.keptLocal = true;
            step.conflicts.push_back(i);
            continue;
        }
        // Only the conflicting fields come from REMOTE; the rest of the cell keeps what the merge
        // decided.
        int32_t mask = 0;
        if (conflict.fields & ClassField) mask |= ClassBits;
        if (conflict.fields & CrossField) mask |= CrossBit;
        int32_t& cell = Cell(s.grid, conflict.row, conflict.column);
        cell = (cell & ~mask) | (Cell(session.remoteGrid, conflict.row, conflict.column) & mask);
    }
    if (remote) s.history.endStep(s.grid);
    // A new choice ends the redo of earlier O presses, as a new edit does in an undo history.
    if (resolved) session.keptUndone.clear();
    if (!step.conflicts.empty()) session.kept.push_back(std::move(step));
    return resolved;
}

// An O press is the newest action when its depth equals the history's current step count. With two
// strokes, O (depth 2) and a third stroke, the count is 3: the first undo takes the stroke, the
// count falls to 2, and the second undo takes O.
bool UndoStepsWithMergeChoices(int count) {
    if (session.kept.empty()) return UndoSteps(count);
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        if (!session.kept.empty() && session.kept.back().depth == editorState.history.undoSteps()) {
            for (const size_t at : session.kept.back().conflicts) session.conflicts[at].keptLocal = false;
            session.keptUndone.push_back(std::move(session.kept.back()));
            session.kept.pop_back();
            changed = true;
        } else if (UndoSteps(1)) {
            changed = true;
        } else {
            break;
        }
    }
    return changed;
}

// Mirrors the undo: at a matching depth the O press is redone before the history's next step,
// because it was made before that step.
bool RedoStepsWithMergeChoices(int count) {
    if (session.keptUndone.empty()) return RedoSteps(count);
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        if (!session.keptUndone.empty() && session.keptUndone.back().depth == editorState.history.undoSteps()) {
            for (const size_t at : session.keptUndone.back().conflicts) session.conflicts[at].keptLocal = true;
            session.kept.push_back(std::move(session.keptUndone.back()));
            session.keptUndone.pop_back();
            changed = true;
        } else if (RedoSteps(1)) {
            changed = true;
        } else {
            break;
        }
    }
    return changed;
}

bool UpdateMergeSideShown() {
    if (!session.active) return false;
    // A negative result means the key is down now. E is tested first, so REMOTE's cells win when
    // both keys are held.
    const char now = GetAsyncKeyState('E') < 0 ? 'E' : GetAsyncKeyState('L') < 0 ? 'L' : 0;
    if (now == session.sideShown) return false;
    session.sideShown = now;
    return true;
}

const AreaGrid* MergeSideShown() {
    if (!session.active || session.sideShown == 0) return nullptr;
    return session.sideShown == 'E' ? &session.remoteGrid : &session.localGrid;
}

const AreaGrid& MergeLocalGrid() { return session.localGrid; }
const AreaGrid& MergeRemoteGrid() { return session.remoteGrid; }

void NoteMergeSaved() {
    if (session.active) session.savedClean = ConflictsLeft() == 0;
}

bool ConfirmCloseWithConflicts() {
    const int32_t left = ConflictsLeft();
    if (left == 0) return true;
    char text[512];
    std::snprintf(text, sizeof text, !session.forGit ? ConflictsLeftInEditorText : ConflictsLeftText,
                  AreaMapFileName(session.map).string().c_str(), static_cast<int>(left));
    return ShowMessage(text, MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

// Only 1 can improve to 0, through a clean save; 0 and 2 are returned as they stand, whatever
// merges were made in the editor.
int MergeExitCode() {
    if (session.exitCode != 1) return session.exitCode;
    return session.savedClean ? 0 : 1;
}

// Leaves `exitCode` and `savedClean` untouched, so MergeExitCode can still be asked afterwards.
void EndMergeSession() {
    session.active = false;
    session.pending = false;
    session.conflicts.clear();
    session.sideShown = 0;
}

std::string MergeTitlePart() {
    const int32_t left = ConflictsLeft();
    if (left == 0) return {};
    char text[64];
    std::snprintf(text, sizeof text, ConflictsTitleText, static_cast<int>(left));
    return std::string(" - ") + text;
}

void DrawConflicts(HDC dc, const GridView& view) {
    if (!session.active || !editorState.mapLoaded) return;
    std::vector<CellPosition> left;
    for (const Conflict& conflict : session.conflicts)
        if (Left(conflict)) left.push_back(CellPosition{conflict.row, conflict.column});
    DrawCellFrames(dc, left, view, ConflictFrameColour);
}

void DrawConflictCount(HDC dc, const RECT& area, bool whole) {
    if (!session.active) return;
    // Edges that merely touch do not overlap: a repaint area whose right edge is 500 leaves out
    // the text, which starts at 500.
    const bool shows = whole || (area.left < ConflictTextArea.right && ConflictTextArea.left < area.right &&
                                 area.top < ConflictTextArea.bottom && ConflictTextArea.top < area.bottom);
    if (!shows) return;
    char text[64];
    std::snprintf(text, sizeof text, ConflictsCountText, static_cast<int>(ConflictsLeft()));
    // DrawText1250 gets a copy, since ConflictTextArea is constant. Unlike the title, the count is
    // drawn even at 0 while the merge is active.
    RECT rect = ConflictTextArea;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ConflictFrameColour);
    DrawText1250(dc, text, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}
