// The twenty controls of the editor, their fixed ids and BuildControls.
#pragma once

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
};

// The product's web address shown by WebAddressLabel.
extern const char* const WebAddress;

// Captions that change at run time: ConvertButton's own, the one shown while the package is
// being built, and ConvertDoneLabel's.
extern const char* const ConvertCaption;
extern const char* const WaitCaption;
extern const char* const ConvertDoneCaption;

void BuildControls();
