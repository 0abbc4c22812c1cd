// Fuzzes the PNG side of 'import': the cells picture reader for both map sizes, and the PNG
// decoder under it with a wider size limit. A picture that reads gives one cell 0 to 7 per pixel
// and comes back the same through export's own encoder; a decoded picture has the size its
// header gave. Memory stays bounded: the decoder's allocations are capped, and the fuzz script
// runs this target with a low malloc limit.
#include "cli/cell_colours.h"
#include "cli/png_encoder.h"
#include "cli/png_image.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& [width, height] : {std::pair{64, 64}, std::pair{96, 80}}) {
        std::vector<int32_t> cells{-1};
        const CellsPictureResult read = ReadCellsPicture(data, size, width, height, cells);
        if (!read.ok) {
            if (read.problem.empty() || cells != std::vector<int32_t>{-1}) std::abort();
            continue;
        }
        if (cells.size() != static_cast<size_t>(width) * height) std::abort();
        for (const int32_t cell : cells)
            if (cell < 0 || cell > 7) std::abort();
        const std::vector<uint8_t> rgb = CellsPicture(cells, width, height);
        std::vector<uint8_t> png;
        std::vector<int32_t> again;
        if (!EncodePng(rgb.data(), width, height, 3, png) ||
            !ReadCellsPicture(png.data(), png.size(), width, height, again).ok || again != cells)
            std::abort();
    }

    PngImage image;
    std::string problem;
    int32_t width = 0, height = 0;
    const PngDecodeResult decoded = DecodePng(data, size, 256, 256, image, problem);
    if (decoded == PngDecodeResult::Ok) {
        if (!PngSize(data, size, width, height) || image.width != width || image.height != height ||
            image.rgba.size() != static_cast<size_t>(width) * height * 4)
            std::abort();
    } else if (decoded == PngDecodeResult::TooLarge) {
        if (!PngSize(data, size, width, height) || (width > 0 && width <= 256 && height > 0 && height <= 256))
            std::abort();
    }
    return 0;
}
