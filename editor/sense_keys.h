// The keys of map sense: R and Shift+R show and hide the regions view, M steps the symmetric
// mode, Page Up and Page Down widen and narrow the tolerance of cells picked by colour, Enter
// paints the selection with the lit brush. True when the key did something and the screen must
// be shown again.
#pragma once

#include <string>

bool SenseKey(int virtualKey, bool ctrl, bool shift);
// The bottom bar's text of what map sense shows (Windows-1250), empty when nothing is on.
std::string SenseBarText();
