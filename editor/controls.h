// The controls of the editor: their fixed ids, BuildControls, and the changes other
// parts make to them (visibility, captions, which one is lit).
#pragma once

#include "maps/area_grid.h"

#include <cstdint>

enum ControlId : int32_t {
    HScrollTrack = 1,
    VScrollTrack = 2,
    HScrollThumb = 3,
    VScrollThumb = 4,
    WebAddressLabel = 5,
    XLabel = 6,
    PrevMapButton = 7,
    MapNumberLabel = 8,
    NextMapButton = 9,
    ConfirmButton = 10,
    SidePanelArea = 11,
    AllPassButton = 12,
    NoGroundButton = 13,
    NoAirButton = 14,
    NoPassButton = 15,
    NoBuildButton = 16,
    ClearAllButton = 17,
    SaveButton = 18,
    ConvertButton = 19,
    ConvertDoneLabel = 20,
    // Shows the overview of all maps, and back.
    OverviewButton = 21,
};

// The button of a brush, which stays lit while the brush is selected, and the brush of a
// button.
constexpr ControlId BrushButton(Brush brush) { return static_cast<ControlId>(int32_t{AllPassButton} + int32_t{brush}); }
constexpr Brush BrushOfButton(int32_t id) { return static_cast<Brush>(id - AllPassButton); }

void BuildControls();

void SetControlVisible(int32_t id, bool visible);
bool ControlVisible(int32_t id);
void SetControlCaption(int32_t id, const char* caption);

// After a load: the brush buttons, "Odstranit vse" and "Ulozit vse" appear on success; on
// failure they go, and "Konvertuj soubor M.jpg na M.srf" with them.
void ShowEditingControls();
void HideMapControls();
