// Widget: one control of the editor, a plain record drawn by the editor itself.
#pragma once

#include "widgets/rect.h"

#include <cstdint>

enum WidgetKind : int32_t {
    Panel = 0,
    Button = 1,
    HorizontalThumb = 3,
    VerticalThumb = 4,
    Hidden = 5,
    Label = 6,
};

class Widget {
public:
    Widget(int32_t id, WidgetKind kind, int32_t left, int32_t top, int32_t right, int32_t bottom, bool visible,
           int32_t grey);

    int32_t id() const { return id_; }
    WidgetKind kind() const { return kind_; }
    Rect rect() const { return rect_; }
    Rect bounds() const { return bounds_; }
    bool visible() const { return visible_; }
    int32_t red() const { return red_; }
    int32_t green() const { return green_; }
    int32_t blue() const { return blue_; }
    // A Windows-1250 text owned by the caller (the editor's captions are constants).
    const char* text() const { return text_; }

    void setId(int32_t id) { id_ = id; }
    void setText(const char* text) { text_ = text ? text : ""; }
    void setVisible(bool visible) { visible_ = visible; }
    void setRect(int32_t left, int32_t top, int32_t right, int32_t bottom) { rect_.set(left, top, right, bottom); }
    void setBounds(const Rect& bounds) { bounds_ = bounds; }
    // Moves by (dx, dy), each axis stopping at the matching edge of bounds.
    void moveClamped(int32_t dx, int32_t dy);

private:
    int32_t id_;
    WidgetKind kind_;
    Rect rect_;
    Rect bounds_;
    bool visible_;
    int32_t red_;
    int32_t green_;
    int32_t blue_;
    const char* text_ = "";
};
