// The PNG writer of render and export: stb's writer lays out the file and chooses each row's
// filter, and libdeflate, through the writer's hook for its compressor, compresses the rows in
// place of the writer's own deflate, which was most of a render's time. The level is chosen by
// measurement (docs/performance.md): a render well below ImageMagick's time, with no larger a
// file than ImageMagick's zlib makes of the same pixels.
#include "cli/png_encoder.h"

#include <libdeflate.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

namespace {

constexpr int CompressionLevel = 7;

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// The writer's compressor: the filtered rows as one zlib stream in memory from malloc, which
// the writer frees; null when there is no memory for it. The writer's quality setting is left
// aside for the level above.
unsigned char* CompressRows(unsigned char* data, int size, int* compressedSize, int /*quality*/) {
    *compressedSize = 0;
    if (size < 0) return nullptr;
    const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
        libdeflate_alloc_compressor(CompressionLevel));
    if (!compressor) return nullptr;
    const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), static_cast<size_t>(size));
    if (bound > static_cast<size_t>(INT_MAX)) return nullptr;
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    if (!out) return nullptr;
    const size_t written =
        libdeflate_zlib_compress(compressor.get(), data, static_cast<size_t>(size), out, bound);
    if (written == 0) {
        std::free(out);
        return nullptr;
    }
    *compressedSize = static_cast<int>(written);
    return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS CompressRows
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

bool EncodePng(const uint8_t* pixels, int32_t width, int32_t height, int32_t channels, std::vector<uint8_t>& png) {
    png.clear();
    if (!pixels || width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return false;
    // The writer counts the filtered rows, a filter byte and the pixels each, in an int.
    const int64_t rowBytes = int64_t{width} * channels;
    if ((rowBytes + 1) * height > INT_MAX) return false;
    int size = 0;
    unsigned char* written = stbi_write_png_to_mem(pixels, static_cast<int>(rowBytes), width, height, channels, &size);
    if (!written) return false;
    bool ok = size > 0;
    try {
        if (ok) png.assign(written, written + size);
    } catch (const std::bad_alloc&) {
        png.clear();
        ok = false;
    }
    STBIW_FREE(written);
    return ok;
}

bool EncodePngXrgbInPlace(uint32_t* pixels, int32_t width, int32_t height, std::vector<uint8_t>& png) {
    png.clear();
    if (!pixels || width <= 0 || height <= 0 || int64_t{width} * 3 + 1 > INT_MAX / height) return false;
    // Each pixel's red, green and blue overwrite the front of the pixels in order: pixel i's
    // three bytes go where pixel i's four began or before, so no pixel is overwritten unread.
    auto* rgb = reinterpret_cast<uint8_t*>(pixels);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    for (size_t i = 0; i < count; ++i) {
        const uint32_t pixel = pixels[i];
        rgb[i * 3] = static_cast<uint8_t>(pixel >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(pixel >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(pixel);
    }
    return EncodePng(rgb, width, height, 3, png);
}
