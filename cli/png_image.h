// Reading PNG pictures in memory through the stb image decoder, compiled into this program: a
// picture is decoded into RGBA only after its header has shown a size within the caller's
// limits, with every allocation of the decoder capped, so no input can make it take more than
// a few megabytes. Writing them is cli/png_encoder.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct PngImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes per pixel, rows top down
};

enum class PngDecodeResult {
    Ok,
    NotPng,    // not a PNG picture, or its header is damaged
    TooLarge,  // the header gives a size beyond the limits; nothing was decoded
    Damaged,   // the header was fine, the picture data is not
};

// Decodes a PNG whose header gives at most maxWidth x maxHeight pixels. `problem` holds the
// decoder's reason for NotPng and Damaged.
PngDecodeResult DecodePng(const uint8_t* data, size_t size, int32_t maxWidth, int32_t maxHeight, PngImage& image,
                          std::string& problem);
// The size a PNG's header gives, without decoding; false when it is not a PNG.
bool PngSize(const uint8_t* data, size_t size, int32_t& width, int32_t& height);
