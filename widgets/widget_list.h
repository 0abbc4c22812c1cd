// WidgetList: the one ordered list of the editor's widgets. A widget's id is its 1-based
// position; the list finds widgets by id and by point, tells which visible widget a click hit
// and draws every widget.
#pragma once

#include "widgets/widget.h"

#include <memory>
#include <vector>

class Bitmap;

// The skin images a widget is drawn from; a missing image draws nothing. Index 0 of each pair
// is the normal form, index 1 the lit one.
struct WidgetSkins {
    const Bitmap* buttonLeft[2] = {};
    const Bitmap* buttonMiddle[2] = {};
    const Bitmap* buttonRight[2] = {};
    const Bitmap* vThumbTop = nullptr;
    const Bitmap* vThumbMiddle = nullptr;
    const Bitmap* vThumbBottom = nullptr;
};

// What drawAll needs of its caller besides the widgets.
struct WidgetLook {
    WidgetSkins skins;
    int32_t litId = 0;   // this widget is drawn lit whatever the mouse does; 0 for none
    int32_t mouseX = 0;  // last mouse position: a Button under it is lit
    int32_t mouseY = 0;
};

class WidgetList {
public:
    WidgetList() = default;
    WidgetList(const WidgetList&) = delete;
    WidgetList& operator=(const WidgetList&) = delete;

    // Takes the widget over and gives it the next id.
    void append(std::unique_ptr<Widget> widget);
    // The widget with that id, or null for 0 and ids past the last.
    Widget* byId(int32_t id) const;
    // The id of the last widget, visible or not, that contains the point strictly; 0 for none.
    int32_t hitTest(int32_t x, int32_t y) const;
    // The id of the last visible widget that contains the point strictly; 0 for none. The
    // caller hands it to its command handler: every click gives exactly one id.
    int32_t dispatchClick(int32_t x, int32_t y) const;
    void drawAll(HDC dc, const WidgetLook& look) const;
    int32_t size() const { return static_cast<int32_t>(widgets_.size()); }
    // Removes every widget (tests rebuild the controls).
    void clear() { widgets_.clear(); }

private:
    std::vector<std::unique_ptr<Widget>> widgets_;
};

extern WidgetList widgetList;
