// The editor's controls: built once at start into widgetList, in the order that fixes
// their ids, and the visibility and caption changes made to them later.
#include "editor/controls.h"

#include "editor/layout.h"
#include "editor/scroll_model.h"
#include "editor/texts.h"
#include "widgets/widget_list.h"

#include <memory>

namespace {

// A constant table becomes live widgets: BuildControls walks it from top to bottom, appends one
// widget per row to widgetList and has PlaceThumbs position the thumbs at the end. After that the
// table is not read again, and visibility and captions change by looking a widget up by its id.
// Groups are shown or hidden over a span of consecutive ids, so the numbering also decides which
// controls appear together.
struct ControlRow {
    // Must equal the row's position counted from 1, since BuildControls finds the new widget by
    // the list's size.
    ControlId id;
    WidgetKind kind;
    Rect rect;
    bool visible;
    int32_t grey;
    // Null skips setText, as for the tracks and MapNumberLabel.
    const char* caption;
};

// The thumbs' rectangles are placed from the scroll model after appending.
const ControlRow Rows[] = {
    {HScrollTrack, Panel, HorizontalTrack, true, 64, nullptr},
    {VScrollTrack, Panel, VerticalTrack, true, 64, nullptr},
    {HScrollThumb, HorizontalThumb, HorizontalTrack, true, 127, nullptr},
    {VScrollThumb, VerticalThumb, VerticalTrack, true, 127, nullptr},
    {WebAddressLabel, Label, {230, 670, 400, 690}, true, 31, WebAddress},
    // Stored as the control table gives it: right of the right edge, so it never takes a click.
    {XLabel, Label, {400, 670, 320, 690}, true, 31, XCaption},
    {PrevMapButton, Button, {5, 670, 25, 690}, true, 127, PrevMapCaption},
    {MapNumberLabel, Label, {35, 670, 65, 690}, true, 31, nullptr},
    {NextMapButton, Button, {75, 670, 95, 690}, true, 127, NextMapCaption},
    {ConfirmButton, Button, {130, 670, 190, 690}, true, 127, ConfirmCaption},
    {SidePanelArea, Label, {670, 0, 940, 700}, true, 11, nullptr},
    {AllPassButton, Button, {680, 10, 930, 30}, false, 127, AllPassCaption},
    {NoGroundButton, Button, {680, 40, 930, 60}, false, 127, NoGroundCaption},
    {NoAirButton, Button, {680, 70, 930, 90}, false, 127, NoAirCaption},
    {NoPassButton, Button, {680, 100, 930, 120}, false, 127, NoPassCaption},
    {NoBuildButton, Button, {680, 130, 930, 150}, false, 127, NoBuildCaption},
    {ClearAllButton, Button, {680, 670, 800, 690}, false, 127, ClearAllCaption},
    {SaveButton, Button, {810, 670, 930, 690}, false, 127, SaveCaption},
    {ConvertButton, Button, {680, 10, 930, 30}, true, 127, ConvertCaption},
    {ConvertDoneLabel, Label, {680, 10, 930, 30}, false, 31, ConvertDoneCaption},
    {OverviewButton, Button, {425, 670, 495, 690}, true, 127, OverviewCaption},
};

// Both ends are included, and so is every id between them.
void SetControlsVisible(int32_t firstId, int32_t lastId, bool visible) {
    for (int32_t id = firstId; id <= lastId; ++id) SetControlVisible(id, visible);
}

}  // namespace

void BuildControls() {
    for (const ControlRow& row : Rows) {
        const Rect& r = row.rect;
        widgetList.append(std::make_unique<Widget>(row.id, row.kind, r.left(), r.top(), r.right(), r.bottom(),
                                                   row.visible, row.grey));
        // Relies on the list being empty before the first row: after the third append its size is
        // 3, which is HScrollThumb's id.
        Widget* widget = widgetList.byId(widgetList.size());
        if (row.caption) widget->setText(row.caption);
        if (row.id == HScrollThumb) {
            // The track's row stands earlier in the table, so its widget is already in the list.
            if (const Widget* track = widgetList.byId(HScrollTrack)) widget->setBounds(track->rect());
        } else if (row.id == VScrollThumb) {
            if (const Widget* track = widgetList.byId(VScrollTrack)) widget->setBounds(track->rect());
        }
    }
    PlaceThumbs();
}

// An id with no widget is ignored.
void SetControlVisible(int32_t id, bool visible) {
    if (Widget* widget = widgetList.byId(id)) widget->setVisible(visible);
}

// An id with no widget counts as hidden.
bool ControlVisible(int32_t id) {
    const Widget* widget = widgetList.byId(id);
    return widget && widget->visible();
}

void SetControlCaption(int32_t id, const char* caption) {
    if (Widget* widget = widgetList.byId(id)) widget->setText(caption);
}

// Covers ids 12 to 18; ConvertButton, 19, keeps its visibility.
void ShowEditingControls() { SetControlsVisible(AllPassButton, SaveButton, true); }

// Covers ids 12 to 19; ConvertDoneLabel, 20, stays as it was.
void HideMapControls() { SetControlsVisible(AllPassButton, ConvertButton, false); }
