// The folder the editor works in and the map it opens when given one: on the command line (a
// folder, or an area file "Mnn.map" whose folder it enters and whose map it loads) or dropped on
// the window.
#pragma once

// Loads the map whose area file the command line named, once the window is there.
void OpenMapGivenAtStart();
