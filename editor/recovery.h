// The editor's side of the recovery copies: the loaded map's unsaved cells are copied to the
// user's state folder a moment after each edit ends, the copy goes when they are saved or given
// up, and a copy left by a run that ended without saving is offered when its map is loaded.
#pragma once

// Brings the copy in line with the loaded map: written a second after the cells last came to
// differ from it (never while a stroke is under way), removed when nothing is unsaved or another
// map is loaded. `now` writes at once, also during a stroke (the window goes inactive, the
// session ends). A folder that cannot be written is said once a run, and only when not `now`.
void KeepRecoveryCopyCurrent(bool now);
// The copy goes: the cells were saved, or the user gave them up (then they are not copied again
// until they change).
void DropRecoveryCopy(bool givenUp);
// After a map was loaded: a copy of its file's unsaved cells is offered back (Yes: they become
// unsaved changes, one undo step from the file; No: the copy goes). A damaged copy, or one of
// another size than the map, is refused and kept aside.
void OfferRecoveryCopy();
// The program ends: the copy goes, unless the session ends under it (it stays for the next run).
void EndRecovery();
