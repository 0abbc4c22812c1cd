// Filled rectangles, 1-pixel lines (one at a time, or many polylines in one call) and single
// pixels of the stand-in's software GDI.
#include "gdi_internal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace standin::gdi;

namespace {

// A brush handle may also be a system colour index plus one, as in a window class background.
bool brushColour(HBRUSH handle, uint32_t* colour) {
    if (Brush* brush = toBrush(handle)) {
        *colour = brush->colour;
        return true;
    }
    auto value = reinterpret_cast<uintptr_t>(handle);
    if (value < 1 || value > 31) return false;
    int index = int(value) - 1;
    *colour = index == COLOR_WINDOW ? 0xFFFFFFu : index == 8 ? 0x000000u : 0xF0F0F0u;
    return true;
}

// Steps along the major axis of a line from (x0, y0) towards, not onto, (x1, y1). The minor
// coordinate is the exact one rounded to nearest, halves towards the smaller coordinate.
// Only the steps whose major coordinate lies inside the canvas are visited.
template <class Plot>
void drawLine(const Canvas& canvas, int x0, int y0, int x1, int y1, Plot plot) {
    int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    int64_t major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
    int64_t dMajor = xMajor ? dx : dy, dMinor = xMajor ? dy : dx;
    int64_t majorLimit = xMajor ? canvas.width : canvas.height;
    int64_t minorLimit = xMajor ? canvas.height : canvas.width;
    int64_t steps = dMajor < 0 ? -dMajor : dMajor;
    int majorStep = dMajor < 0 ? -1 : 1;
    if (steps == 0) return;

    // Steps i in [first, last] keep the major coordinate major0 + i * majorStep inside.
    int64_t first, last;
    if (majorStep > 0) {
        first = std::max<int64_t>(0, -major0);
        last = std::min<int64_t>(steps - 1, majorLimit - 1 - major0);
    } else {
        first = std::max<int64_t>(0, major0 - (majorLimit - 1));
        last = std::min<int64_t>(steps - 1, major0);
    }
    if (first > last) return;

    // A straight or diagonal line moves no or one minor step with every major step.
    if (dMinor == 0 || dMinor == steps || dMinor == -steps) {
        int64_t minorStep = dMinor < 0 ? -1 : dMinor > 0 ? 1 : 0;
        for (int64_t i = first; i <= last; ++i) {
            int64_t minor = minor0 + i * minorStep;
            if (minor < 0 || minor >= minorLimit) continue;
            int64_t major = major0 + i * majorStep;
            if (xMajor)
                plot(int(major), int(minor));
            else
                plot(int(minor), int(major));
        }
        return;
    }

    // minor(i) = minor0 + floor((2 i dMinor + steps - 1) / (2 steps)); kept as quotient and
    // remainder so that each step costs one addition.
    int64_t denominator = 2 * steps;
    int64_t quotient, remainder;
    if (first == 0) {  // a line that starts inside: no division needed
        quotient = 0;
        remainder = steps - 1;
    } else if (steps < (int64_t(1) << 30) && dMinor < (int64_t(1) << 30) && dMinor > -(int64_t(1) << 30)) {
        int64_t numerator = 2 * first * dMinor + steps - 1;  // fits: |2 first dMinor| < 2^61
        quotient = numerator / denominator;
        remainder = numerator - quotient * denominator;
    } else {
        __int128 numerator = __int128(2) * first * dMinor + steps - 1;
        quotient = int64_t(numerator / denominator);
        remainder = int64_t(numerator - __int128(quotient) * denominator);
    }
    if (remainder < 0) {
        remainder += denominator;
        --quotient;
    }
    int64_t minorStep = 2 * (dMinor < 0 ? -dMinor : dMinor);
    int minorSign = dMinor < 0 ? -1 : 1;

    int64_t major = major0 + first * majorStep;
    int64_t minor = minor0 + quotient;
    for (int64_t i = first; i <= last; ++i, major += majorStep) {
        if (minor >= 0 && minor < minorLimit) {
            if (xMajor)
                plot(int(major), int(minor));
            else
                plot(int(minor), int(major));
        } else if ((minorSign > 0 && minor >= minorLimit) || (minorSign < 0 && minor < 0)) {
            break;  // moving further away from the canvas
        }
        if (minorSign > 0) {
            remainder += minorStep;
            if (remainder >= denominator) {
                remainder -= denominator;
                ++minor;
            }
        } else {
            remainder -= minorStep;
            if (remainder < 0) {
                remainder += denominator;
                --minor;
            }
        }
    }
}

// Narrows the steps [first, last] to those whose coordinate start + i * step lies in [0, limit).
void keepInside(int64_t& first, int64_t& last, int64_t start, int64_t step, int64_t limit) {
    if (step > 0) {
        first = std::max(first, -start);
        last = std::min(last, limit - 1 - start);
    } else if (step < 0) {
        first = std::max(first, start - (limit - 1));
        last = std::min(last, start);
    } else if (start < 0 || start >= limit) {
        last = first - 1;
    }
}

// A vertical or diagonal line on a 32-bit canvas: the pixels drawLine plots for it, clipped once
// and written one store each. False, drawing nothing, for any other line.
bool drawStraightLine32(const Canvas& canvas, int x0, int y0, int x1, int y1, uint32_t colour) {
    int64_t dx = int64_t(x1) - x0, dy = int64_t(y1) - y0;
    int64_t steps = dy < 0 ? -dy : dy;
    if (steps == 0 || (dx != 0 && dx != dy && dx != -dy)) return false;
    int64_t stepX = dx < 0 ? -1 : dx > 0 ? 1 : 0, stepY = dy < 0 ? -1 : 1;
    int64_t first = 0, last = steps - 1;
    keepInside(first, last, x0, stepX, canvas.width);
    keepInside(first, last, y0, stepY, canvas.height);
    if (first > last) return true;
    uint32_t* pixel = canvas.row32(int(y0 + first * stepY)) + (x0 + first * stepX);
    ptrdiff_t step = stepY * (canvas.stride / 4) + stepX;
    for (int64_t left = last - first;; --left) {
        *pixel = colour;
        if (left == 0) break;
        pixel += step;  // only ever to a pixel of the line
    }
    return true;
}

}  // namespace

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    Dc* dc = toDc(handle);
    uint32_t colour;
    if (!dc || !rect || !brushColour(brush, &colour)) return 0;
    Canvas canvas = canvasOf(*dc);
    // A rectangle given right to left (or bottom to top) covers the pixels up to and including
    // its left (top) edge, from just past its right (bottom) edge.
    Box box{rect->left, rect->top, rect->right, rect->bottom};
    if (box.right < box.left) box = Box{box.right + 1, box.top, box.left + 1, box.bottom};
    if (box.bottom < box.top) box = Box{box.left, box.bottom + 1, box.right, box.top + 1};
    box.left = std::max(box.left, 0);
    box.top = std::max(box.top, 0);
    box.right = std::min(box.right, canvas.width);
    box.bottom = std::min(box.bottom, canvas.height);
    if (canvas.empty() || box.empty()) return 1;
    for (int y = box.top; y < box.bottom; ++y) fillRow(canvas, box.left, y, box.right - box.left, colour);
    drawn(*dc);
    return 1;
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    Dc* dc = toDc(handle);
    if (!dc) return FALSE;
    if (previous) *previous = dc->position;
    dc->position = POINT{x, y};
    return TRUE;
}

namespace {

// One line from `from` up to, not including, `to`, in the pen's colour.
void drawSegment(const Canvas& canvas, POINT from, POINT to, uint32_t colour) {
    if (from.y == to.y) {
        // A horizontal line is one run: from its start up to, not including, its end.
        long long left = from.x <= to.x ? from.x : to.x + 1LL;
        long long right = from.x <= to.x ? to.x : from.x + 1LL;
        left = std::max(left, 0LL);
        right = std::min(right, (long long)canvas.width);
        if (to.y >= 0 && to.y < canvas.height && left < right)
            fillRow(canvas, int(left), to.y, int(right - left), colour);
    } else if (canvas.xrgb()) {
        if (!drawStraightLine32(canvas, from.x, from.y, to.x, to.y, colour))
            drawLine(canvas, from.x, from.y, to.x, to.y, [&](int px, int py) { canvas.row32(py)[px] = colour; });
    } else {
        drawLine(canvas, from.x, from.y, to.x, to.y, [&](int px, int py) { writePixel(canvas, px, py, colour); });
    }
}

}  // namespace

BOOL LineTo(HDC handle, int x, int y) {
    Dc* dc = toDc(handle);
    if (!dc) return FALSE;
    POINT from = dc->position;
    dc->position = POINT{x, y};
    Canvas canvas = canvasOf(*dc);
    if (canvas.empty()) return TRUE;
    drawSegment(canvas, from, POINT{x, y}, dc->pen->colour);
    drawn(*dc);
    return TRUE;
}

// Each polyline's lines as LineTo draws them, none including its polyline's last point; the
// current position is neither used nor changed.
BOOL PolyPolyline(HDC handle, const POINT* points, const DWORD* counts, DWORD polylines) {
    Dc* dc = toDc(handle);
    if (!dc || !points || !counts) return FALSE;
    for (DWORD i = 0; i < polylines; ++i)
        if (counts[i] < 2) return FALSE;
    Canvas canvas = canvasOf(*dc);
    if (canvas.empty()) return TRUE;
    const uint32_t colour = dc->pen->colour;
    const bool xrgb = canvas.xrgb();
    const ptrdiff_t pitch = canvas.stride / 4;
    for (DWORD i = 0; i < polylines; ++i) {
        for (DWORD k = 1; k < counts[i]; ++k) {
            const POINT from = points[k - 1];
            const POINT to = points[k];
            const long dx = to.x - from.x, dy = to.y - from.y;
            // A short diagonal or vertical line wholly inside a 32-bit canvas (the overlay's
            // crosses, the grid's columns): its pixels written straight, as drawSegment would.
            const bool inside = from.x >= 0 && from.x < canvas.width && from.y >= 0 && from.y < canvas.height &&
                                to.x >= 0 && to.x < canvas.width && to.y >= 0 && to.y < canvas.height;
            if (xrgb && inside && dy != 0 && (dx == 0 || dx == dy || dx == -dy)) {
                uint32_t* pixel = canvas.row32(from.y) + from.x;
                const ptrdiff_t step = (dy < 0 ? -pitch : pitch) + (dx < 0 ? -1 : dx > 0 ? 1 : 0);
                for (long n = dy < 0 ? -dy : dy; n > 0; --n, pixel += step) *pixel = colour;
                continue;
            }
            drawSegment(canvas, from, to, colour);
        }
        points += counts[i];
    }
    drawn(*dc);
    return TRUE;
}

COLORREF GetPixel(HDC handle, int x, int y) {
    Dc* dc = toDc(handle);
    if (!dc) return CLR_INVALID;
    Canvas canvas = canvasOf(*dc);
    if (canvas.empty() || x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return CLR_INVALID;
    return toColorref(readPixel(canvas, x, y));
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF colour) {
    Dc* dc = toDc(handle);
    if (!dc) return CLR_INVALID;
    Canvas canvas = canvasOf(*dc);
    if (canvas.empty() || x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return CLR_INVALID;
    writePixel(canvas, x, y, toPixel(colour));
    drawn(*dc);
    return toColorref(readPixel(canvas, x, y));
}
