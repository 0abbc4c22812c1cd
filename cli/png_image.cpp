// The stb image decoder (PNG only), compiled here for both builds. The decoder
// allocates through a cap: a picture of the sizes the tool takes needs well under a megabyte,
// so a compressed stream that claims to expand into gigabytes fails instead of growing.
#include "cli/png_image.h"

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t DecoderAllocationCap = 16u << 20;

void* CappedMalloc(size_t size) { return size <= DecoderAllocationCap ? std::malloc(size) : nullptr; }
void* CappedRealloc(void* block, size_t size) {
    return size <= DecoderAllocationCap ? std::realloc(block, size) : nullptr;
}

}  // namespace

#define STBI_MALLOC(size) CappedMalloc(size)
#define STBI_REALLOC(block, size) CappedRealloc(block, size)
#define STBI_FREE(block) std::free(block)
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

bool FitsInt(size_t size) { return size <= static_cast<size_t>(INT_MAX); }

// Whether the picture has an image data chunk with no bytes before any with bytes. The decoder
// would then copy nothing to a null pointer (undefined behaviour, found by fuzzing); no encoder
// writes such a chunk, so the picture is refused as damaged instead. Only the chunks' lengths
// and types are read, from the 8-byte signature on, as far as they lie within the data.
bool EmptyImageDataFirst(const uint8_t* data, size_t size) {
    constexpr size_t SignatureSize = 8, ChunkHeader = 8, ChunkFrame = 12;
    if (size < SignatureSize) return false;
    size_t at = SignatureSize;
    // The decoder takes a chunk's length and type even where its data and check value are cut.
    while (size - at >= ChunkHeader) {
        const uint32_t length =
            uint32_t{data[at]} << 24 | uint32_t{data[at + 1]} << 16 | uint32_t{data[at + 2]} << 8 | data[at + 3];
        if (std::memcmp(data + at + 4, "IDAT", 4) == 0) return length == 0;
        if (size - at < ChunkFrame || length > size - at - ChunkFrame) return false;
        at += ChunkFrame + length;
    }
    return false;
}

}  // namespace

bool PngSize(const uint8_t* data, size_t size, int32_t& width, int32_t& height) {
    int w = 0, h = 0, channels = 0;
    if (!FitsInt(size) || !stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels)) return false;
    width = w;
    height = h;
    return true;
}

PngDecodeResult DecodePng(const uint8_t* data, size_t size, int32_t maxWidth, int32_t maxHeight, PngImage& image,
                          std::string& problem) {
    image = PngImage{};
    int32_t width = 0, height = 0;
    if (!PngSize(data, size, width, height)) {
        const char* reason = stbi_failure_reason();
        problem = reason ? reason : "not a PNG picture";
        return PngDecodeResult::NotPng;
    }
    if (width <= 0 || height <= 0 || width > maxWidth || height > maxHeight) return PngDecodeResult::TooLarge;
    if (EmptyImageDataFirst(data, size)) {
        problem = "an empty image data chunk";
        return PngDecodeResult::Damaged;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        problem = reason ? reason : "damaged picture data";
        return PngDecodeResult::Damaged;
    }
    if (w != width || h != height) {
        stbi_image_free(pixels);
        problem = "the picture's size changed while decoding";
        return PngDecodeResult::Damaged;
    }
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return PngDecodeResult::Ok;
}
