// Pixels picked from a .bmp file's picture at a grid of points, for small copies of large
// pictures: a 24-bit picture is read only on the rows the points lie on; any other picture the
// loader takes is loaded whole and picked from. The same pixels the loader would show there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

enum class BitmapSampling { Sampled, Missing, Refused };

struct BitmapSamples {
    int32_t pictureWidth = 0;  // the picture's own size
    int32_t pictureHeight = 0;
    // Row by row, one per (column point, row point): 0x00RRGGBB; `outside` where a point lies
    // beyond the picture.
    std::vector<uint32_t> pixels;
};

// Picks the pixel at (xs[i], ys[j]) of the picture for every i and j, rows top down.
BitmapSampling SampleBitmapFile(const std::filesystem::path& file, const std::vector<int32_t>& xs,
                                const std::vector<int32_t>& ys, uint32_t outside, BitmapSamples& samples);
