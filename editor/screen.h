// Composition of the whole editor screen and its presentation in the window.
#pragma once

#include "platform/win32.h"

void PresentScreen();
// Composes the whole screen into a device context, as a whole presentation would, and changes
// nothing of what the next presentation shows.
void ComposeWholeScreen(HDC dc);
