// The editor's images: the skin bitmaps from the program's resources and the map pictures
// from the "bmp" folder, loaded once at start and released once at the end.
#include "editor/images.h"

#include "editor/editor_state.h"

#include <cstdio>

Bitmap* SkinImages[SkinImageCount] = {};
Bitmap* MapImages[MapImageCount] = {};
Bitmap* UnnumberedMapImage = nullptr;

namespace {

// Resource ids in slot order: of each pair of states the normal one comes first.
constexpr int SkinResourceIds[SkinImageCount] = {
    2000, 2002, 2001, 2004, 2003, 2006, 2005, 2007, 2008, 2009, 2010, 2011, 2012, 2014, 2013, 2016, 2015,
};

void destroy(Bitmap*& image) {
    delete image;
    image = nullptr;
}

}  // namespace

void LoadImages(HDC dc) {
    ReleaseImages();
    for (int slot = 0; slot < SkinImageCount; ++slot)
        SkinImages[slot] = new Bitmap(dc, SkinResourceIds[slot], editorState.instance);
    UnnumberedMapImage = new Bitmap(dc, "bmp\\M.bmp");
    for (int n = 0; n < MapImageCount - 1; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "bmp\\M%02d.bmp", n);
        MapImages[n] = new Bitmap(dc, name);
    }
    // The last slot stands for "no map loaded yet" and never has a picture.
    MapImages[MapImageCount - 1] = new Bitmap(dc, "");
}

void ReleaseImages() {
    for (Bitmap*& image : SkinImages) destroy(image);
    for (Bitmap*& image : MapImages) destroy(image);
    destroy(UnnumberedMapImage);
}
