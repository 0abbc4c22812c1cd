// The editor's twenty controls: built once at start into widgetList, in the order that
// fixes their ids. Captions are Windows-1250 bytes.
#include "editor/controls.h"

#include "editor/editor_state.h"
#include "editor/input.h"
#include "widgets/widget_list.h"

const char* const WebAddress = "www.vellmark.cz";

const char* const ConvertCaption = "Konvertuj soubor M.jpg na M.srf";
const char* const ConvertDoneCaption = "Soubor M.srf \xFA" "sp\xEC\x9A" "n\xEC" " vytvo\xF8" "en";
const char* const WaitCaption = "\xC8" "ekejte pros\xED" "m...";

namespace {

const char* const AllPassCaption = "Mohou v\x9A" "ichni";
const char* const NoGroundCaption = "Nemohou pozemn\xED";
const char* const NoAirCaption = "Nemohou leteck\xE9";
const char* const NoPassCaption = "Nem\xF9\x9E" "e nikdo";
const char* const NoBuildCaption = "\x8E\xE1" "dn\xE1" " budova ani v\xEC\x9E";

struct ControlRow {
    ControlId id;
    WidgetKind kind;
    int32_t left, top, right, bottom;
    bool visible;
    int32_t grey;
    const char* caption;
};

// The thumbs' rectangles are placed from the scroll model after appending.
const ControlRow Rows[] = {
    {HScrollTrack, Panel, 0, 645, 640, 665, true, 64, nullptr},
    {VScrollTrack, Panel, 645, 0, 665, 640, true, 64, nullptr},
    {HScrollThumb, HorizontalThumb, 0, 645, 640, 665, true, 127, nullptr},
    {VScrollThumb, VerticalThumb, 645, 0, 665, 640, true, 127, nullptr},
    {WebAddressLabel, Label, 230, 670, 400, 690, true, 31, WebAddress},
    {XLabel, Label, 400, 670, 320, 690, true, 31, "X"},
    {PrevMapButton, Button, 5, 670, 25, 690, true, 127, "<"},
    {MapNumberLabel, Label, 35, 670, 65, 690, true, 31, nullptr},
    {NextMapButton, Button, 75, 670, 95, 690, true, 127, ">"},
    {ConfirmButton, Button, 130, 670, 190, 690, true, 127, "Potvrdit"},
    {SidePanelArea, Label, 670, 0, 940, 700, true, 11, nullptr},
    {AllPassButton, Button, 680, 10, 930, 30, false, 127, AllPassCaption},
    {NoGroundButton, Button, 680, 40, 930, 60, false, 127, NoGroundCaption},
    {NoAirButton, Button, 680, 70, 930, 90, false, 127, NoAirCaption},
    {NoPassButton, Button, 680, 100, 930, 120, false, 127, NoPassCaption},
    {NoBuildButton, Button, 680, 130, 930, 150, false, 127, NoBuildCaption},
    {ClearAllButton, Button, 680, 670, 800, 690, false, 127, "Odstranit vse"},
    {SaveButton, Button, 810, 670, 930, 690, false, 127, "Ulozit vse"},
    {ConvertButton, Button, 680, 10, 930, 30, true, 127, ConvertCaption},
    {ConvertDoneLabel, Label, 680, 10, 930, 30, false, 31, ConvertDoneCaption},
};

}  // namespace

void BuildControls() {
    for (const ControlRow& row : Rows) {
        auto* widget = new Widget(row.id, row.kind, row.left, row.top, row.right, row.bottom, row.visible, row.grey);
        widgetList.append(widget);
        if (row.caption) widget->setText(row.caption);
        if (row.id == HScrollThumb) {
            if (Widget* track = widgetList.byId(HScrollTrack)) widget->setBounds(track->rect());
        } else if (row.id == VScrollThumb) {
            if (Widget* track = widgetList.byId(VScrollTrack)) widget->setBounds(track->rect());
        }
    }
    PlaceThumbs();
}
