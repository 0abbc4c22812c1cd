// Writing PNG pictures, fast: 8-bit RGB or RGBA, laid out and filtered by stb's writer and
// compressed by libdeflate. Lossless; any PNG reader reads the pixels back.
#pragma once

#include <cstdint>
#include <vector>

// Encodes rows of RGB (3 channels) or RGBA (4) pixels, without padding. False when encoding
// failed (a size out of range, no memory).
bool EncodePng(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels, std::vector<uint8_t>& png);
// The same for 32-bit pixels 0x00RRGGBB, as a 32-bit DIB section holds them (rows top down,
// without padding), written as an RGB picture. The encoder works in the pixels' own memory, so
// they are lost, whether it succeeds or not.
bool EncodePngXrgbInPlace(uint32_t* pixels, int32_t width, int32_t height, std::vector<uint8_t>& png);
