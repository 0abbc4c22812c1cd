// The overview sheet of a folder's 24 maps: where each map's place lies on a square sheet of any
// side, the small picture of a map with its cells' overlay, its number and its state marks,
// drawn into plain 0x00RRGGBB pixels. No editor state, no windows: the editor's overview shows
// the sheet in its view and the command-line companion writes it as a picture.
#pragma once

#include "platform/win32.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

struct MapFolderEntry;

constexpr int32_t OverviewMapCount = 24;
// Places in rows of five, the sheet's last place left empty.
constexpr int32_t OverviewColumns = 5;
// The side of the sheet at its first scale: the editor's view.
constexpr int32_t OverviewSheetSide = 640;

// What the sheet shows of a map's state, as marks on its place.
enum OverviewMark : uint32_t {
    LoadedMark = 1,         // framed: the map the editor has loaded
    UnsavedMark = 2,        // a red square: changes not saved yet
    RecoveryMark = 4,       // a blue square: a recovery copy waits to be offered
    UnavailableMark = 8,    // dimmed: the area file is missing or cannot be read
    OtherVersionMark = 16,  // a magenta square: the file on disk is not what the editor has loaded
    PocketsMark = 32,       // an orange square: ground or air units have pockets on the map
    GitChangedMark = 64,    // a green square: the area file differs from git's last commit
};

// Sheet colours: the background between the places, the frame of the loaded map and of the
// place pointed at.
constexpr uint32_t SheetBackground = 0x2D322E;
constexpr uint32_t LoadedFrameColour = 0xFFFF00;
constexpr uint32_t PointedFrameColour = 0xFFFFFF;
constexpr uint32_t UnsavedMarkColour = 0xE61E1E;
constexpr uint32_t RecoveryMarkColour = 0x2878FF;
constexpr uint32_t OtherVersionMarkColour = 0xFF00FF;
constexpr uint32_t PocketsMarkColour = 0xFF9600;
constexpr uint32_t GitChangedMarkColour = 0x00B450;
// Where no picture covers a map, as in the editor's view.
constexpr uint32_t PictureBackground = 0xD2FFD2;

// The edge of the drawing unit of a sheet (lines, digits, marks): 2 pixels on the editor's view.
int32_t OverviewUnit(int32_t side);
// A map's place on a sheet of `side` pixels; the map at (x, y), or -1 between the places.
RECT OverviewPlace(int32_t map, int32_t side);
int32_t OverviewMapAt(int32_t x, int32_t y, int32_t side);
// Where a map of that many cells has its picture in its place: as large as the place allows
// with a margin for the frame, centred.
RECT OverviewPictureArea(int32_t map, int32_t side, int32_t mapWidth, int32_t mapHeight);

// The pixels of the map's picture (10 pixels a cell) that a small picture of `pixels` pixels
// across a map of `cells` cells shows: the middle of each pixel, scaled back.
std::vector<int32_t> OverviewSamplePoints(int32_t pixels, int32_t cells);

struct OverviewPlaceContent {
    int32_t mapWidth = 64;
    int32_t mapHeight = 64;
    // The picture at the place's size, rows top down (OverviewPictureArea's size); empty: none.
    std::vector<uint32_t> picture;
    // The cells, row-major mapWidth x mapHeight; empty: none known.
    std::vector<int32_t> cells;
    uint32_t marks = 0;
};

// The size a map is drawn at where its area file gives none: its picture's at 10 pixels a cell,
// within the editor's sizes.
void GuessedOverviewSize(const std::filesystem::path& picture, int32_t& width, int32_t& height);
// The picture file made small for a map of that many cells at its place on a sheet of `side`;
// empty when it cannot be read.
std::vector<uint32_t> PickOverviewPicture(const std::filesystem::path& picture, int32_t map, int32_t side,
                                          int32_t width, int32_t height);
// A map's place as its folder alone tells it: the cells of a readable area file and their
// pockets, or dimmed at its picture's size; its picture.
OverviewPlaceContent FolderPlaceContent(int32_t map, int32_t side, const MapFolderEntry& entry);

// Draws the whole sheet into `pixels` (side x side, rows top down): every place's picture with
// its cells' overlay (the greys of the classes, no-building cells tinted red), its number and
// its marks.
void DrawOverviewSheet(uint32_t* pixels, int32_t side, const std::array<OverviewPlaceContent, OverviewMapCount>& places);

// A frame `width` pixels wide just inside a rectangle of the sheet.
void DrawSheetFrame(uint32_t* pixels, int32_t side, const RECT& rect, int32_t width, uint32_t colour);
