// Composition of the whole editor screen and its presentation in the window.
#pragma once

#include "platform/win32.h"

void PresentScreen();
// After the overview was shown or hidden by a key: while it is shown, presents the view's side of
// the screen (the view, its bars, the bar under it) and the background's strips beside the panel
// composed anew, since showing it changes nothing else of what the offscreen screen holds from
// the last presentation; otherwise the whole screen.
void PresentViewSide();
// Composes the whole screen into a device context, as a whole presentation would, and changes
// nothing of what the next presentation shows.
void ComposeWholeScreen(HDC dc);
