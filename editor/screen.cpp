// Composition of the editor screen (background, map picture, side panel, cell overlay, grid,
// position text, controls, map number) and its presentation: the whole screen in one block
// transfer, or for a painting event only the rectangles that changed, each layer drawn into
// exactly those rectangles, so that the window shows the very pixels a whole composition gives.
#include "editor/screen.h"

#include "editor/changes_view.h"
#include "editor/controls.h"
#include "editor/editing.h"
#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/layout.h"
#include "editor/map_folders.h"
#include "editor/merge_session.h"
#include "editor/overlay.h"
#include "editor/overview.h"
#include "editor/regions_view.h"
#include "editor/screen_update.h"
#include "editor/scroll_model.h"
#include "editor/selection_drawing.h"
#include "editor/sense_keys.h"
#include "editor/symmetric_editing.h"
#include "editor/texts.h"
#include "editor/view_cells.h"
#include "editor/window_title.h"
#include "graphics/cp1250_text.h"
#include "shell/engine_hooks.h"
#include "widgets/widget_list.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr COLORREF BackgroundColour = RGB(210, 255, 210);
constexpr COLORREF BarColour = RGB(45, 50, 46);
constexpr COLORREF White = RGB(255, 255, 255);
// The footprint outline: a yellow that stands out on the greys, the red crosses and a picture.
constexpr COLORREF FootprintColour = RGB(255, 255, 0);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr UINT CentredLine = DT_SINGLELINE | DT_VCENTER | DT_CENTER;

// Everything, for a whole composition.
constexpr RECT WholeScreen{INT32_MIN / 2, INT32_MIN / 2, INT32_MAX / 2, INT32_MAX / 2};

RECT Intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

bool Meets(const RECT& a, const RECT& b) {
    const RECT r = Intersection(a, b);
    return r.left < r.right && r.top < r.bottom;
}

bool Contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

void FillIn(HDC dc, const RECT& rect, const RECT& area, HBRUSH brush) {
    const RECT r = Intersection(rect, area);
    if (r.left < r.right && r.top < r.bottom) FillRect(dc, &r, brush);
}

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
    if (OverviewShown()) return nullptr;
    return MapPictureAt(s.loadedMap, s.cellSize, dc);
}

POINT MapPictureOrigin() {
    return POINT{-editorState.scrollX * editorState.cellSize, -editorState.scrollY * editorState.cellSize};
}

// The rectangle an image covers opaquely when drawn at (x, y); empty when it draws nothing.
RECT OpaqueArea(const Bitmap* image, int32_t x, int32_t y) {
    if (!image || !image->bitmapHandle() || image->pixelWidth() <= 0 || image->pixelHeight() == 0)
        return RECT{0, 0, 0, 0};
    const int64_t height = image->pixelHeight() < 0 ? -int64_t{image->pixelHeight()} : image->pixelHeight();
    const auto edge = [](int64_t v) { return LONG(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return RECT{x, y, edge(int64_t{x} + image->pixelWidth()), edge(int64_t{y} + height)};
}

// Adds to `parts` what of `from` lies outside `cover`: `from` itself, or up to four strips.
void AddUncovered(const RECT& from, const RECT& cover, std::vector<RECT>& parts) {
    const auto add = [&parts](LONG left, LONG top, LONG right, LONG bottom) {
        if (left < right && top < bottom) parts.push_back(RECT{left, top, right, bottom});
    };
    if (!Meets(from, cover)) {
        parts.push_back(from);
        return;
    }
    const LONG top = std::max(from.top, cover.top), bottom = std::min(from.bottom, cover.bottom);
    add(from.left, from.top, from.right, cover.top);
    add(from.left, cover.bottom, from.right, from.bottom);
    add(from.left, top, cover.left, bottom);
    add(cover.right, top, from.right, bottom);
}

// The picture under the view. It is drawn only where it shows: not under the side panel and the
// bars, which are drawn opaque over it, and not under cell rows the overlay's grey fills cover
// wholly (a map of closed cells hides all of it).
void DrawMapPicture(HDC dc, const RECT& area) {
    const Bitmap* picture = ShownMapPicture(dc);
    if (!picture) return;
    const EditorState& s = editorState;
    const POINT origin = MapPictureOrigin();
    const RECT shown = Intersection(Intersection(area, BackgroundArea), OpaqueArea(picture, origin.x, origin.y));
    if (shown.left >= shown.right || shown.top >= shown.bottom) return;
    std::vector<RECT> parts{shown};
    if (s.mapLoaded && s.cellSize > 0) {
        const int32_t viewCells = ViewCells();
        parts = OverlayOpenParts(GridToShow(), s.mapWidth, s.mapHeight,
                                 GridView{s.scrollX, s.scrollY, viewCells, viewCells, s.cellSize}, shown);
    }
    const RECT covers[] = {OpaqueArea(SkinImages[PanelBackground].get(), PanelLeft, PanelTop), RightBar, UnderBar};
    for (const RECT& cover : covers) {
        std::vector<RECT> left;
        for (const RECT& part : parts) AddUncovered(part, cover, left);
        parts.swap(left);
    }
    for (const RECT& part : parts) picture->drawPart(dc, origin.x, origin.y, part);
}

void DrawPanel(HDC dc, const RECT& area) {
    const Bitmap* panel = SkinImages[PanelBackground].get();
    if (!panel) return;
    if (Contains(area, BackgroundArea))
        panel->draw(dc, PanelLeft, PanelTop, FALSE);
    else
        panel->drawPart(dc, PanelLeft, PanelTop, area);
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
void DrawBackground(HDC dc, const RECT& area) {
    const RECT filled = Intersection(BackgroundArea, area);
    if (filled.left >= filled.right || filled.top >= filled.bottom) return;
    const POINT origin = MapPictureOrigin();
    // The overview's sheet covers the view.
    const RECT under = OverviewShown() ? RECT{0, 0, ViewPixels, ViewPixels}
                                       : OpaqueArea(ShownMapPicture(dc), origin.x, origin.y);
    const RECT covers[] = {under, OpaqueArea(SkinImages[PanelBackground].get(), PanelLeft, PanelTop), RightBar,
                           UnderBar};
    HBRUSH brush = CreateSolidBrush(BackgroundColour);
    FillUncovered(dc, filled, covers, 4, brush);
    DeleteObject(brush);
}

void DrawBars(HDC dc, const RECT& area) {
    HBRUSH brush = CreateSolidBrush(BarColour);
    FillIn(dc, RightBar, area, brush);
    FillIn(dc, UnderBar, area, brush);
    DeleteObject(brush);
}

// The cells the next press would paint, outlined one pixel wide over the grid lines around
// them, only while the mouse is over the view and only inside it: the brush's square, or the
// rectangle being drawn; none while a stamp takes the brush's place.
void DrawFootprint(HDC dc, const RECT& area) {
    const EditorState& s = editorState;
    const CellRange cells = OutlinedCells();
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
        FillIn(dc, inView, area, brush);
    }
    DeleteObject(brush);
}

void DrawViewBorder(HDC dc, const RECT& area) {
    if (!Contains(area, BackgroundArea)) {
        // The pixels the two lines below draw, the end points left out.
        HBRUSH brush = CreateSolidBrush(Black);
        FillIn(dc, RECT{ViewPixels, 0, ViewPixels + 1, ViewPixels}, area, brush);
        FillIn(dc, RECT{1, ViewPixels, ViewPixels + 1, ViewPixels + 1}, area, brush);
        DeleteObject(brush);
        return;
    }
    HPEN pen = CreatePen(PS_SOLID, 1, Black);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, ViewPixels, 0, nullptr);
    LineTo(dc, ViewPixels, ViewPixels);
    LineTo(dc, 0, ViewPixels);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

// The grey of the last cell the overlay fills, as a whole composition leaves it.
OverlayColour LastOverlayGrey(const GridView& view) {
    const EditorState& s = editorState;
    const int32_t rowEnd = std::min({GridRows, s.mapHeight, view.firstRow + view.rows});
    const int32_t columnStart = std::max(0, view.firstColumn);
    const int32_t columnEnd = std::min({GridColumns, s.mapWidth, view.firstColumn + view.columns});
    for (int32_t row = rowEnd - 1; row >= std::max(0, view.firstRow); --row)
        for (int32_t column = columnEnd - 1; column >= columnStart; --column) {
            const int32_t grey = PassClassGrey[Cell(editorState.grid, row, column) & PassClassMask];
            if (grey != 0) return OverlayColour{grey, grey, grey};
        }
    return OverlayColour{};
}

void ComposeOverview(HDC dc);

// Composes the screen into `dc`, every layer drawn only into `area` (WholeScreen: all of it).
// A partial area must hold whole cells of the view, and the whole position text if any of it,
// and meet no control: the controls are drawn whole.
void Compose(HDC dc, const RECT& area) {
    EditorState& s = editorState;
    const bool whole = Contains(area, BackgroundArea);
    DrawBackground(dc, area);
    DrawMapPicture(dc, area);
    DrawPanel(dc, area);
    DrawBars(dc, area);
    if (OverviewShown()) {
        ComposeOverview(dc);
        return;
    }
    const int32_t viewCells = ViewCells();
    const GridView view{s.scrollX, s.scrollY, viewCells, viewCells, s.cellSize};
    // Over a loaded map the grid covers the map's cells; a zoomed-out view shows the background
    // beyond them, as where no map is.
    GridView lines = view;
    if (s.mapLoaded) {
        lines.columns = std::clamp(s.mapWidth - s.scrollX, 0, viewCells);
        lines.rows = std::clamp(s.mapHeight - s.scrollY, 0, viewCells);
    }
    if (whole) {
        s.overlayColour = {};
        if (s.mapLoaded) s.overlayColour = DrawCellOverlay(dc, GridToShow(), s.mapWidth, s.mapHeight, view);
        DrawGridLines(dc, lines);
        DrawChangedCells(dc, view);
        DrawConflicts(dc, view);
        DrawNoMapsHint(dc);
    } else if (s.cellSize > 0) {
        const auto cellsFrom = [&](LONG pixel) { return std::clamp<int32_t>(pixel / s.cellSize, 0, viewCells); };
        const auto cellsTo = [&](LONG pixel) {
            return std::clamp<int32_t>((std::max<LONG>(pixel, 0) + s.cellSize - 1) / s.cellSize, 0, viewCells);
        };
        const int32_t firstColumn = cellsFrom(std::max<LONG>(area.left, 0)), endColumn = cellsTo(area.right);
        const int32_t firstRow = cellsFrom(std::max<LONG>(area.top, 0)), endRow = cellsTo(area.bottom);
        if (s.mapLoaded && firstColumn < endColumn && firstRow < endRow) {
            const GridView part{s.scrollX + firstColumn, s.scrollY + firstRow, endColumn - firstColumn,
                                endRow - firstRow, s.cellSize, firstColumn * s.cellSize, firstRow * s.cellSize};
            DrawCellOverlay(dc, GridToShow(), s.mapWidth, s.mapHeight, part);
        }
        s.overlayColour = s.mapLoaded ? LastOverlayGrey(view) : OverlayColour{};
        DrawGridLinesIn(dc, lines, area);
        if (s.mapLoaded && firstColumn < endColumn && firstRow < endRow) {
            const GridView part{s.scrollX + firstColumn, s.scrollY + firstRow, endColumn - firstColumn,
                                endRow - firstRow, s.cellSize, firstColumn * s.cellSize, firstRow * s.cellSize};
            DrawChangedCells(dc, part);
            DrawConflicts(dc, part);
        }
    }
    // The regions view and the symmetric mode's axes, over the overlay and the picture.
    DrawRegionsView(dc, area);
    DrawSymmetryAxes(dc, area);
    DrawFootprint(dc, area);
    // The selection and the stamp are shown only by whole compositions.
    if (whole) DrawSelectionOutlines(dc);

    char text[32];
    if (whole || Meets(area, PositionTextArea)) {
        wsprintfA(text, "%d x %d", s.hoverX, s.hoverY);
        DrawWhiteText(dc, text, PositionTextArea);
    }

    DrawChangesCount(dc, area, whole);
    DrawConflictCount(dc, area, whole);
    DrawViewBorder(dc, area);
    if (!whole) return;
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
    DrawSenseTexts(dc, BarColour);
}

// The overview in the view (always composed whole), the controls, and what is pointed at in
// the bar under the view, over the horizontal scroll track, which has nothing to scroll then.
void ComposeOverview(HDC dc) {
    DrawOverview(dc);
    DrawViewBorder(dc, BackgroundArea);
    WidgetLook look;
    look.skins = EditorWidgetSkins();
    // Lit as in the map view, so that the side panel looks the same in both.
    look.litId = BrushButton(editorState.brush);
    look.mouseX = editorState.mouseX;
    look.mouseY = editorState.mouseY;
    widgetList.drawAll(dc, look);
    HBRUSH bar = CreateSolidBrush(BarColour);
    const RECT textBar{0, ViewPixels + 1, ViewPixels, HorizontalTrack.bottom() + 4};
    FillRect(dc, &textBar, bar);
    DeleteObject(bar);
    DrawWhiteText(dc, OverviewPointedText().c_str(), textBar);
    char text[16];
    if (const Widget* number = widgetList.byId(MapNumberLabel)) {
        wsprintfA(text, "%d", editorState.chosenMap);
        DrawWhiteText(dc, text, number->rect().toWinRect());
    }
}

// Widens an area to what each layer can be drawn into exactly: whole cells of the view, the
// whole position text. False when it meets a shown control.
bool PrepareArea(RECT& area) {
    const EditorState& s = editorState;
    area = Intersection(area, RECT{0, 0, ScreenWidth, ScreenHeight});
    if (area.left >= area.right || area.top >= area.bottom) return true;
    if (s.cellSize > 0) {
        if (area.left < ViewPixels) area.left = area.left / s.cellSize * s.cellSize;
        if (area.top < ViewPixels) area.top = area.top / s.cellSize * s.cellSize;
        if (area.right < ViewPixels)
            area.right = std::min<LONG>(ViewPixels, (area.right + s.cellSize - 1) / s.cellSize * s.cellSize);
        if (area.bottom < ViewPixels)
            area.bottom = std::min<LONG>(ViewPixels, (area.bottom + s.cellSize - 1) / s.cellSize * s.cellSize);
    }
    if (Meets(area, PositionTextArea))
        area = RECT{std::min(area.left, PositionTextArea.left), std::min(area.top, PositionTextArea.top),
                    std::max(area.right, PositionTextArea.right), std::max(area.bottom, PositionTextArea.bottom)};
    for (int32_t id = 1; id <= widgetList.size(); ++id) {
        const Widget* widget = widgetList.byId(id);
        if (widget && widget->visible() && Meets(area, widget->rect().toWinRect())) return false;
    }
    return true;
}

}  // namespace

void ComposeWholeScreen(HDC dc) {
    if (dc) Compose(dc, WholeScreen);
}

// The window shows the whole screen, composed anew; the offscreen screen keeps it, so that the
// next painting event can present only what it changes.
void OnAppPaint(HDC dc) {
    if (!dc) return;
    const GameEngine* engine = editorState.engine.get();
    if (!engine || !editorState.offscreenDc) {
        Compose(dc, WholeScreen);
        InvalidateWholeScreen();
        return;
    }
    PrepareRegionsView();
    TakeScreenUpdate();
    Compose(editorState.offscreenDc, WholeScreen);
    BitBlt(dc, 0, 0, engine->clientWidth(), engine->clientHeight(), editorState.offscreenDc, 0, 0, SRCCOPY);
    RecordComposedScreen();
}

void PresentViewSide() {
    const GameEngine* engine = editorState.engine.get();
    if (!engine || !editorState.offscreenDc) return;
    const RECT panel = OpaqueArea(SkinImages[PanelBackground].get(), PanelLeft, PanelTop);
    if (!OverviewShown() || panel.right <= panel.left) {
        InvalidateWholeScreen();
        PresentScreen();
        return;
    }
    TakeScreenUpdate();
    // The view's side; and the strips right of and under the panel, where a map picture that
    // reaches beyond the view shows in the map view and the background in the overview.
    const RECT side{0, 0, PanelLeft, ScreenHeight};
    const RECT strips[] = {{panel.right, 0, ScreenWidth, ScreenHeight},
                           {PanelLeft, panel.bottom, panel.right, ScreenHeight}};
    for (const RECT& strip : strips) DrawBackground(editorState.offscreenDc, strip);
    Compose(editorState.offscreenDc, side);
    HWND window = engine->windowHandle();
    for (const RECT& part : {side, strips[0], strips[1]}) {
        if (part.left >= part.right || part.top >= part.bottom) continue;
        if (HDC windowDc = GetDC(window)) {
            BitBlt(windowDc, part.left, part.top, part.right - part.left, part.bottom - part.top,
                   editorState.offscreenDc, part.left, part.top, SRCCOPY);
            ReleaseDC(window, windowDc);
        }
    }
    RecordComposedScreen();
    ShowWindowTitle();
}

void PresentScreen() {
    const GameEngine* engine = editorState.engine.get();
    if (!engine || !editorState.offscreenDc) return;
    HWND window = engine->windowHandle();
    PrepareRegionsView();
    ScreenUpdate update = TakeScreenUpdate();
    if (OverviewShown()) update.whole = true;
    std::vector<RECT> areas;
    for (RECT& area : update.areas) {
        if (update.whole) break;
        if (!PrepareArea(area)) update.whole = true;
        if (area.left < area.right && area.top < area.bottom) areas.push_back(area);
    }
    // The count of changed cells follows every stroke.
    if (!update.whole && !areas.empty() && ChangesViewShown()) areas.push_back(ChangesTextArea);
    if (!update.whole && !areas.empty() && MergeSessionActive()) areas.push_back(ConflictTextArea);
    if (update.whole) {
        HDC windowDc = GetDC(window);
        Compose(editorState.offscreenDc, WholeScreen);
        if (windowDc) {
            BitBlt(windowDc, 0, 0, engine->clientWidth(), engine->clientHeight(), editorState.offscreenDc, 0, 0,
                   SRCCOPY);
            ReleaseDC(window, windowDc);
        }
    } else {
        for (const RECT& area : areas) Compose(editorState.offscreenDc, area);
        // One transfer each, so that the window shows the rectangles, not all between them.
        for (const RECT& area : areas) {
            if (HDC windowDc = GetDC(window)) {
                BitBlt(windowDc, area.left, area.top, area.right - area.left, area.bottom - area.top,
                       editorState.offscreenDc, area.left, area.top, SRCCOPY);
                ReleaseDC(window, windowDc);
            }
        }
    }
    RecordComposedScreen();
    ShowWindowTitle();
}
