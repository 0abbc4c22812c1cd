// Rect: four signed edges in client pixels, in the field order of the Win32 RECT.
#pragma once

#include "platform/win32.h"

#include <cstdint>

class Rect {
public:
    constexpr Rect() = default;
    constexpr Rect(int32_t l, int32_t t, int32_t r, int32_t b) : left_(l), top_(t), right_(r), bottom_(b) {}

    void set(int32_t l, int32_t t, int32_t r, int32_t b) {
        left_ = l;
        top_ = t;
        right_ = r;
        bottom_ = b;
    }
    void setLeft(int32_t v) { left_ = v; }
    void setTop(int32_t v) { top_ = v; }
    void setRight(int32_t v) { right_ = v; }
    void setBottom(int32_t v) { bottom_ = v; }
    constexpr int32_t left() const { return left_; }
    constexpr int32_t top() const { return top_; }
    constexpr int32_t right() const { return right_; }
    constexpr int32_t bottom() const { return bottom_; }
    void offset(int32_t dx, int32_t dy) {
        left_ += dx;
        right_ += dx;
        top_ += dy;
        bottom_ += dy;
    }
    // True when the point lies strictly inside: edges do not count.
    constexpr bool containsStrictly(int32_t x, int32_t y) const {
        return left_ < x && x < right_ && top_ < y && y < bottom_;
    }
    constexpr RECT toWinRect() const { return RECT{left_, top_, right_, bottom_}; }
    bool operator==(const Rect&) const = default;

private:
    int32_t left_ = 0;
    int32_t top_ = 0;
    int32_t right_ = 0;
    int32_t bottom_ = 0;
};
