// The editor as git's merge tool: --merge BASE LOCAL REMOTE MERGED opens MERGED's folder and map
// with the three-way merge made, every conflict holding LOCAL's value and marked on the screen
// until it is resolved: O takes LOCAL's value, T REMOTE's (for the conflicts in the selection, or
// all), painting a conflict cell resolves it by hand. N and Shift+N move the view to the next and
// previous conflict; R and L held show REMOTE's and LOCAL's cells. The exit code tells git
// whether MERGED was saved with no conflict left.
#pragma once

#include "editor/overlay.h"
#include "maps/area_grid.h"
#include "maps/area_merge.h"
#include "platform/win32.h"

#include <string>
#include <vector>

enum class MergeArguments { None, Taken, Refused };
// Takes "--merge BASE LOCAL REMOTE MERGED" from the split command line: reads the three inputs
// and enters MERGED's folder. Refused: a message said why, and the exit code is 2.
MergeArguments TakeMergeArguments(int count, LPWSTR* arguments);
// Loads MERGED's map and puts the merge in place (at the start, once the window exists).
void StartPendingMerge();

// A merge made inside the editor: another program's version of the loaded map with the user's
// unsaved changes on top, or a recovery copy of an older version with the file's new version.
// `local` holds the user's cells, `remote` the other version's; the grid already holds the
// merge. Its conflicts are marked, counted, stepped through and resolved as in the merge tool;
// what the merge tool tells git does not change.
// `stillOpen`: conflicts of the merge before that were not resolved yet; those whose cells this
// merge leaves with the user's value stay conflicts.
void StartMergeInEditor(const AreaGrid& local, const AreaGrid& remote, const AreaMergeResult& result,
                        const std::vector<CellConflict>& stillOpen = {});
// The conflicts left now, for a merge that follows.
std::vector<CellConflict> ConflictsStillOpen();
// The map is loaded or read again: what the last merge marked no longer applies.
void ForgetConflicts();

bool MergeSessionActive();
int32_t ConflictsLeft();
// N (1) and Shift+N (-1): the view moves to centre the next or previous conflict left. True when
// the screen changed.
bool StepToConflict(int direction);
// O (false) and T (true): LOCAL's or REMOTE's value for the conflicts left in the selection, or
// all of them. True when any was resolved.
bool TakeSideForConflicts(bool remote);
// Ctrl+Z and Ctrl+Y: O's choices are undo steps of their own among the history's; up to `count`
// steps undone or redone, false when there was nothing to undo or redo.
bool UndoStepsWithMergeChoices(int count);
bool RedoStepsWithMergeChoices(int count);
// Whether R or L is held now; true when what is shown changed.
bool UpdateMergeSideShown();
// The side's grid while its key is held, else null.
const AreaGrid* MergeSideShown();
// LOCAL's and REMOTE's grids, for the changes view during a merge.
const AreaGrid& MergeLocalGrid();
const AreaGrid& MergeRemoteGrid();

// A save of MERGED succeeded: with no conflict left it counts for the exit code.
void NoteMergeSaved();
// Before closing with conflicts left: the question with their count; false keeps the editor open.
bool ConfirmCloseWithConflicts();
// 0 when MERGED was saved with no conflict left, 1 otherwise, 2 when an input could not be read;
// 0 outside a merge. Kept after the session ends.
int MergeExitCode();
// The window is gone: nothing is shown or counted any more.
void EndMergeSession();
// " - konflikty: N" for the title while conflicts are left, else empty.
std::string MergeTitlePart();

// Marks the conflicts left in the view, and writes their count under the view.
void DrawConflicts(HDC dc, const GridView& view);
void DrawConflictCount(HDC dc, const RECT& area, bool whole);
constexpr RECT ConflictTextArea{500, 690, 640, 705};
