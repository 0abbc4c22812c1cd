// The colours of the cells picture and the conversion in both directions.
#include "cli/cell_colours.h"

#include <cstdio>

// Converts between cell values and pixel colours through one table whose index is the cell value.
// Writing looks a colour up by index; reading searches for the colour and returns the index it was
// found at. Both therefore rely on the eight colours staying distinct and in this order: moving an
// entry changes what pictures already written mean.
const std::array<CellColour, 8> CellColours = {{
    {255, 255, 255, "everyone passes"},
    {255, 216, 0, "ground units may not pass"},
    {0, 162, 232, "air units may not pass"},
    {0, 0, 0, "nobody passes"},
    {255, 128, 128, "everyone passes, no building"},
    {255, 128, 0, "ground units may not pass, no building"},
    {128, 64, 192, "air units may not pass, no building"},
    {128, 0, 0, "nobody passes, no building"},
}};

// Matches all three channels exactly, with no nearest colour: (255, 216, 0) gives 1, but (255,
// 216, 1) gives -1.
int32_t CellFromColour(uint8_t red, uint8_t green, uint8_t blue) {
    for (size_t value = 0; value < CellColours.size(); ++value) {
        const CellColour& c = CellColours[value];
        if (c.red == red && c.green == green && c.blue == blue) return static_cast<int32_t>(value);
    }
    return -1;
}

// Neither size may be negative, since the cast to size_t would turn it into a huge count.
std::vector<uint8_t> CellsPicture(const std::vector<int32_t>& cells, int32_t width, int32_t height) {
    std::vector<uint8_t> rgb;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    rgb.reserve(count * 3);
    for (size_t i = 0; i < count; ++i) {
        // The mask keeps the index inside the table: 13 becomes 5, and -1 becomes 7. Cells beyond
        // the end of a short vector are drawn as 0, so the picture always has width x height
        // pixels.
        const CellColour& c = CellColours[static_cast<size_t>((i < cells.size() ? cells[i] : 0) & 7)];
        rgb.push_back(c.red);
        rgb.push_back(c.green);
        rgb.push_back(c.blue);
    }
    return rgb;
}

CellsPictureResult ReadCellsPicture(const uint8_t* png, size_t size, int32_t width, int32_t height,
                                    std::vector<int32_t>& cells) {
    CellsPictureResult result;
    int32_t pictureWidth = 0, pictureHeight = 0;
    std::string reason;
    if (!PngSize(png, size, pictureWidth, pictureHeight)) {
        result.notPicture = true;
        result.problem = "is not a PNG picture";
        return result;
    }
    if (pictureWidth != width || pictureHeight != height) {
        result.sizeMismatch = true;
        result.problem = "is " + std::to_string(pictureWidth) + " x " + std::to_string(pictureHeight) +
                         " pixels; the map has " + std::to_string(width) + " x " + std::to_string(height) +
                         " cells, one pixel each";
        return result;
    }
    PngImage image;
    if (DecodePng(png, size, width, height, image, reason) != PngDecodeResult::Ok) {
        result.notPicture = true;
        result.problem = "is a damaged PNG picture (" + reason + ")";
        return result;
    }
    std::vector<int32_t> read(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (size_t i = 0; i < read.size(); ++i) {
        const uint8_t* p = &image.rgba[i * 4];
        // Alpha is tested before the colour, so a half-transparent black pixel is refused instead
        // of being read as 3.
        const int32_t value = p[3] == 255 ? CellFromColour(p[0], p[1], p[2]) : -1;
        if (value < 0) {
            char text[200];
            // Turns the running index back into a position counted from 0: with width 40, index 85
            // is row 2, column 5.
            const int row = static_cast<int>(i / static_cast<size_t>(width));
            const int column = static_cast<int>(i % static_cast<size_t>(width));
            if (p[3] != 255)
                std::snprintf(text, sizeof text, "row %d, column %d: the pixel is not opaque (alpha %d)", row, column,
                              p[3]);
            else
                std::snprintf(text, sizeof text,
                              "row %d, column %d: the colour (%d, %d, %d) is none of the eight cell colours", row,
                              column, p[0], p[1], p[2]);
            // A bad pixel sets neither sizeMismatch nor notPicture; only ok and the text tell of
            // it.
            result.problem = text;
            return result;
        }
        read[i] = value;
    }
    cells = std::move(read);
    result.ok = true;
    return result;
}
