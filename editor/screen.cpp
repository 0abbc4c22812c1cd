// Composition of the whole editor screen (background, map picture, side panel, cell overlay,
// grid, position text, controls, map number) and its presentation in one block transfer.
#include "editor/screen.h"

#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/images.h"
#include "graphics/cp1250_text.h"
#include "shell/engine_hooks.h"
#include "shell/game_engine.h"
#include "widgets/widget_list.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t ViewPixels = 640;
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr UINT CentredLine = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
constexpr int32_t PanelLeft = 670;
constexpr RECT RightBar{640, 0, 670, 720};
constexpr RECT UnderBar{0, 640, 640, 720};

void DrawWhiteText(HDC dc, const char* text, RECT rect) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, White);
    DrawText1250(dc, text, &rect, CentredLine);
}

const Bitmap* ShownMapPicture() {
    const EditorState& s = editorState;
    if (s.loadedMap < 0 || s.loadedMap >= MapImageCount) return nullptr;
    return MapImages[s.loadedMap];
}

POINT MapPictureOrigin() {
    return POINT{-editorState.scrollX * editorState.cellSize, -editorState.scrollY * editorState.cellSize};
}

void DrawMapPicture(HDC dc) {
    if (const Bitmap* picture = ShownMapPicture()) {
        const POINT origin = MapPictureOrigin();
        picture->draw(dc, origin.x, origin.y, FALSE);
    }
}

// The rectangle an image covers opaquely when drawn at (x, y); empty when it draws nothing.
RECT OpaqueArea(const Bitmap* image, int32_t x, int32_t y) {
    if (!image || !image->bitmapHandle() || image->pixelWidth() <= 0 || image->pixelHeight() == 0)
        return RECT{0, 0, 0, 0};
    const int64_t height = image->pixelHeight() < 0 ? -int64_t{image->pixelHeight()} : image->pixelHeight();
    const auto edge = [](int64_t v) { return LONG(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return RECT{x, y, edge(int64_t{x} + image->pixelWidth()), edge(int64_t{y} + height)};
}

// Sorts a handful of values in place.
template <class T, class Less>
void SortFew(T* items, int count, Less less) {
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

// Fills the parts of `area` that none of the given rectangles covers, in horizontal bands.
void FillUncovered(HDC dc, const RECT& area, const RECT* covers, int count, HBRUSH brush) {
    constexpr int MaxCovers = 4;
    RECT clipped[MaxCovers];
    LONG edges[2 * MaxCovers + 2];
    int kept = 0, edgeCount = 0;
    edges[edgeCount++] = area.top;
    edges[edgeCount++] = area.bottom;
    for (int i = 0; i < count && kept < MaxCovers; ++i) {
        const RECT c{std::max(covers[i].left, area.left), std::max(covers[i].top, area.top),
                     std::min(covers[i].right, area.right), std::min(covers[i].bottom, area.bottom)};
        if (c.left >= c.right || c.top >= c.bottom) continue;
        clipped[kept++] = c;
        edges[edgeCount++] = c.top;
        edges[edgeCount++] = c.bottom;
    }
    SortFew(edges, edgeCount, [](LONG a, LONG b) { return a < b; });
    edgeCount = int(std::unique(edges, edges + edgeCount) - edges);
    for (int band = 0; band + 1 < edgeCount; ++band) {
        const LONG top = edges[band], bottom = edges[band + 1];
        RECT spans[MaxCovers];
        int spanCount = 0;
        for (int i = 0; i < kept; ++i)
            if (clipped[i].top <= top && clipped[i].bottom >= bottom) spans[spanCount++] = clipped[i];
        SortFew(spans, spanCount, [](const RECT& a, const RECT& b) { return a.left < b.left; });
        LONG x = area.left;
        for (int i = 0; i < spanCount; ++i) {
            if (spans[i].left > x) {
                const RECT gap{x, top, spans[i].left, bottom};
                FillRect(dc, &gap, brush);
            }
            x = std::max(x, spans[i].right);
        }
        if (x < area.right) {
            const RECT gap{x, top, area.right, bottom};
            FillRect(dc, &gap, brush);
        }
    }
}

// The background colour over the whole screen. The map picture, the side panel and the bars
// are drawn opaque over it right after, so it is filled only where they leave it showing:
// the same screen as filling all of it first, without writing most pixels twice.
void DrawBackground(HDC dc) {
    const POINT origin = MapPictureOrigin();
    const RECT covers[] = {OpaqueArea(ShownMapPicture(), origin.x, origin.y),
                           OpaqueArea(SkinImages[PanelBackground], PanelLeft, 0), RightBar, UnderBar};
    HBRUSH brush = CreateSolidBrush(RGB(210, 255, 210));
    FillUncovered(dc, RECT{0, 0, 960, 720}, covers, 4, brush);
    DeleteObject(brush);
}

void DrawBars(HDC dc) {
    HBRUSH brush = CreateSolidBrush(RGB(45, 50, 46));
    FillRect(dc, &RightBar, brush);
    FillRect(dc, &UnderBar, brush);
    DeleteObject(brush);
}

// The grey cells and red crosses over the view. Neighbouring cells of one class in a row are
// filled together, which gives the same pixels as one fill per cell; each grey's brush and the
// red pen are made once for the whole overlay, when first needed, and released at its end.
void DrawCellOverlay(HDC dc) {
    EditorState& s = editorState;
    const int32_t size = s.cellSize;
    if (size <= 0) return;
    const int32_t viewCells = ViewPixels / size;
    const int32_t firstColumn = std::max(0, -s.scrollX);
    const int32_t endColumn = std::min(viewCells, GridColumns - s.scrollX);
    static constexpr int32_t Greys[4] = {0, 127, 95, 63};
    HBRUSH brushes[4] = {};
    HPEN redPen = nullptr;
    HGDIOBJ previousPen = nullptr;

    for (int32_t i = 0; i < viewCells; ++i) {
        const int32_t row = s.scrollY + i;
        if (row < 0 || row >= GridRows) continue;
        const int32_t* rowCells = &s.grid[row * GridColumns];
        const int32_t top = i * size;
        const int32_t bottom = top + size;
        for (int32_t j = firstColumn; j < endColumn;) {
            const int32_t passClass = rowCells[s.scrollX + j] & PassClassMask;
            const int32_t runStart = j;
            while (j < endColumn && (rowCells[s.scrollX + j] & PassClassMask) == passClass) ++j;
            if (passClass == 0) continue;
            const int32_t grey = Greys[passClass];
            s.overlayColour = {grey, grey, grey};
            if (!brushes[passClass]) brushes[passClass] = CreateSolidBrush(RGB(grey & 0xFF, grey & 0xFF, grey & 0xFF));
            const RECT run{runStart * size, top, j * size, bottom};
            FillRect(dc, &run, brushes[passClass]);
        }
        for (int32_t j = firstColumn; j < endColumn; ++j) {
            if (rowCells[s.scrollX + j] < NoBuildFlag) continue;
            if (!redPen) {
                redPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
                previousPen = SelectObject(dc, redPen);
            }
            const int32_t left = j * size;
            const int32_t right = left + size;
            MoveToEx(dc, left + 2, top + 2, nullptr);
            LineTo(dc, right - 1, bottom - 1);
            MoveToEx(dc, right - 2, top + 2, nullptr);
            LineTo(dc, left + 1, bottom - 1);
        }
    }
    if (redPen) {
        SelectObject(dc, previousPen);
        DeleteObject(redPen);
    }
    for (HBRUSH brush : brushes)
        if (brush) DeleteObject(brush);
}

void DrawGridLines(HDC dc) {
    const int32_t size = editorState.cellSize;
    if (size <= 0) return;
    HPEN pen = CreatePen(PS_SOLID, 1, Black);
    HGDIOBJ previous = SelectObject(dc, pen);
    for (int32_t k = 0; k <= ViewPixels / size; ++k) {
        MoveToEx(dc, 0, k * size, nullptr);
        LineTo(dc, ViewPixels + 1, k * size);
        MoveToEx(dc, k * size, 0, nullptr);
        LineTo(dc, k * size, ViewPixels);
    }
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void DrawViewBorder(HDC dc) {
    HPEN pen = CreatePen(PS_SOLID, 1, Black);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, ViewPixels, 0, nullptr);
    LineTo(dc, ViewPixels, ViewPixels);
    LineTo(dc, 0, ViewPixels);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

}  // namespace

void OnAppPaint(HDC dc) {
    if (!dc) return;
    EditorState& s = editorState;
    s.overlayColour = {};

    DrawBackground(dc);
    DrawMapPicture(dc);
    if (const Bitmap* panel = SkinImages[PanelBackground]) panel->draw(dc, PanelLeft, 0, FALSE);
    DrawBars(dc);
    if (s.mapLoaded) DrawCellOverlay(dc);
    DrawGridLines(dc);

    char text[32];
    wsprintfA(text, "%d x %d", s.hoverX, s.hoverY);
    DrawWhiteText(dc, text, RECT{500, 670, 600, 690});

    DrawViewBorder(dc);
    widgetList.drawAll(dc);

    if (const Widget* number = widgetList.byId(MapNumberLabel)) {
        wsprintfA(text, "%d", s.chosenMap);
        DrawWhiteText(dc, text, number->rect().toWinRect());
    }
}

void PresentScreen() {
    const GameEngine* engine = editorState.engine;
    if (!engine || !editorState.offscreenDc) return;
    HWND window = engine->windowHandle();
    HDC windowDc = GetDC(window);
    OnAppPaint(editorState.offscreenDc);
    if (windowDc) {
        BitBlt(windowDc, 0, 0, engine->clientWidth(), engine->clientHeight(), editorState.offscreenDc, 0, 0, SRCCOPY);
        ReleaseDC(window, windowDc);
    }
}
