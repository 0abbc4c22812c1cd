// Loading the area file of the loaded map ("M05.map") into the editor and saving it back: the
// editor's side of the area file, with its controls and messages.
#pragma once

void LoadAreaMap();
void SaveAreaMap();
