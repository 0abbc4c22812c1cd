// The editor's images: 17 skin bitmaps from resources, the map pictures from "bmp" files.
#pragma once

#include "graphics/bitmap.h"
#include "widgets/widget_list.h"

#include <array>
#include <memory>

constexpr int SkinImageCount = 17;
constexpr int MapImageCount = 25;

enum SkinSlot : int {
    PanelBackground = 0,
    ButtonLeftNormal = 1,
    ButtonLeftLit = 2,
    ButtonMiddleNormal = 3,
    ButtonMiddleLit = 4,
    ButtonRightNormal = 5,
    ButtonRightLit = 6,
    AltButtonLeft = 7,
    AltButtonMiddle = 8,
    AltButtonRight = 9,
    VThumbTop = 10,
    VThumbMiddle = 11,
    VThumbBottom = 12,
    SquareButtonADark = 13,
    SquareButtonALight = 14,
    SquareButtonBDark = 15,
    SquareButtonBLight = 16,
};

// Resource ids in slot order: of each pair of states the normal one comes first.
constexpr int SkinResourceIds[SkinImageCount] = {
    2000, 2002, 2001, 2004, 2003, 2006, 2005, 2007, 2008, 2009, 2010, 2011, 2012, 2014, 2013, 2016, 2015,
};

// Each holder owns its images; a slot is empty before LoadImages and after ReleaseImages.
extern std::array<std::unique_ptr<Bitmap>, SkinImageCount> SkinImages;
extern std::array<std::unique_ptr<Bitmap>, MapImageCount> MapImages;
extern std::unique_ptr<Bitmap> UnnumberedMapImage;

// At start: the skins and "bmp\M.bmp"; the map slots stay empty.
void LoadImages(HDC dc);
void ReleaseImages();
// Reads the picture of map `map` ("bmp\Mnn.bmp") unless its slot holds it already as its file
// is now (same size, same time of writing), and empties every other map slot: memory holds the
// picture in use. A picture that cannot be read leaves the slot without one.
void ReadMapPicture(int map, HDC dc);
// The pictures of a new working folder: "bmp\M.bmp" read anew and every map slot emptied; the
// skins, which come from the program, stay.
void ReadFolderPictures(HDC dc);

// The picture of map slot `map` as the view shows it at `cellSize` screen pixels a cell: the
// picture itself at 10 pixels (its own scale), else a copy scaled to the cell size, made when
// first asked for and kept while that picture is shown at that size. Null when the slot has no
// picture.
const Bitmap* MapPictureAt(int map, int32_t cellSize, HDC dc);

// The skin images the widgets are drawn from.
WidgetSkins EditorWidgetSkins();
