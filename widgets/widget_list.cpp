// WidgetList: the ordered chain of widgets, their ids, lookup by id and by point, and clicks.
#include "widgets/widget_list.h"

WidgetList widgetList;

WidgetList::~WidgetList() { clear(); }

void WidgetList::clear() {
    // Unlinks the entries one by one so a long chain is not freed recursively.
    std::unique_ptr<WidgetNode> node = std::move(head.next);
    while (node) node = std::move(node->next);
    count = 0;
}

void WidgetList::append(Widget* widget) {
    if (!widget) return;
    ++count;
    WidgetNode* last = first;
    while (last->next) last = last->next.get();
    last->next = std::make_unique<WidgetNode>();
    last->next->listHead = &head;
    last->next->widget.reset(widget);
    widget->setId(count);
}

Widget* WidgetList::byId(int32_t id) const {
    if (id <= 0 || id > count) return nullptr;
    const WidgetNode* node = first;
    for (int32_t i = 0; i < id && node; ++i) node = node->next.get();
    return node ? node->widget.get() : nullptr;
}

int32_t WidgetList::hitTest(int32_t x, int32_t y) const {
    int32_t result = 0;
    for (const WidgetNode* node = first->next.get(); node; node = node->next.get())
        if (node->widget->rect().containsStrictly(x, y)) result = node->widget->id();
    return result;
}

void WidgetList::dispatchClick(int32_t x, int32_t y) const {
    int32_t result = 0;
    for (const WidgetNode* node = first->next.get(); node; node = node->next.get())
        if (node->widget->visible() && node->widget->rect().containsStrictly(x, y)) result = node->widget->id();
    OnCommand(result);
}
