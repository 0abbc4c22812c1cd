// The regions view over the map view: pockets tinted, the region under the mouse outlined.
#include "editor/regions_view.h"

#include "editor/editor_state.h"
#include "editor/layout.h"
#include "editor/screen_update.h"
#include "editor/scroll_model.h"
#include "editor/view_cells.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Each pocket takes the next colour of its units' kind: warm for ground units, cool for air.
constexpr COLORREF GroundPocketColours[] = {RGB(255, 96, 0), RGB(255, 0, 160), RGB(200, 40, 40), RGB(255, 170, 0)};
constexpr COLORREF AirPocketColours[] = {RGB(0, 160, 255), RGB(120, 60, 255), RGB(0, 220, 200), RGB(40, 90, 200)};
constexpr int32_t PocketColourCount = 4;
constexpr COLORREF OutlineColour = RGB(0, 255, 255);
constexpr uint8_t OutlinedBit = 0x80;

bool SameGrid(const AreaGrid& a, const AreaGrid& b) { return std::memcmp(a.data(), b.data(), sizeof a) == 0; }

// The region under the mouse, while it is over a cell of the map.
int32_t HoveredRegion(const RegionMap& regions) {
    const EditorState& s = editorState;
    int32_t row = 0, column = 0;
    if (!OverView(s.mouseX, s.mouseY) || !CellAtPoint(s.mouseX, s.mouseY, row, column)) return RegionMap::NoRegion;
    return regions.regionAt(row, column);
}

// The order of a pocket among its map's pockets, which picks its colour.
std::vector<int32_t> PocketOrdinals(const RegionMap& regions) {
    std::vector<int32_t> ordinals(regions.regions.size(), -1);
    int32_t next = 0;
    for (size_t i = 0; i < regions.regions.size(); ++i)
        if (regions.isPocket(static_cast<int32_t>(i))) ordinals[i] = next++;
    return ordinals;
}

// A byte a cell of what the view shows: 1 + the pocket's colour, and OutlinedBit for the
// region under the mouse.
std::vector<uint8_t> ShownCells(const RegionMap& regions) {
    std::vector<uint8_t> shown(regions.label.size(), 0);
    const std::vector<int32_t> ordinals = PocketOrdinals(regions);
    const int32_t hovered = HoveredRegion(regions);
    for (size_t i = 0; i < regions.label.size(); ++i) {
        const int32_t region = regions.label[i];
        if (region == RegionMap::NoRegion) continue;
        const int32_t ordinal = ordinals[static_cast<size_t>(region)];
        uint8_t value = ordinal >= 0 ? static_cast<uint8_t>(1 + ordinal % PocketColourCount) : 0;
        if (region == hovered) value |= OutlinedBit;
        shown[i] = value;
    }
    return shown;
}

RECT Clipped(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

void FillClipped(HDC dc, RECT rect, const RECT& area, HBRUSH brush) {
    rect = Clipped(Clipped(rect, area), RECT{0, 0, ViewPixels, ViewPixels});
    if (rect.left < rect.right && rect.top < rect.bottom) FillRect(dc, &rect, brush);
}

}  // namespace

void ToggleRegionsView(UnitClass units) {
    SenseState& sense = editorState.sense;
    if (sense.regionsShown && (units == UnitClass::Ground || sense.regionUnits == units)) {
        sense.regionsShown = false;
    } else {
        sense.regionsShown = true;
        sense.regionUnits = units;
        sense.regionsFound = false;
    }
    InvalidateWholeScreen();
}

bool RegionsViewShown() { return editorState.sense.regionsShown; }

const RegionMap* ShownRegions() {
    EditorState& s = editorState;
    SenseState& sense = s.sense;
    if (!sense.regionsShown || !s.mapLoaded) return nullptr;
    if (!sense.regionsFound || sense.regions.mapWidth != s.mapWidth || sense.regions.mapHeight != s.mapHeight ||
        sense.regions.units != sense.regionUnits || !SameGrid(sense.regionsGrid, s.grid)) {
        FindRegions(s.grid, s.mapWidth, s.mapHeight, sense.regionUnits, sense.regions);
        sense.regionsGrid = s.grid;
        sense.regionsFound = true;
    }
    return &sense.regions;
}

void PrepareRegionsView() {
    SenseState& sense = editorState.sense;
    const RegionMap* regions = ShownRegions();
    if (!regions) {
        if (!sense.shownRegions.empty()) InvalidateWholeScreen();
        sense.shownRegions.clear();
        return;
    }
    std::vector<uint8_t> shown = ShownCells(*regions);
    if (shown != sense.shownRegions) InvalidateWholeScreen();
    sense.shownRegions = std::move(shown);
}

void DrawRegionsView(HDC dc, const RECT& area) {
    const EditorState& s = editorState;
    const RegionMap* regions = ShownRegions();
    if (!regions || s.cellSize <= 0) return;
    const std::vector<int32_t> ordinals = PocketOrdinals(*regions);
    const int32_t hovered = HoveredRegion(*regions);
    const COLORREF* palette = regions->units == UnitClass::Ground ? GroundPocketColours : AirPocketColours;
    HBRUSH tints[PocketColourCount];
    for (int32_t i = 0; i < PocketColourCount; ++i) tints[i] = CreateSolidBrush(palette[i]);
    HBRUSH outline = CreateSolidBrush(OutlineColour);
    const int32_t size = s.cellSize;
    const int32_t cells = ViewCells();
    // The tint: the middle of the cell, so that the cell's class and the picture show around it.
    const int32_t inset = size >= 4 ? size / 4 : 0;
    const int32_t edge = size >= 6 ? 2 : 1;
    // Only the cells that meet the area.
    const RECT part = Clipped(area, RECT{0, 0, ViewPixels, ViewPixels});
    if (part.left >= part.right || part.top >= part.bottom) return;
    const int32_t firstRow = std::max({0, s.scrollY, s.scrollY + static_cast<int32_t>(part.top) / size});
    const int32_t firstColumn = std::max({0, s.scrollX, s.scrollX + static_cast<int32_t>(part.left) / size});
    const int32_t endRow = std::min(
        {s.mapHeight, GridRows, s.scrollY + cells, s.scrollY + static_cast<int32_t>(part.bottom + size - 1) / size});
    const int32_t endColumn = std::min(
        {s.mapWidth, GridColumns, s.scrollX + cells, s.scrollX + static_cast<int32_t>(part.right + size - 1) / size});
    for (int32_t row = firstRow; row < endRow; ++row)
        for (int32_t column = firstColumn; column < endColumn; ++column) {
            const int32_t region = regions->regionAt(row, column);
            if (region == RegionMap::NoRegion) continue;
            const int32_t left = (column - s.scrollX) * size, top = (row - s.scrollY) * size;
            const int32_t ordinal = ordinals[static_cast<size_t>(region)];
            if (ordinal >= 0)
                FillClipped(dc, RECT{left + inset, top + inset, left + size - inset, top + size - inset}, area,
                            tints[ordinal % PocketColourCount]);
            if (region != hovered) continue;
            // The outline runs inside the region's cells along every side that meets another cell.
            if (regions->regionAt(row - 1, column) != region)
                FillClipped(dc, RECT{left, top, left + size, top + edge}, area, outline);
            if (regions->regionAt(row + 1, column) != region)
                FillClipped(dc, RECT{left, top + size - edge, left + size, top + size}, area, outline);
            if (regions->regionAt(row, column - 1) != region)
                FillClipped(dc, RECT{left, top, left + edge, top + size}, area, outline);
            if (regions->regionAt(row, column + 1) != region)
                FillClipped(dc, RECT{left + size - edge, top, left + size, top + size}, area, outline);
        }
    for (HBRUSH tint : tints) DeleteObject(tint);
    DeleteObject(outline);
}

std::string RegionsViewText() {
    const RegionMap* regions = ShownRegions();
    if (!regions) return {};
    // "Pozemni" / "Letecke": ground and air units; "kapsa" (a pocket) or "oblast" (the region)
    // under the mouse of so many cells ("bunek"), and how many pockets ("kapes") the map has.
    const char* units = regions->units == UnitClass::Ground ? "Pozemn\xED" : "Leteck\xE9";
    const int pockets = static_cast<int>(regions->pocketCount());
    char text[96];
    const int32_t hovered = HoveredRegion(*regions);
    if (hovered != RegionMap::NoRegion)
        std::snprintf(text, sizeof text, "%s: %s %d bun\xECk (kapes %d)", units,
                      regions->isPocket(hovered) ? "kapsa" : "oblast",
                      static_cast<int>(regions->regions[static_cast<size_t>(hovered)].cells), pockets);
    else
        std::snprintf(text, sizeof text, "%s: kapes %d", units, pockets);
    return text;
}
