// Widget: construction and the clamped move that scroll thumbs use.
#include "widgets/widget.h"

Widget::Widget(int32_t id, WidgetKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom, bool visible,
               int32_t grey)
    : id_(id), kind_(kind), rect_(left, top, right, bottom), visible_(visible), red_(grey), green_(grey), blue_(grey) {}

// Each axis steps by the asked amount unless that would reach or pass the matching edge of
// bounds; then the edge lands exactly on it (which may move the widget back onto it).
void Widget::moveClamped(int32_t dx, int32_t dy) {
    if (dx < 0) {
        int32_t gap = bounds_.left() - rect_.left();
        rect_.offset(gap < dx ? dx : gap, 0);
    } else if (dx > 0) {
        int32_t gap = bounds_.right() - rect_.right();
        rect_.offset(dx < gap ? dx : gap, 0);
    }
    if (dy < 0) {
        int32_t gap = bounds_.top() - rect_.top();
        rect_.offset(0, gap < dy ? dy : gap);
    } else if (dy > 0) {
        int32_t gap = bounds_.bottom() - rect_.bottom();
        rect_.offset(0, dy < gap ? dy : gap);
    }
}
