// Composition of the whole editor screen (background, map picture, side panel, cell overlay,
// grid, position text, controls, map number) and its presentation in one block transfer.
#include "editor/screen.h"

#include "editor/controls.h"
#include "editor/editing.h"
#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/layout.h"
#include "editor/map_folders.h"
#include "editor/overlay.h"
#include "editor/scroll_model.h"
#include "editor/selection_drawing.h"
#include "editor/texts.h"
#include "editor/view_cells.h"
#include "editor/window_title.h"
#include "graphics/cp1250_text.h"
#include "shell/engine_hooks.h"
#include "widgets/widget_list.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr COLORREF BackgroundColour = RGB(210, 255, 210);
constexpr COLORREF BarColour = RGB(45, 50, 46);
constexpr COLORREF White = RGB(255, 255, 255);
// The footprint outline: a yellow that stands out on the greys, the red crosses and a picture.
constexpr COLORREF FootprintColour = RGB(255, 255, 0);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr UINT CentredLine = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

void DrawWhiteText(HDC dc, const char* text, RECT rect) {
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, White);
    DrawText1250(dc, text, &rect, CentredLine);
}

// While no map is shown and the working folder holds no area file, the view says how to get to
// the maps, in dark text across its middle.
void DrawNoMapsHint(HDC dc) {
    if (editorState.mapLoaded || WorkingFolderHoldsAreaFile()) return;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, BarColour);
    RECT first{0, ViewPixels / 2 - 24, ViewPixels, ViewPixels / 2};
    RECT second{0, ViewPixels / 2, ViewPixels, ViewPixels / 2 + 24};
    DrawText1250(dc, NoMapsHereText, &first, CentredLine);
    DrawText1250(dc, NoMapsHowText, &second, CentredLine);
}

// The loaded map's picture at the view's cell size.
const Bitmap* ShownMapPicture(HDC dc) {
    const EditorState& s = editorState;
    return MapPictureAt(s.loadedMap, s.cellSize, dc);
}

POINT MapPictureOrigin() {
    return POINT{-editorState.scrollX * editorState.cellSize, -editorState.scrollY * editorState.cellSize};
}

void DrawMapPicture(HDC dc) {
    if (const Bitmap* picture = ShownMapPicture(dc)) {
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
    const RECT covers[] = {OpaqueArea(ShownMapPicture(dc), origin.x, origin.y),
                           OpaqueArea(SkinImages[PanelBackground].get(), PanelLeft, PanelTop), RightBar, UnderBar};
    HBRUSH brush = CreateSolidBrush(BackgroundColour);
    FillUncovered(dc, BackgroundArea, covers, 4, brush);
    DeleteObject(brush);
}

void DrawBars(HDC dc) {
    HBRUSH brush = CreateSolidBrush(BarColour);
    FillRect(dc, &RightBar, brush);
    FillRect(dc, &UnderBar, brush);
    DeleteObject(brush);
}

// The cells the next press would paint, outlined one pixel wide over the grid lines around
// them, only while the mouse is over the view and only inside it: the brush's square while the
// mouse is over a cell of the map, or the rectangle being drawn. A stamp takes the brush's place.
void DrawFootprint(HDC dc) {
    const EditorState& s = editorState;
    if (!s.mapLoaded || s.cellSize <= 0 || !OverView(s.mouseX, s.mouseY)) return;
    const bool drawingRectangle = s.leftHeld && s.strokeTool == StrokeTool::Rectangle;
    int32_t row = 0;
    int32_t column = 0;
    if (!drawingRectangle && (StampShown() || !CellAtPoint(s.mouseX, s.mouseY, row, column))) return;
    const CellRange wanted = drawingRectangle
                                 ? RangeBetween(s.strokeRow, s.strokeColumn, s.rectangleRow, s.rectangleColumn)
                                 : BrushFootprint(row, column);
    const CellRange cells = ClipToMap(wanted, s.mapWidth, s.mapHeight);
    if (cells.empty()) return;
    const int32_t left = (cells.firstColumn - s.scrollX) * s.cellSize;
    const int32_t top = (cells.firstRow - s.scrollY) * s.cellSize;
    const int32_t right = (cells.lastColumn + 1 - s.scrollX) * s.cellSize;
    const int32_t bottom = (cells.lastRow + 1 - s.scrollY) * s.cellSize;
    const RECT edges[] = {{left, top, right + 1, top + 1},
                          {left, bottom, right + 1, bottom + 1},
                          {left, top, left + 1, bottom + 1},
                          {right, top, right + 1, bottom + 1}};
    HBRUSH brush = CreateSolidBrush(FootprintColour);
    for (const RECT& edge : edges) {
        const RECT inView{std::max<LONG>(edge.left, 0), std::max<LONG>(edge.top, 0),
                          std::min<LONG>(edge.right, ViewPixels), std::min<LONG>(edge.bottom, ViewPixels)};
        if (inView.left < inView.right && inView.top < inView.bottom) FillRect(dc, &inView, brush);
    }
    DeleteObject(brush);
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
    if (const Bitmap* panel = SkinImages[PanelBackground].get()) panel->draw(dc, PanelLeft, PanelTop, FALSE);
    DrawBars(dc);
    const int32_t viewCells = ViewCells();
    const GridView view{s.scrollX, s.scrollY, viewCells, viewCells, s.cellSize};
    if (s.mapLoaded) s.overlayColour = DrawCellOverlay(dc, GridToShow(), s.mapWidth, s.mapHeight, view);
    // Over a loaded map the grid covers the map's cells; a zoomed-out view shows the background
    // beyond them, as where no map is.
    GridView lines = view;
    if (s.mapLoaded) {
        lines.columns = std::clamp(s.mapWidth - s.scrollX, 0, viewCells);
        lines.rows = std::clamp(s.mapHeight - s.scrollY, 0, viewCells);
    }
    DrawGridLines(dc, lines);
    DrawNoMapsHint(dc);
    DrawFootprint(dc);
    DrawSelectionOutlines(dc);

    char text[32];
    wsprintfA(text, "%d x %d", s.hoverX, s.hoverY);
    DrawWhiteText(dc, text, PositionTextArea);

    DrawViewBorder(dc);
    WidgetLook look;
    look.skins = EditorWidgetSkins();
    look.litId = BrushButton(s.brush);
    look.mouseX = s.mouseX;
    look.mouseY = s.mouseY;
    widgetList.drawAll(dc, look);

    if (const Widget* number = widgetList.byId(MapNumberLabel)) {
        wsprintfA(text, "%d", s.chosenMap);
        DrawWhiteText(dc, text, number->rect().toWinRect());
    }
}

void PresentScreen() {
    const GameEngine* engine = editorState.engine.get();
    if (!engine || !editorState.offscreenDc) return;
    HWND window = engine->windowHandle();
    HDC windowDc = GetDC(window);
    OnAppPaint(editorState.offscreenDc);
    if (windowDc) {
        BitBlt(windowDc, 0, 0, engine->clientWidth(), engine->clientHeight(), editorState.offscreenDc, 0, 0, SRCCOPY);
        ReleaseDC(window, windowDc);
    }
    ShowWindowTitle();
}
