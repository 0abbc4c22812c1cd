// The editor's side of the recovery copies: the loaded map's unsaved cells are copied to the
// user's state folder a moment after each edit ends, the copy goes when they are saved or given
// up, and a copy left by a run that ended without saving is offered when its map is loaded.
// Each copy names the editor that keeps it; two editors on one map keep one copy each.
#pragma once

// Brings the copy in line with the loaded map: written a second after the cells last came to
// differ from it (never while a stroke is under way), removed when nothing is unsaved or another
// map is loaded. `now` writes at once, also during a stroke (the window goes inactive, the
// session ends). A folder that cannot be written is said once a run, and only when not `now`.
void KeepRecoveryCopyCurrent(bool now);
// Another program's version of the file read while cells were unsaved: they are copied now if
// they were not yet, and the copy stays while the grid is the version read (the cells one
// Ctrl+Z away), until they are saved or given up or the cells change again.
void KeepRecoveryCopyThroughReload();
// The copy goes: the cells were saved, or the user gave them up (then they are not copied again
// until they change).
void DropRecoveryCopy(bool givenUp);
// After a map was loaded: a copy of its file's unsaved cells is offered back (Yes: they become
// unsaved changes at the size they had, one undo step from the file, and the copy is this
// editor's; No: the copy goes). A damaged copy is refused and kept aside. The copy of another
// editor that still runs on this machine is neither offered nor removed: the user is told that
// the map is open in another editor.
void OfferRecoveryCopy();
// The program ends: the copy goes, unless the session ends under it (it stays for the next run).
void EndRecovery();
