// The folder the editor works in and the map it opens when given one: on the command line (a
// folder, or an area file "Mnn.map" whose folder it enters and whose map it loads) or dropped on
// the window.
#pragma once

#include "platform/win32.h"

// Loads the map whose area file the command line named, once the window is there.
void OpenMapGivenAtStart();
// A folder or file dropped on the window: a folder becomes the working folder, an area file's
// folder does and its map is loaded, after unsaved changes are settled. True when the screen
// changed (the caller presents it); false when nothing changed (refused, cancelled, or said why
// in a message). `others` are the further names of the same drop, which are not opened: the user
// is told so.
bool OpenDroppedPath(LPCWSTR path, const LPCWSTR* others, UINT otherCount);
