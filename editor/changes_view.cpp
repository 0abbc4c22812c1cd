// The cells that differ from a reference version of the loaded map, shown as frames.
#include "editor/changes_view.h"

#include "editor/change_frames.h"
#include "editor/editor_state.h"
#include "editor/merge_session.h"
#include "editor/messages.h"
#include "editor/texts.h"
#include "graphics/cp1250_text.h"
#include "maps/area_map_format.h"
#include "shell/child_process.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// The view's whole state. The committed fields mean something only after ReadCommittedVersion has
// succeeded, and only for the map in committedFile.
struct ChangesView {
    bool shown = false;
    bool sinceCommit = false;
    // The committed version, and the map file it was asked for.
    AreaGrid committed = {};
    MapSize committedSize;
    std::filesystem::path committedFile;
};

ChangesView changes;

// In the merge tool D shows where the two sides differ.
bool BetweenSides() { return !changes.sinceCommit && MergeSessionActive(); }
// Hands out the live grid, not a copy, so each count or drawing compares with the reference as it
// is at that moment. sinceCommit wins over the merge's sides, because BetweenSides is false while
// it is set.
const AreaGrid& Reference() {
    return BetweenSides() ? MergeLocalGrid() : changes.sinceCommit ? changes.committed : editorState.savedGrid;
}
const AreaGrid& Now() { return BetweenSides() ? MergeRemoteGrid() : editorState.grid; }
// The merge's two sides carry no size of their own here; both are taken to have the loaded map's
// size.
MapSize ReferenceSize() {
    return BetweenSides()        ? MapSize{editorState.mapWidth, editorState.mapHeight}
           : changes.sinceCommit ? changes.committedSize
                                 : editorState.savedSize;
}

bool ShownForThisMap() {
    if (!changes.shown || !editorState.mapLoaded) return false;
    // A committed version belongs to one file. With another map loaded the view counts as hidden
    // although shown is still set; the comparison with the saved grid has no such tie.
    return !changes.sinceCommit || changes.committedFile == editorState.mapFile;
}

// The map's version in git's last commit, asked of git in the map's folder; false after saying
// why there is none.
bool ReadCommittedVersion() {
    const std::filesystem::path file = editorState.mapFile;
    // A bare file name has an empty parent path, and git needs a folder to run in.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    // Asked first so that the two failures can be told apart: git that did not start, and a folder
    // that is in no work tree.
    const ChildRun inside = RunChildProgram("git", {"rev-parse", "--is-inside-work-tree"}, folder);
    if (!inside.started) {
        ShowMessage(GitMissingText);
        return false;
    }
    const std::string name = NameIn1250(file.filename());
    if (inside.exitCode != 0) {
        ShowMessage(FormatText(NotInRepositoryText, NameIn1250(std::filesystem::absolute(folder))).c_str());
        return false;
    }
    // The "./" makes git look the name up from the folder it runs in rather than from the top of
    // the repository. The name is built as UTF-8 and passed on byte by byte.
    const std::u8string relative = u8"HEAD:./" + file.filename().generic_u8string();
    const ChildRun shown =
        RunChildProgram("git", {"cat-file", "blob", std::string(relative.begin(), relative.end())}, folder);
    AreaMapRecord record;
    // A file that HEAD does not have and a blob that is no readable area map end in the same
    // message.
    const bool read = shown.exitCode == 0 && ReadAreaMap(reinterpret_cast<const uint8_t*>(shown.output.data()),
                                                         shown.output.size(), record) == AreaMapResult::Ok;
    if (!read) {
        ShowMessage(FormatText(MapNotInHeadText, name).c_str());
        return false;
    }
    // Nothing in the view's state changes before this point, so a failed request leaves the
    // earlier version and the view as they were. The grid is emptied because GridFromRecord fills
    // only the record's block.
    changes.committed = {};
    GridFromRecord(record, changes.committed);
    changes.committedSize = MapSize{record.width, record.height};
    changes.committedFile = file;
    return true;
}

// The block both versions have, within the grid.
void CommonBlock(int32_t& rows, int32_t& columns) {
    const MapSize size = ReferenceSize();
    // With a reference 60 rows high and a map now 80 high, 60 rows are compared; the 20 added ones
    // are neither counted nor framed.
    rows = std::min({size.height, editorState.mapHeight, GridRows});
    columns = std::min({size.width, editorState.mapWidth, GridColumns});
}

}  // namespace

bool ChangesViewShown() { return ShownForThisMap(); }

void ResetChangesView() { changes = ChangesView{}; }

bool ToggleChangesView() {
    if (!editorState.mapLoaded) return false;
    // From the commit view, D goes over to the changes since the save instead of hiding: shown
    // stays true and only sinceCommit falls. A second D then hides the view.
    const bool wasOther = changes.shown && changes.sinceCommit;
    changes.shown = wasOther || !changes.shown;
    changes.sinceCommit = false;
    return true;
}

bool ToggleChangesSinceCommit() {
    if (!editorState.mapLoaded) return false;
    // Hiding needs no git. Showing asks git anew each time, so a commit made meanwhile is taken as
    // the new reference.
    if (ShownForThisMap() && changes.sinceCommit) {
        changes.shown = false;
        return true;
    }
    if (!ReadCommittedVersion()) return false;
    changes.shown = true;
    changes.sinceCommit = true;
    return true;
}

// Counts over the whole common block, not just the part in view, and walks it again at every call.
int32_t ChangedCellCount() {
    if (!ShownForThisMap()) return 0;
    int32_t rows = 0, columns = 0;
    CommonBlock(rows, columns);
    const AreaGrid& before = Reference();
    int32_t count = 0;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column)
            count += Cell(Now(), row, column) != Cell(before, row, column) ? 1 : 0;
    return count;
}

void DrawChangedCells(HDC dc, const GridView& view) {
    if (!ShownForThisMap()) return;
    int32_t rows = 0, columns = 0;
    CommonBlock(rows, columns);
    const AreaGrid& before = Reference();
    std::vector<CellPosition> changed;
    // Only cells both in view and in the common block are compared, so the work follows the view's
    // size.
    const int32_t rowEnd = std::min(rows, view.firstRow + view.rows);
    const int32_t columnEnd = std::min(columns, view.firstColumn + view.columns);
    for (int32_t row = std::max(0, view.firstRow); row < rowEnd; ++row)
        for (int32_t column = std::max(0, view.firstColumn); column < columnEnd; ++column)
            if (Cell(Now(), row, column) != Cell(before, row, column)) changed.push_back(CellPosition{row, column});
    DrawCellFrames(dc, changed, view, ChangeFrameColour);
}

void DrawChangesCount(HDC dc, const RECT& area, bool whole) {
    if (!ShownForThisMap()) return;
    // Right and bottom edges are exclusive: an area that only touches the text's place does not
    // count as meeting it.
    const bool countShows = whole || (area.left < ChangesTextArea.right && ChangesTextArea.left < area.right &&
                                      area.top < ChangesTextArea.bottom && ChangesTextArea.top < area.bottom);
    if (!countShows) return;
    char text[96];
    wsprintfA(text, changes.sinceCommit ? ChangedCellsHeadText : ChangedCellsText, ChangedCellCount());
    RECT rect = ChangesTextArea;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ChangeFrameColour);
    DrawText1250(dc, text, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}
