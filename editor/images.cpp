// The editor's images: the skin bitmaps from the program's resources and "bmp\M.bmp", loaded at
// start and released at the end, and the map pictures from the "bmp" folder, each read when its
// map is loaded and read again when its file has changed since.
#include "editor/images.h"

#include "editor/editor_state.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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

uint32_t LittleEndian(const unsigned char* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// The size of a signed 32-bit field (a bottom-up or top-down height).
uint64_t Magnitude(uint32_t field) {
    return static_cast<uint64_t>(std::abs(static_cast<int64_t>(static_cast<int32_t>(field))));
}

// Whether an open picture file holds the pixels the loader will read from it: a file still being
// written (or cut short) ends before them. The loader reads the rows the size and depth give, or
// fewer where the header's image size says so; a run-length coded picture, the image size (the
// file's own where none is given). A file that is no bitmap at all counts as whole: reading it
// tells the rest.
bool PictureFileIsWhole(HANDLE file, uint64_t fileSize) {
    unsigned char head[54] = {};
    DWORD got = 0;
    if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER ||
        !ReadFile(file, head, sizeof head, &got, nullptr))
        return false;
    if (got >= 2 && (head[0] != 'B' || head[1] != 'M')) return true;
    if (got < 18) return false;
    const uint64_t declaredFileSize = LittleEndian(head + 2, 4);
    const uint64_t pixelsAt = LittleEndian(head + 10, 4);
    const uint32_t infoSize = LittleEndian(head + 14, 4);
    uint64_t width = 0, height = 0, bitsPerPixel = 0, compression = BI_RGB, imageSize = 0;
    if (infoSize == 12) {
        if (got < 26) return false;
        width = LittleEndian(head + 18, 2);
        height = LittleEndian(head + 20, 2);
        bitsPerPixel = LittleEndian(head + 24, 2);
    } else {
        if (got < 54) return false;
        width = Magnitude(LittleEndian(head + 18, 4));
        height = Magnitude(LittleEndian(head + 22, 4));
        bitsPerPixel = LittleEndian(head + 28, 2);
        compression = LittleEndian(head + 30, 4);
        imageSize = LittleEndian(head + 34, 4);
    }
    uint64_t pixelBytes = 0;
    if (compression == BI_RGB || compression == BI_BITFIELDS) {
        pixelBytes = (width * bitsPerPixel + 31) / 32 * 4 * height;
        if (imageSize != 0) pixelBytes = std::min(pixelBytes, imageSize);
    } else {
        pixelBytes = imageSize != 0 ? imageSize : declaredFileSize - std::min(pixelsAt, declaredFileSize);
    }
    return fileSize >= pixelsAt + pixelBytes;
}

std::array<PictureStamp, MapImageCount> stamps;
// Which reading of the files each slot holds: a slot read again gets a new number.
std::array<uint64_t, MapImageCount> readings;
uint64_t lastReading = 0;

std::string MapPictureName(int map) {
    char name[16];
    std::snprintf(name, sizeof name, "bmp\\M%02d.bmp", map);
    return name;
}

// `whole`: the file holds all its picture (see PictureFileIsWhole).
PictureStamp StampOf(const std::string& name, bool& whole) {
    PictureStamp stamp;
    whole = false;
    HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return stamp;
    BY_HANDLE_FILE_INFORMATION info = {};
    if (GetFileInformationByHandle(file, &info)) {
        stamp.found = true;
        stamp.size = uint64_t{info.nFileSizeHigh} << 32 | info.nFileSizeLow;
        stamp.written = uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32 | info.ftLastWriteTime.dwLowDateTime;
        whole = PictureFileIsWhole(file, stamp.size);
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
    bool whole = false;
    const PictureStamp stamp = StampOf(name, whole);
    if (MapImages[map] && MapImages[map]->bitmapHandle() && stamp.found && stamp == stamps[map]) return;
    // A picture still being written is read once it is whole; until then the last whole one
    // stays (or none, when there was none).
    if (stamp.found && !whole) return;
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
