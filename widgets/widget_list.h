// WidgetList: the one ordered list of the editor's widgets. A widget's id is its 1-based
// position; the list finds widgets by id and by point, turns clicks into OnCommand calls and
// draws every widget.
#pragma once

#include "widgets/widget.h"

#include <memory>

struct WidgetNode {
    std::unique_ptr<WidgetNode> next;
    WidgetNode* listHead = nullptr;
    std::unique_ptr<Widget> widget;
};

class WidgetList {
public:
    WidgetList() = default;
    WidgetList(const WidgetList&) = delete;
    WidgetList& operator=(const WidgetList&) = delete;
    ~WidgetList();

    void append(Widget* widget);  // takes ownership
    Widget* byId(int32_t id) const;
    int32_t hitTest(int32_t x, int32_t y) const;
    void dispatchClick(int32_t x, int32_t y) const;
    void drawAll(HDC dc) const;
    int32_t size() const { return count; }
    // Removes every widget (tests rebuild the controls).
    void clear();

private:
    WidgetNode head;
    WidgetNode* first = &head;
    int32_t count = 0;
};

extern WidgetList widgetList;

// The editor's command handler; every click reaches it once with the widget id or 0.
void OnCommand(int32_t id);
