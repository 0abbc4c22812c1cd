// The keys of map sense: R and Shift+R show and hide the regions view, M steps the symmetric
// mode, Page Up and Page Down widen and narrow the tolerance of cells picked by colour, Enter
// paints the selection with the lit brush. True when the key did something and the screen must
// be shown again.
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

bool SenseKey(int virtualKey, bool ctrl, bool shift);
// What map sense shows of itself (Windows-1250): the symmetric mode, the regions view, the
// tolerance of a selection by colour; the empty ones left out.
std::vector<std::string> SenseTexts();
// Draws them over the screen's controls: the last in the bottom bar (over `barColour`), each on
// a line of the side panel. Nothing while all are off.
void DrawSenseTexts(HDC dc, COLORREF barColour);
