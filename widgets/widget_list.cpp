// WidgetList: the ordered widgets, their ids, lookup by id and by point, and clicks.
#include "widgets/widget_list.h"

// Keeps widgets in append order, which fixes their ids, makes lookup by id plain indexing and lets
// later widgets win point searches.
WidgetList widgetList;

void WidgetList::append(std::unique_ptr<Widget> widget) {
    if (!widget) return;
    widgets_.push_back(std::move(widget));
    // Size is read after the push, so the first widget gets id 1, found at index 0.
    widgets_.back()->setId(size());
}

Widget* WidgetList::byId(int32_t id) const {
    if (id <= 0 || id > size()) return nullptr;
    return widgets_[static_cast<size_t>(id - 1)].get();
}

int32_t WidgetList::hitTest(int32_t x, int32_t y) const {
    int32_t result = 0;
    // No early exit: if widgets 2 and 5 both contain the point, 5 overwrites 2.
    for (const auto& widget : widgets_)
        if (widget->rect().containsStrictly(x, y)) result = widget->id();
    return result;
}

int32_t WidgetList::dispatchClick(int32_t x, int32_t y) const {
    int32_t result = 0;
    // A widget of kind Hidden still takes clicks while its visible flag is set, though drawAll
    // skips it.
    for (const auto& widget : widgets_)
        if (widget->visible() && widget->rect().containsStrictly(x, y)) result = widget->id();
    return result;
}
