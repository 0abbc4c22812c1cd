// Other programs' changes of the loaded map's files (git checkout, a merge, a teammate on a
// shared folder): looked for when the window becomes active and about once a second while it
// is, never while a mouse button is held.
#pragma once

// Looks at the loaded map's file and picture. A changed file is read again at once when the
// map has no unsaved changes; else the user chooses between merging their changes with it
// (where the cells can be merged), reading it, and keeping their cells (a version the user
// declined is not asked about again); a file that is gone is said once and the map stays, unsaved; a file that
// cannot be read now is tried again at the next look. A changed picture is read again. True
// when the screen or the title must be shown anew.
bool LookForOutsideChanges();
