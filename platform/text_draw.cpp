// DrawTextA (Windows-1250) and DrawTextW (UTF-16) of the stand-in: lines placed in a rectangle
// as the format flags say, drawn in the DC's text colour with the stand-in's one font.
#include "gdi_internal.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace standin::gdi;

namespace {

// The range is half-open, so an empty line has begin equal to end. The width is the sum of the
// glyph advances.
struct Line {
    size_t begin, end;  // range of the text's characters
    int width;
};

std::vector<char32_t> decode(const WCHAR* text, int length) {
    std::vector<char32_t> out;
    out.reserve(size_t(length));
    for (int i = 0; i < length; ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Each half of a surrogate pair carries ten bits: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600.
            out.push_back(0x10000 + ((unit - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            // Half of a pair standing alone becomes the replacement character, which keeps
            // surrogates out of the glyph lookup and out of utf8Of.
            out.push_back(0xFFFD);
        } else {
            out.push_back(unit);
        }
    }
    return out;
}

// "&x" shows as "x" and "&&" as "&".
void removePrefixes(std::vector<char32_t>& text) {
    // Compacts in place: the write index never passes the read index, so a character is read
    // before its place is overwritten. "A&&B" becomes "A&B", since the character after an
    // ampersand is copied without being tested as a prefix itself.
    size_t to = 0;
    for (size_t from = 0; from < text.size(); ++from) {
        if (text[from] == U'&') {
            // An ampersand at the very end has no character to mark and is dropped.
            if (from + 1 >= text.size()) break;
            ++from;
        }
        text[to++] = text[from];
    }
    text.resize(to);
}

// Line breaks get width 0 because single-line text keeps them inside its one line, where drawText
// skips them as well. The two must agree, or centred and right-aligned text would be misplaced.
int advanceOf(char32_t character) {
    if (character == U'\r' || character == U'\n') return 0;
    const Glyph* glyph = glyphFor(character);
    return glyph ? glyph->advance : 0;
}

// Gives at least one line, even for empty text, and text that ends in a break gets an empty last
// line. For "a\r\nb" the ranges are 0 to 1 and 3 to 4.
std::vector<Line> splitLines(const std::vector<char32_t>& text, bool singleLine) {
    std::vector<Line> lines;
    Line line{0, 0, 0};
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (!singleLine && (c == U'\r' || c == U'\n')) {
            line.end = i;
            lines.push_back(line);
            if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
            line = Line{i + 1, i + 1, 0};
            continue;
        }
        line.width += advanceOf(c);
    }
    line.end = text.size();
    lines.push_back(line);
    return lines;
}

uint32_t blend(uint32_t under, uint32_t over, unsigned coverage) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int a = int(under >> shift & 0xFF), b = int(over >> shift & 0xFF);
        // Integer division cuts toward zero, so the 127 takes the sign of the difference to round
        // to the nearest value in both directions. From 200 to 100 at coverage 128: (-12800 - 127)
        // / 255 = -50, giving 150.
        int mixed = a + ((b - a) * int(coverage) + (b >= a ? 127 : -127)) / 255;
        out |= uint32_t(mixed) << shift;
    }
    return out;
}

// Draws one glyph with its pen position at (x, baseline). Clips each pixel against `clip`,
// which the caller has already intersected with the canvas.
void drawGlyph(const Canvas& canvas, const Box& clip, const Glyph& glyph, int x, int baseline, uint32_t colour) {
    int left = x + glyph.left, top = baseline - glyph.top;
    int x0 = std::max(left, clip.left), x1 = std::min(left + glyph.width, clip.right);
    int y0 = std::max(top, clip.top), y1 = std::min(top + glyph.rows, clip.bottom);
    for (int y = y0; y < y1; ++y) {
        // Coverage is indexed from the unclipped corner, so a glyph cut off at the top or left
        // still shows the matching part of its shape.
        const uint8_t* coverage = glyph.coverage.get() + size_t(y - top) * size_t(glyph.width);
        if (canvas.xrgb()) {
            uint32_t* row = canvas.row32(y);
            for (int px = x0; px < x1; ++px) {
                unsigned c = coverage[px - left];
                if (c != 0) row[px] = c == 255 ? colour : blend(row[px] & 0xFFFFFFu, colour, c);
            }
            continue;
        }
        for (int px = x0; px < x1; ++px) {
            unsigned c = coverage[px - left];
            if (c == 0) continue;
            if (c == 255) {
                writePixel(canvas, px, y, colour);
            } else {
                writePixel(canvas, px, y, blend(readPixel(canvas, px, y), colour, c));
            }
        }
    }
}

std::string utf8Of(const std::vector<char32_t>& text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

int drawText(HDC handle, std::vector<char32_t> text, LPRECT rect, UINT format) {
    Dc* dc = toDc(handle);
    if (!dc || !rect) return 0;
    // The backend is told the text before removePrefixes runs, so it sees the ampersands as
    // passed. A measuring call is not reported.
    if (!(format & DT_CALCRECT))
        standin::backend::textDrawn(handle, utf8Of(text), *rect, dc->textColour, dc->bkMode, format);
    if (!(format & DT_NOPREFIX)) removePrefixes(text);
    bool singleLine = format & DT_SINGLELINE;
    std::vector<Line> lines = splitLines(text, singleLine);
    int height = int(lines.size()) * LineHeight;

    // Measuring changes only right and bottom, and returns before the canvas is fetched, so it
    // works where there is nothing to draw on.
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (const Line& line : lines) widest = std::max(widest, line.width);
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }

    int y = rect->top;
    if (singleLine && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top) / 2 - LineHeight / 2;
    else if (singleLine && (format & DT_BOTTOM))
        y = rect->bottom - LineHeight;
    // For vertically placed text the result runs from the top of the rectangle to the bottom of
    // the text. With a rectangle from 10 to 50 and a line height of 16, y is 22 and the result is
    // 22 + 16 - 10 = 28.
    int result = (singleLine && (format & (DT_VCENTER | DT_BOTTOM))) ? y + height - rect->top : height;

    Canvas canvas = canvasOf(*dc);
    if (canvas.empty()) return result;
    Box clip{0, 0, canvas.width, canvas.height};
    if (!(format & DT_NOCLIP)) {
        clip.left = std::max(clip.left, int(rect->left));
        clip.top = std::max(clip.top, int(rect->top));
        clip.right = std::min(clip.right, int(rect->right));
        clip.bottom = std::min(clip.bottom, int(rect->bottom));
    }
    if (clip.empty()) return result;

    uint32_t colour = toPixel(dc->textColour);
    for (const Line& line : lines) {
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (rect->right - rect->left) / 2 - line.width / 2;
        else if (format & DT_RIGHT)
            x = rect->right - line.width;
        // The background must come before the glyphs, whose edges blend with what is already
        // there. It covers the width of the line's text, not the whole rectangle.
        if (dc->bkMode == OPAQUE) {
            int left = std::max(x, clip.left), right = std::min(x + line.width, clip.right);
            for (int row = std::max(y, clip.top); row < std::min(y + LineHeight, clip.bottom); ++row)
                if (left < right) fillRow(canvas, left, row, right - left, 0xFFFFFF);
        }
        for (size_t i = line.begin; i < line.end; ++i) {
            if (text[i] == U'\r' || text[i] == U'\n') continue;
            const Glyph* glyph = glyphFor(text[i]);
            // glyphFor gives null when the font has no face, so no later character could be drawn
            // either.
            if (!glyph) break;
            // A space has no coverage but still moves the pen.
            if (glyph->coverage) drawGlyph(canvas, clip, *glyph, x, y + Ascent, colour);
            x += glyph->advance;
        }
        y += LineHeight;
    }
    standin::gdi::drawn(*dc);
    return result;
}

}  // namespace

int DrawTextW(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    if (!text) return 0;
    if (length < 0) {
        length = 0;
        while (text[length]) ++length;
    }
    return drawText(dc, decode(text, length), rect, format);
}

int DrawTextA(HDC dc, LPCSTR text, int length, LPRECT rect, UINT format) {
    if (!text) return 0;
    if (length < 0) {
        length = 0;
        while (text[length]) ++length;
    }
    // A code page 1250 byte gives one UTF-16 unit, so length units are room enough. The extra
    // element keeps the buffer from being empty at length 0.
    std::vector<WCHAR> wide(size_t(length) + 1);
    int converted = length > 0 ? MultiByteToWideChar(1250, 0, text, length, wide.data(), length) : 0;
    return drawText(dc, decode(wide.data(), converted), rect, format);
}
