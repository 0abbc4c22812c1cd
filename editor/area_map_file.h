// Loading and saving the area file of the loaded map ("M05.map") into the editor state.
#pragma once

void LoadAreaMap();
void SaveAreaMap();
