// The editor's images: the skin bitmaps from the program's resources and "bmp\M.bmp", loaded at
// start and released at the end, and the map pictures from the "bmp" folder, each read when its
// map is loaded and read again when its file has changed since.
#include "editor/images.h"

#include "editor/editor_state.h"

#include <cstdint>
#include <cstdio>
#include <string>

std::array<std::unique_ptr<Bitmap>, SkinImageCount> SkinImages;
std::array<std::unique_ptr<Bitmap>, MapImageCount> MapImages;
std::unique_ptr<Bitmap> UnnumberedMapImage;

namespace {

// The one scaled copy kept: of which reading of which picture, at which cell size.
struct ScaledPicture {
    std::unique_ptr<Bitmap> image;
    int map = -1;
    uint64_t reading = 0;
    int32_t cellSize = 0;
};
ScaledPicture scaledPicture;

// What a picture file was when it was read: its size and the time it was last written. A file
// that could not be opened has none.
struct PictureStamp {
    bool found = false;
    uint64_t size = 0;
    uint64_t written = 0;
    bool operator==(const PictureStamp&) const = default;
};
std::array<PictureStamp, MapImageCount> stamps;
// Which reading of the files each slot holds: a slot read again gets a new number.
std::array<uint64_t, MapImageCount> readings;
uint64_t lastReading = 0;

std::string MapPictureName(int map) {
    char name[16];
    std::snprintf(name, sizeof name, "bmp\\M%02d.bmp", map);
    return name;
}

PictureStamp StampOf(const std::string& name) {
    PictureStamp stamp;
    HANDLE file = CreateFileA(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return stamp;
    BY_HANDLE_FILE_INFORMATION info = {};
    if (GetFileInformationByHandle(file, &info)) {
        stamp.found = true;
        stamp.size = uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
        stamp.written = uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32 | info.ftLastWriteTime.dwLowDateTime;
    }
    CloseHandle(file);
    return stamp;
}

}  // namespace

void LoadImages(HDC dc) {
    ReleaseImages();
    for (int slot = 0; slot < SkinImageCount; ++slot)
        SkinImages[slot] = std::make_unique<Bitmap>(dc, SkinResourceIds[slot], editorState.instance);
    UnnumberedMapImage = std::make_unique<Bitmap>(dc, "bmp\\M.bmp");
    // The map pictures come when their maps are loaded. The last slot stands for "no map loaded
    // yet" and never has a picture.
    for (auto& image : MapImages) image = std::make_unique<Bitmap>();
}

void ReadMapPicture(int map, HDC dc) {
    for (int n = 0; n < MapImageCount; ++n) {
        if (n == map || !MapImages[n]) continue;
        MapImages[n] = std::make_unique<Bitmap>();
        stamps[n] = PictureStamp{};
    }
    if (map < 0 || map >= NoMapLoaded) return;
    const std::string name = MapPictureName(map);
    const PictureStamp stamp = StampOf(name);
    if (MapImages[map] && MapImages[map]->bitmapHandle() && stamp.found && stamp == stamps[map]) return;
    MapImages[map] = std::make_unique<Bitmap>(dc, name.c_str());
    stamps[map] = stamp;
    readings[map] = ++lastReading;
}

void ReadFolderPictures(HDC dc) {
    UnnumberedMapImage = std::make_unique<Bitmap>(dc, "bmp\\M.bmp");
    ReadMapPicture(NoMapLoaded, dc);
}

void ReleaseImages() {
    scaledPicture = ScaledPicture{};
    stamps = {};
    for (auto& image : SkinImages) image.reset();
    for (auto& image : MapImages) image.reset();
    UnnumberedMapImage.reset();
}

const Bitmap* MapPictureAt(int map, int32_t cellSize, HDC dc) {
    // The pictures have 10 pixels a cell.
    constexpr int32_t PictureCellSize = 10;
    const Bitmap* picture = map >= 0 && map < MapImageCount && MapImages[map] && MapImages[map]->bitmapHandle()
                                ? MapImages[map].get()
                                : nullptr;
    if (!picture || cellSize == PictureCellSize || cellSize <= 0) {
        scaledPicture = ScaledPicture{};
        return picture;
    }
    if (scaledPicture.map != map || scaledPicture.reading != readings[map] || scaledPicture.cellSize != cellSize) {
        scaledPicture = ScaledPicture{std::make_unique<Bitmap>(), map, readings[map], cellSize};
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
