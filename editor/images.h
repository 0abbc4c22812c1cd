// The editor's images: 17 skin bitmaps from resources, the map pictures from "bmp" files.
#pragma once

#include "graphics/bitmap.h"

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

extern Bitmap* SkinImages[SkinImageCount];
extern Bitmap* MapImages[MapImageCount];
extern Bitmap* UnnumberedMapImage;

void LoadImages(HDC dc);
void ReleaseImages();
