/*
 * Selects the cells that look like a clicked one in the map's picture, then paints or outlines
 * that selection. PickCellsAt stores the place and the way of picking in the shared SenseState and
 * calls Repick, which compares average cell colours from CellColours and writes a mask and its
 * bounding box into the SelectionState. StepTolerance changes the tolerance and runs Repick again
 * from the same stored place. Without colours the cells' values decide instead. Painting and
 * drawing read only the finished selection, so they rely on a pick made earlier.
 */
#include "editor/colour_pick.h"

#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/layout.h"
#include "editor/messages.h"
#include "editor/picked_cells.h"
#include "editor/selection.h"
#include "editor/symmetric_editing.h"
#include "graphics/bitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The averaging and the limits on rows and columns rest on this scale: a cell is a square of 10 by
// 10 picture pixels.
constexpr int32_t PicturePixelsPerCell = 10;
constexpr COLORREF DashLight = RGB(255, 255, 255);
constexpr COLORREF DashDark = RGB(0, 0, 0);
// One dark dash and one light gap make a period of 8 pixels.
constexpr int32_t DashLength = 4;

// "The map has no picture: the cells are picked by their values."
const char* const NoPictureText = "Mapa nem\xE1 obr\xE1zek: bu\xF2ky jsou vybr\xE1ny podle sv\xFD"
                                  "ch hodnot.";

// The average colour of each cell's pixels in the loaded map's picture (0x00RRGGBB, -1 for a
// cell the picture does not reach); empty without a picture.
const std::vector<int32_t>& CellColours() {
    EditorState& s = editorState;
    SenseState& sense = s.sense;
    const Bitmap* picture = MapPictureAt(s.loadedMap, PicturePixelsPerCell, s.offscreenDc);
    // The cache is keyed by map number and picture pointer, so changing the tolerance does not
    // average the picture again.
    if (sense.coloursMap == s.loadedMap && sense.coloursPicture == picture) return sense.cellColours;
    // The key is stored before the work, so a missing picture or a failed read is remembered as an
    // empty result and not tried again until the map or picture changes.
    sense.coloursMap = s.loadedMap;
    sense.coloursPicture = picture;
    sense.cellColours.clear();
    if (!picture || !picture->bitmapHandle()) return sense.cellColours;
    const int32_t width = picture->pixelWidth();
    const int32_t height = std::abs(picture->pixelHeight());
    // The picture's own 32-bit rows where it is such a section (a 24-bit file is read into one);
    // else its pixels as GetDIBits gives them, top row first. Not zeroed first: GetDIBits writes
    // every pixel, or the colours are not used.
    BITMAP section{};
    // Owns the pixels that rows may point into, so it has to live until the averaging is done.
    std::unique_ptr<uint32_t[]> copied;
    const uint32_t* rows = nullptr;
    // Distance in pixels from one picture row to the one below it; negative when the rows are
    // stored bottom up.
    ptrdiff_t step = width;
    // Direct reading needs pixels in memory, 32 bits each, and rows without padding, because the
    // code steps through them by width alone.
    if (GetObjectA(picture->bitmapHandle(), sizeof section, &section) == sizeof section && section.bmBits &&
        section.bmBitsPixel == 32 && section.bmWidthBytes == width * 4) {
        rows = static_cast<const uint32_t*>(section.bmBits);
        // A bottom-up section keeps its top row last.
        if (picture->pixelHeight() > 0) {
            // For a height of 400 this starts at stored row 399 and walks back, so row 0 is the
            // picture's top in both branches.
            rows += static_cast<ptrdiff_t>(height - 1) * width;
            step = -step;
        }
    } else {
        copied = std::make_unique_for_overwrite<uint32_t[]>(static_cast<size_t>(width) * height);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height asks for the top row first, which fits the positive step.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        HDC dc = CreateCompatibleDC(s.offscreenDc);
        const int lines =
            GetDIBits(dc, picture->bitmapHandle(), 0, static_cast<UINT>(height), copied.get(), &info, DIB_RGB_COLORS);
        DeleteDC(dc);
        // A partial copy would leave unwritten pixels in the buffer, so it counts as having no
        // colours.
        if (lines != height) return sense.cellColours;
        rows = copied.get();
    }
    sense.cellColours.assign(static_cast<size_t>(GridRows * GridColumns), -1);
    // A row of cells at a time: its 10 pixel rows summed column by column (red and blue side by
    // side in one word, green in another: 100 pixels of 255 fit in each 16-bit half), then each
    // cell's 10 columns. Both loops run over plain arrays, so the compiler can do them 8 at once.
    std::vector<uint32_t> redBlue(static_cast<size_t>(width)), green(static_cast<size_t>(width));
    // Only whole cells get a colour: a picture 605 pixels wide gives 60 columns, and the last 5
    // pixels are left out. The row loop's condition does the same at the bottom.
    const int32_t columns = std::min(GridColumns, width / PicturePixelsPerCell);
    for (int32_t row = 0; row < GridRows && (row + 1) * PicturePixelsPerCell <= height; ++row) {
        std::fill(redBlue.begin(), redBlue.end(), 0u);
        std::fill(green.begin(), green.end(), 0u);
        for (int32_t y = 0; y < PicturePixelsPerCell; ++y) {
            const uint32_t* line = rows + (row * PicturePixelsPerCell + y) * step;
            uint32_t* rb = redBlue.data();
            uint32_t* g = green.data();
            for (int32_t x = 0; x < width; ++x) {
                // The mask leaves red in the upper half and blue in the lower. A cell's sum is at
                // most 100 * 255 = 25500, below 65536, so blue never carries into red.
                rb[x] += line[x] & 0x00FF00FF;
                g[x] += (line[x] >> 8) & 0xFF;
            }
        }
        constexpr uint32_t n = PicturePixelsPerCell * PicturePixelsPerCell;
        for (int32_t column = 0; column < columns; ++column) {
            uint32_t rb = 0, g = 0;
            for (int32_t x = column * PicturePixelsPerCell; x < (column + 1) * PicturePixelsPerCell; ++x) {
                rb += redBlue[static_cast<size_t>(x)];
                g += green[static_cast<size_t>(x)];
            }
            const uint32_t red = rb >> 16, blue = rb & 0xFFFF;
            // Adding half of n rounds to the nearest value: a sum of 12349 gives 123 and 12350
            // gives 124. The largest sum, 25500, gives exactly 255, so no channel spills into the
            // next.
            sense.cellColours[static_cast<size_t>(row * GridColumns + column)] =
                static_cast<int32_t>(((red + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((blue + n / 2) / n));
        }
    }
    return sense.cellColours;
}

// Whether two cells count as alike: colours within the tolerance in each of red, green and
// blue, or (without a picture) the same value.
bool Alike(const std::vector<int32_t>& colours, size_t a, size_t b) {
    const EditorState& s = editorState;
    // Has to come before the colours are indexed, since the list is empty when picking by values.
    if (s.sense.pickByValues) return s.grid[a] == s.grid[b];
    // A cell without a colour matches nothing, not even another such cell. The clicked cell is
    // still picked, because Repick marks it without asking here.
    if (colours[a] < 0 || colours[b] < 0) return false;
    const int32_t tolerance = s.sense.tolerance;
    for (int shift = 0; shift <= 16; shift += 8) {
        // Each channel is judged alone, limit included: with tolerance 10, 120 and 130 are alike,
        // 120 and 131 are not.
        const int32_t d = ((colours[a] >> shift) & 0xFF) - ((colours[b] >> shift) & 0xFF);
        if (d > tolerance || -d > tolerance) return false;
    }
    return true;
}

// The selection as the pick's place, way and tolerance make it.
void Repick() {
    EditorState& s = editorState;
    SenseState& sense = s.sense;
    SelectionState& selection = s.selection;
    const std::vector<int32_t>& colours = CellColours();
    // The map may be larger than the grid, and the indexes below step by GridColumns, so the scan
    // stops at the smaller of the two.
    const int32_t width = std::min(s.mapWidth, GridColumns), height = std::min(s.mapHeight, GridRows);
    const size_t start = static_cast<size_t>(sense.pickRow * GridColumns + sense.pickColumn);
    std::vector<uint8_t> picked(static_cast<size_t>(GridRows * GridColumns), 0);
    // Over the whole map each cell is compared with the clicked one, wherever it lies; otherwise
    // the pick spreads only through touching cells.
    if (sense.pickWholeMap) {
        for (int32_t row = 0; row < height; ++row)
            for (int32_t column = 0; column < width; ++column) {
                const size_t at = static_cast<size_t>(row * GridColumns + column);
                picked[at] = at == start || Alike(colours, start, at);
            }
    } else {
        // A breadth-first fill. Entries are not removed; head moves on instead, and the fill ends
        // when it catches up with the end of the queue.
        std::vector<int32_t> queue{static_cast<int32_t>(start)};
        picked[start] = 1;
        for (size_t head = 0; head < queue.size(); ++head) {
            const int32_t r = queue[head] / GridColumns, c = queue[head] % GridColumns;
            // Cells join over their sides only; a cell that touches by a corner needs another way
            // round.
            const int32_t steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
            for (const auto& step : steps) {
                const int32_t nr = r + step[0], nc = c + step[1];
                if (nr < 0 || nc < 0 || nr >= height || nc >= width) continue;
                const size_t next = static_cast<size_t>(nr * GridColumns + nc);
                // Compared with the start, not with the neighbour it was reached from, so a slow
                // gradient cannot carry the pick away from the clicked colour.
                if (picked[next] || !Alike(colours, start, next)) continue;
                // Marked when queued, not when visited, so a cell reached from two sides enters
                // the queue once.
                picked[next] = 1;
                queue.push_back(static_cast<int32_t>(next));
            }
        }
    }
    // Starts inside out, so that the first picked cell sets all four sides.
    CellRange box{GridRows, GridColumns, -1, -1};
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column)
            if (picked[static_cast<size_t>(row * GridColumns + column)]) {
                box.firstRow = std::min(box.firstRow, row);
                box.lastRow = std::max(box.lastRow, row);
                box.firstColumn = std::min(box.firstColumn, column);
                box.lastColumn = std::max(box.lastColumn, column);
            }
    selection.active = true;
    selection.dragging = false;
    selection.map = s.loadedMap;
    selection.file = LoadedFile();
    selection.cells = box;
    // Moved last, because the box above is measured from this mask. From here on a mask that is
    // not empty marks the selection as a pick, which PickedSelectionShown tests.
    selection.picked = std::move(picked);
}

// Draws one line, a pixel thick, clipped to the view: the light colour over its full length, then
// dark dashes on top.
void FillDashed(HDC dc, const RECT& edge, HBRUSH light, HBRUSH dark) {
    const RECT shown{std::max<LONG>(edge.left, 0), std::max<LONG>(edge.top, 0), std::min<LONG>(edge.right, ViewPixels),
                     std::min<LONG>(edge.bottom, ViewPixels)};
    if (shown.left >= shown.right || shown.top >= shown.bottom) return;
    FillRect(dc, &shown, light);
    const bool across = shown.bottom - shown.top == 1;
    const LONG from = across ? shown.left : shown.top;
    const LONG to = across ? shown.right : shown.bottom;
    // Dashes counted from the screen's origin, as the block selection's are.
    for (LONG start = from - from % (2 * DashLength); start < to; start += 2 * DashLength) {
        // The first dash may begin before the line: from 13, start is 8 and its dash ends at 12,
        // so it is skipped and the next covers 16 to 20. Counting this way lets the separate
        // pieces of neighbouring cells join into one even pattern.
        const LONG a = std::max(start, from), b = std::min<LONG>(start + DashLength, to);
        if (a >= b) continue;
        const RECT dash = across ? RECT{a, shown.top, b, shown.bottom} : RECT{shown.left, a, shown.right, b};
        FillRect(dc, &dash, dark);
    }
}

}  // namespace

void PickCellsAt(int32_t row, int32_t column, bool wholeMap) {
    EditorState& s = editorState;
    if (!s.mapLoaded || !InGrid(row, column)) return;
    SenseState& sense = s.sense;
    sense.pickRow = row;
    sense.pickColumn = column;
    sense.pickWholeMap = wholeMap;
    // Has to be settled before Repick, because Alike reads it to choose between colours and
    // values.
    sense.pickByValues = CellColours().empty();
    // Picking ends a stamp in progress.
    s.selection.stampActive = false;
    Repick();
    // Told once, not at every pick, and only after the selection has been made.
    if (sense.pickByValues && !sense.saidNoPicture) {
        sense.saidNoPicture = true;
        ShowMessage(NoPictureText);
    }
}

bool PickedSelectionShown() { return HasSelection() && !editorState.selection.picked.empty(); }

bool StepTolerance(int32_t direction) {
    // Tolerance has no meaning when values are compared, so there is nothing to step.
    if (!PickedSelectionShown() || editorState.sense.pickByValues) return false;
    int32_t& tolerance = editorState.sense.tolerance;
    const int32_t next = std::clamp(tolerance + direction * ToleranceStep, 0, MaxTolerance);
    // At either end of the range the clamped value stays the same, and false spares the caller a
    // redraw.
    if (next == tolerance) return false;
    tolerance = next;
    // The pick is made afresh from the stored place, so a lower tolerance shrinks the selection as
    // readily as a higher one grows it.
    Repick();
    return true;
}

bool PaintSelectionWithBrush() {
    if (!HasSelection()) return false;
    EditorState& s = editorState;
    const SelectionState& selection = s.selection;
    Brush brush = s.brush;
    bool crossOff = false;
    if (brush == NoBuildBrush) {
        // The cross on every selected cell inside the ring, or off when all have it already.
        crossOff = true;
        // The direction is decided once, from the grid before anything changes, so the change
        // below treats all its cells alike. One selected cell without the flag is enough to put it
        // on everywhere.
        const CellRange range = ClipToMap(selection.cells, s.mapWidth, s.mapHeight);
        for (int32_t row = range.firstRow; row <= range.lastRow && crossOff; ++row)
            for (int32_t column = range.firstColumn; column <= range.lastColumn; ++column)
                if (SelectionHolds(selection, row, column) && !OnRing(row, column, s.mapWidth, s.mapHeight) &&
                    (Cell(s.grid, row, column) & NoBuildFlag) == 0) {
                    // The break leaves the inner loop only; the outer one stops because its
                    // condition tests crossOff.
                    crossOff = false;
                    break;
                }
    }
    // The painting becomes an undo step of its own. If a step was open at the call, a new one is
    // opened afterwards, so the stroke under way still has a step to go into.
    const bool stroking = s.history.stepOpen();
    s.history.beginStep(s.grid);
    const bool changed = MirroredChange([&](AreaGrid& grid) {
        if (brush != NoBuildBrush) return PaintSelected(grid, selection, brush);
        bool any = false;
        const CellRange range = ClipToMap(selection.cells, s.mapWidth, s.mapHeight);
        for (int32_t row = range.firstRow; row <= range.lastRow; ++row)
            for (int32_t column = range.firstColumn; column <= range.lastColumn; ++column) {
                if (!SelectionHolds(selection, row, column) || OnRing(row, column, s.mapWidth, s.mapHeight)) continue;
                int32_t& cell = Cell(grid, row, column);
                // Sets or clears the flag outright and keeps the other bits. Brushed works from
                // each cell's old value instead, which would not bring a mixed selection to one
                // state.
                const int32_t value = crossOff ? cell & ~NoBuildFlag : cell | NoBuildFlag;
                any = any || value != cell;
                cell = value;
            }
        return any;
    });
    s.history.endStep(s.grid);
    if (stroking) s.history.beginStep(s.grid);
    return changed;
}

// Tests each cell's four sides instead of tracing a contour, so holes and separate patches get
// their outlines without special cases.
void DrawPickedOutline(HDC dc) {
    const EditorState& s = editorState;
    const SelectionState& selection = s.selection;
    if (!PickedSelectionShown() || s.cellSize <= 0) return;
    HBRUSH light = CreateSolidBrush(DashLight);
    HBRUSH dark = CreateSolidBrush(DashDark);
    const CellRange& box = selection.cells;
    const int32_t size = s.cellSize;
    for (int32_t row = box.firstRow; row <= box.lastRow; ++row)
        for (int32_t column = box.firstColumn; column <= box.lastColumn; ++column) {
            if (!SelectionHolds(selection, row, column)) continue;
            const int32_t left = (column - s.scrollX) * size, top = (row - s.scrollY) * size;
            // A cell just left of the view still counts: at size 10 with left at -10, left + size
            // is 0, and its right border falls on the view's first pixel column.
            if (left >= ViewPixels || top >= ViewPixels || left + size < 0 || top + size < 0) continue;
            // One pixel over the grid line on each side that meets no selected cell.
            if (!SelectionHolds(selection, row - 1, column))
                FillDashed(dc, RECT{left, top, left + size + 1, top + 1}, light, dark);
            // Lines run one pixel past the cell's size so that they meet at the corners, and the
            // lower and right ones lie on the next cell's first pixel row or column.
            if (!SelectionHolds(selection, row + 1, column))
                FillDashed(dc, RECT{left, top + size, left + size + 1, top + size + 1}, light, dark);
            if (!SelectionHolds(selection, row, column - 1))
                FillDashed(dc, RECT{left, top, left + 1, top + size + 1}, light, dark);
            if (!SelectionHolds(selection, row, column + 1))
                FillDashed(dc, RECT{left + size, top, left + size + 1, top + size + 1}, light, dark);
        }
    DeleteObject(light);
    DeleteObject(dark);
}

std::string PickText() {
    // An empty text stands for no pick, including when the selection is a plain block.
    if (!PickedSelectionShown()) return {};
    const SenseState& sense = editorState.sense;
    // "Tolerance barvy" (the colour's tolerance), or the cells' values ("podle hodnot").
    if (sense.pickByValues)
        return "V\xFD"
               "b\xECr podle hodnot bun\xECk";
    char text[64];
    std::snprintf(text, sizeof text, "Tolerance barvy: %d", static_cast<int>(sense.tolerance));
    return text;
}
