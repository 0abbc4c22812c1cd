// The editor's images: the skin bitmaps from the program's resources and the map pictures
// from the "bmp" folder, loaded once at start and released once at the end.
#include "editor/images.h"

#include "editor/editor_state.h"

#include <cstdio>

std::array<std::unique_ptr<Bitmap>, SkinImageCount> SkinImages;
std::array<std::unique_ptr<Bitmap>, MapImageCount> MapImages;
std::unique_ptr<Bitmap> UnnumberedMapImage;

namespace {

// The one scaled copy kept: of which picture, at which cell size.
struct ScaledPicture {
    std::unique_ptr<Bitmap> image;
    const Bitmap* source = nullptr;
    int32_t cellSize = 0;
};
ScaledPicture scaledPicture;

}  // namespace

void LoadImages(HDC dc) {
    ReleaseImages();
    for (int slot = 0; slot < SkinImageCount; ++slot)
        SkinImages[slot] = std::make_unique<Bitmap>(dc, SkinResourceIds[slot], editorState.instance);
    UnnumberedMapImage = std::make_unique<Bitmap>(dc, "bmp\\M.bmp");
    for (int n = 0; n < MapImageCount - 1; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "bmp\\M%02d.bmp", n);
        MapImages[n] = std::make_unique<Bitmap>(dc, name);
    }
    // The last slot stands for "no map loaded yet" and never has a picture.
    MapImages[NoMapLoaded] = std::make_unique<Bitmap>(dc, "");
}

void ReleaseImages() {
    scaledPicture = ScaledPicture{};
    for (auto& image : SkinImages) image.reset();
    for (auto& image : MapImages) image.reset();
    UnnumberedMapImage.reset();
}

const Bitmap* MapPictureAt(int map, int32_t cellSize, HDC dc) {
    // The pictures have 10 pixels a cell.
    constexpr int32_t PictureCellSize = 10;
    const Bitmap* picture =
        map >= 0 && map < MapImageCount && MapImages[map] && MapImages[map]->bitmapHandle() ? MapImages[map].get()
                                                                                             : nullptr;
    if (!picture || cellSize == PictureCellSize || cellSize <= 0) {
        scaledPicture = ScaledPicture{};
        return picture;
    }
    if (scaledPicture.source != picture || scaledPicture.cellSize != cellSize) {
        scaledPicture = ScaledPicture{std::make_unique<Bitmap>(), picture, cellSize};
        scaledPicture.image->createScaled(dc, *picture, cellSize, PictureCellSize);
    }
    return scaledPicture.image->bitmapHandle() ? scaledPicture.image.get() : nullptr;
}

WidgetSkins EditorWidgetSkins() {
    WidgetSkins skins;
    skins.buttonLeft[0] = SkinImages[ButtonLeftNormal].get();
    skins.buttonLeft[1] = SkinImages[ButtonLeftLit].get();
    skins.buttonMiddle[0] = SkinImages[ButtonMiddleNormal].get();
    skins.buttonMiddle[1] = SkinImages[ButtonMiddleLit].get();
    skins.buttonRight[0] = SkinImages[ButtonRightNormal].get();
    skins.buttonRight[1] = SkinImages[ButtonRightLit].get();
    skins.vThumbTop = SkinImages[VThumbTop].get();
    skins.vThumbMiddle = SkinImages[VThumbMiddle].get();
    skins.vThumbBottom = SkinImages[VThumbBottom].get();
    return skins;
}
