// The eight colours of a cells picture, one per cell value, and reading such a picture back into
// cells. The colours are fixed and documented, so a picture can be edited in any image editor
// with exactly these colours and imported again.
#pragma once

#include "cli/png_image.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct CellColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    const char* meaning;
};

// Index: the cell's value 0 to 7 (pass class in bits 0 and 1, no building in bit 2).
extern const std::array<CellColour, 8> CellColours;

// The cell value of a colour; -1 for any other colour.
int32_t CellFromColour(uint8_t red, uint8_t green, uint8_t blue);

// The cells as RGB pixels, one per cell, rows top down.
std::vector<uint8_t> CellsPicture(const std::vector<int32_t>& cells, int32_t width, int32_t height);

struct CellsPictureResult {
    bool ok = false;
    bool sizeMismatch = false;  // the picture is not width x height pixels
    bool notPicture = false;    // not a PNG picture, or a damaged one
    std::string problem;        // what and where, when not ok
};

// Reads a cells picture of exactly width x height pixels into `cells`: refuses another size
// before decoding, and any pixel that is not opaque or not one of the eight colours (naming its
// row and column). `cells` is only changed when the whole picture reads.
CellsPictureResult ReadCellsPicture(const uint8_t* png, size_t size, int32_t width, int32_t height,
                                    std::vector<int32_t>& cells);
