// The overview sheet drawn pixel by pixel: places in rows of five, each map's picture made small
// by picking pixels, the overlay's greys over it, a number in a small digit font of blocks (the
// command-line companion draws no text), and the state marks.
#include "editor/overview_drawing.h"

#include "editor/overlay.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_sampling.h"
#include "maps/area_grid.h"
#include "maps/map_folder_state.h"

#include <algorithm>

namespace {

// Digits 0 to 9, three columns by five rows, the top row first, bit 2 the left column.
constexpr uint8_t DigitRows[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};
constexpr uint32_t DigitColour = 0xFFFFFF;
constexpr uint32_t NumberBoxColour = 0x000000;
constexpr uint32_t NoPictureColour = 0x464646;
constexpr uint32_t NoBuildTint = 0xFF0000;

// Whole pixels only: a 640 sheet gives places of 128, a 642 sheet too, and the 2 pixels over stay
// background at the right and bottom.
int32_t PlaceSide(int32_t side) { return side / OverviewColumns; }

// Right and bottom are exclusive. The rectangle is cut to the sheet before the rows are filled, so
// a frame or mark reaching over an edge neither wraps into the next row nor leaves the buffer.
void Fill(uint32_t* pixels, int32_t side, RECT r, uint32_t colour) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, side);
    r.bottom = std::min<LONG>(r.bottom, side);
    for (LONG y = r.top; y < r.bottom; ++y) std::fill(pixels + size_t(y) * side + r.left, pixels + size_t(y) * side + r.right, colour);
}

// Halves both colours before adding them, with the lowest bit of each channel masked off so the
// shift cannot push it into the channel below. 0xFF with 0x00 gives 0x7F; two channels of 0xFF
// give 0xFE, so the sum never carries either.
uint32_t Mix(uint32_t a, uint32_t b) { return ((a & 0xFEFEFE) >> 1) + ((b & 0xFEFEFE) >> 1); }

// A quarter of the pixel's brightness over a dark grey.
uint32_t Dimmed(uint32_t pixel) { return ((pixel & 0xFCFCFC) >> 2) + 0x202020; }

// Takes numbers from 0 to 99, as the digits index DigitRows directly.
void DrawNumber(uint32_t* pixels, int32_t side, int32_t number, LONG left, LONG top, int32_t unit) {
    const int32_t digits[2] = {number / 10, number % 10};
    // Drops the leading zero: 7 splits into {0, 7} and drawing starts at the second digit.
    const int32_t first = number < 10 ? 1 : 0;
    const int32_t count = 2 - first;
    // A digit takes three columns and a gap, and one more gap opens the box: 5 units for one
    // digit, 9 for two. The height of 7 units is the five rows with a unit above and below.
    const LONG width = unit * (4 * count + 1);
    Fill(pixels, side, RECT{left, top, left + width, top + 7 * unit}, NumberBoxColour);
    for (int32_t d = 0; d < count; ++d) {
        const LONG x0 = left + unit + d * 4 * unit;
        for (int32_t row = 0; row < 5; ++row)
            for (int32_t column = 0; column < 3; ++column)
                if (DigitRows[digits[first + d]][row] & (4 >> column))
                    Fill(pixels, side,
                         RECT{x0 + column * unit, top + (row + 1) * unit, x0 + (column + 1) * unit,
                              top + (row + 2) * unit},
                         DigitColour);
    }
}

// The picture, or where there is none the editor's background, with the overlay of the cells
// picked the same way: each pixel shows the cell it lies in.
void DrawPlacePicture(uint32_t* pixels, int32_t side, const RECT& area, const OverviewPlaceContent& place) {
    const int32_t width = area.right - area.left;
    const int32_t height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    // The picture is indexed by this area's width, so one picked for another size cannot be used;
    // it counts as missing, as an empty one does, and the plain colour is drawn.
    const bool hasPicture = place.picture.size() == size_t(width) * size_t(height);
    const bool hasCells = place.cells.size() == size_t(place.mapWidth) * size_t(place.mapHeight);
    const bool dimmed = (place.marks & UnavailableMark) != 0;
    std::vector<int32_t> columns(size_t(width), 0);
    // Worked out once for all rows. As x stays below width, the column stays below mapWidth: with
    // 64 cells on 120 pixels, x = 119 gives 63.
    for (int32_t x = 0; x < width; ++x) columns[size_t(x)] = x * place.mapWidth / width;
    for (int32_t y = 0; y < height; ++y) {
        const LONG sheetY = area.top + y;
        if (sheetY < 0 || sheetY >= side) continue;
        uint32_t* to = pixels + size_t(sheetY) * side;
        const int32_t row = y * place.mapHeight / height;
        for (int32_t x = 0; x < width; ++x) {
            const LONG sheetX = area.left + x;
            if (sheetX < 0 || sheetX >= side) continue;
            uint32_t pixel = hasPicture ? place.picture[size_t(y) * width + x]
                                        : (dimmed ? NoPictureColour : PictureBackground);
            if (hasCells) {
                const int32_t cell = place.cells[size_t(row) * place.mapWidth + columns[size_t(x)]];
                // A class whose grey is 0 leaves the picture visible; another grey replaces the
                // pixel, the multiplication copying it into the three channels (0x80 becomes
                // 0x808080).
                const int32_t grey = PassClassGrey[cell & PassClassMask];
                if (grey != 0) pixel = uint32_t(grey) * 0x010101u;
                // Comes after the grey so that a no-building cell shows both its class and the
                // tint.
                if (cell & NoBuildFlag) pixel = Mix(pixel, NoBuildTint);
            }
            // Dimming comes last so that it darkens the overlay along with the picture. The plain
            // 0x464646 ends as 0x313131.
            to[sheetX] = dimmed ? Dimmed(pixel) : pixel;
        }
    }
}

// The squares of the state marks, right to left along the picture's bottom edge.
void DrawMarks(uint32_t* pixels, int32_t side, const RECT& area, uint32_t marks, int32_t unit) {
    // The order here is the order from the right edge inwards. The loaded and unavailable marks
    // have no square, as the frame and the dimming show them.
    const struct {
        OverviewMark mark;
        uint32_t colour;
    } squares[] = {{UnsavedMark, UnsavedMarkColour},
                   {RecoveryMark, RecoveryMarkColour},
                   {OtherVersionMark, OtherVersionMarkColour},
                   {GitChangedMark, GitChangedMarkColour},
                   {PocketsMark, PocketsMarkColour}};
    // At unit 2 a square is 12 pixels wide with a white rim of 2, and the next one starts 14
    // further left. A mark that is not set takes no room, so the squares close up.
    const int32_t edge = 6 * unit;
    LONG right = area.right - unit;
    const LONG bottom = area.bottom - unit;
    for (const auto& square : squares) {
        if (!(marks & square.mark)) continue;
        Fill(pixels, side, RECT{right - edge, bottom - edge, right, bottom}, 0xFFFFFF);
        Fill(pixels, side, RECT{right - edge + unit, bottom - edge + unit, right - unit, bottom - unit}, square.colour);
        right -= edge + unit;
    }
}

}  // namespace

// 640 gives 2 and 1280 gives 4; below 640 it stays at 1, so lines and digits do not vanish on a
// small sheet.
int32_t OverviewUnit(int32_t side) { return std::max(1, side / (OverviewSheetSide / 2)); }

// Map 7 on a 640 sheet is in column 2 of row 1, so its place starts at (256, 128).
RECT OverviewPlace(int32_t map, int32_t side) {
    const int32_t place = PlaceSide(side);
    const LONG left = map % OverviewColumns * place;
    const LONG top = map / OverviewColumns * place;
    return RECT{left, top, left + place, top + place};
}

// The reverse of OverviewPlace. Negative points are refused before dividing, since -1 / 128 is 0
// and would hit map 0. The limit is five whole places rather than `side`, which leaves out the
// strip over from the division, and the 25th place is no map.
int32_t OverviewMapAt(int32_t x, int32_t y, int32_t side) {
    const int32_t place = PlaceSide(side);
    if (place <= 0 || x < 0 || y < 0 || x >= place * OverviewColumns || y >= place * OverviewColumns) return -1;
    const int32_t map = y / place * OverviewColumns + x / place;
    return map < OverviewMapCount ? map : -1;
}

// The longer side fills the room and the shorter is scaled: on a 640 sheet the room is 120, so a
// 64 x 32 map gets 120 x 60, moved down by 30. Of the margin's two units the loaded map's frame
// uses the inner one. With no room or no cells the area is empty and DrawPlacePicture draws
// nothing.
RECT OverviewPictureArea(int32_t map, int32_t side, int32_t mapWidth, int32_t mapHeight) {
    const RECT place = OverviewPlace(map, side);
    const int32_t margin = 2 * OverviewUnit(side);
    const int32_t room = (place.right - place.left) - 2 * margin;
    if (room <= 0 || mapWidth <= 0 || mapHeight <= 0) return RECT{place.left, place.top, place.left, place.top};
    const int32_t width = mapWidth >= mapHeight ? room : room * mapWidth / mapHeight;
    const int32_t height = mapHeight >= mapWidth ? room : room * mapHeight / mapWidth;
    const LONG left = place.left + margin + (room - width) / 2;
    const LONG top = place.top + margin + (room - height) / 2;
    return RECT{left, top, left + width, top + height};
}

// The doubled numbers keep the half pixel of the middle in whole-number arithmetic. For 120 pixels
// over 64 cells the points run from 2 to 637, inside the picture's 640.
std::vector<int32_t> OverviewSamplePoints(int32_t pixels, int32_t cells) {
    constexpr int64_t PicturePixelsPerCell = 10;
    std::vector<int32_t> points(size_t(std::max(pixels, 0)));
    for (int32_t i = 0; i < pixels; ++i)
        points[size_t(i)] = int32_t((2 * int64_t{i} + 1) * cells * PicturePixelsPerCell / (2 * int64_t{pixels}));
    return points;
}

// To put the frame around something, the caller widens the rectangle first, as DrawOverviewSheet
// does for the loaded map.
void DrawSheetFrame(uint32_t* pixels, int32_t side, const RECT& r, int32_t width, uint32_t colour) {
    Fill(pixels, side, RECT{r.left, r.top, r.right, r.top + width}, colour);
    Fill(pixels, side, RECT{r.left, r.bottom - width, r.right, r.bottom}, colour);
    Fill(pixels, side, RECT{r.left, r.top, r.left + width, r.bottom}, colour);
    Fill(pixels, side, RECT{r.right - width, r.top, r.right, r.bottom}, colour);
}

void DrawOverviewSheet(uint32_t* pixels, int32_t side, const std::array<OverviewPlaceContent, OverviewMapCount>& places) {
    if (!pixels || side <= 0) return;
    // Wipes the whole sheet, so nothing of an earlier drawing remains; the frame, number and marks
    // then go over the picture.
    std::fill(pixels, pixels + size_t(side) * side, SheetBackground);
    const int32_t unit = OverviewUnit(side);
    for (int32_t map = 0; map < OverviewMapCount; ++map) {
        const OverviewPlaceContent& place = places[size_t(map)];
        const RECT area = OverviewPictureArea(map, side, place.mapWidth, place.mapHeight);
        DrawPlacePicture(pixels, side, area, place);
        if (place.marks & LoadedMark)
            DrawSheetFrame(pixels, side, RECT{area.left - unit, area.top - unit, area.right + unit, area.bottom + unit},
                           unit, LoadedFrameColour);
        DrawNumber(pixels, side, map, area.left, area.top, unit);
        DrawMarks(pixels, side, area, place.marks, unit);
    }
}

void GuessedOverviewSize(const std::filesystem::path& picture, int32_t& width, int32_t& height) {
    const BitmapFileInfo info = ReadBitmapFileInfo(picture);
    width = std::clamp<int32_t>(info.width / 10, AreaMapMinWidth, AreaMapMaxWidth);
    // A bitmap stored top down has a negative height, so the sign is dropped before the division.
    height = std::clamp<int32_t>((info.height < 0 ? -info.height : info.height) / 10, AreaMapMinHeight,
                                 AreaMapMaxHeight);
}

// The size must be the one the place is drawn with: one sample point per pixel of the area gives
// the pixel count DrawPlacePicture checks for.
std::vector<uint32_t> PickOverviewPicture(const std::filesystem::path& picture, int32_t map, int32_t side,
                                          int32_t width, int32_t height) {
    const RECT area = OverviewPictureArea(map, side, width, height);
    BitmapSamples samples;
    if (SampleBitmapFile(picture, OverviewSamplePoints(area.right - area.left, width),
                         OverviewSamplePoints(area.bottom - area.top, height), PictureBackground,
                         samples) != BitmapSampling::Sampled)
        return {};
    // A member of a local is not moved by a plain return; without the move the pixels would be
    // copied.
    return std::move(samples.pixels);
}

// The size is settled first because the picture is picked for it. Marks that depend on the editor
// or git are left to the caller.
OverviewPlaceContent FolderPlaceContent(int32_t map, int32_t side, const MapFolderEntry& entry) {
    OverviewPlaceContent place;
    if (entry.state == MapFileState::Readable) {
        place.mapWidth = entry.record.width;
        place.mapHeight = entry.record.height;
        place.cells = entry.record.cells;
        if (entry.pockets) place.marks |= PocketsMark;
    } else {
        GuessedOverviewSize(entry.picture, place.mapWidth, place.mapHeight);
        place.marks = UnavailableMark;
    }
    place.picture = PickOverviewPicture(entry.picture, map, side, place.mapWidth, place.mapHeight);
    return place;
}
