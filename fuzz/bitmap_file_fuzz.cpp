// Fuzzes loading a .bmp file: each input is written to a file in a memory-backed folder,
// loaded through CreateFileA and ReadFile, drawn into a small DIB section and released.
#include "fuzz/bitmap_fuzz_support.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string InputPath() {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/vell-fuzz-bmp-" + std::to_string(getpid()) + ".bmp";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = InputPath();
    static fuzzsupport::DrawTarget target;
    if (size > 14 && fuzzsupport::CostlyPicture(data + 14, size - 14)) {
        return -1;
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::fclose(file);

    const int before = fuzzsupport::LiveGdiObjects();
    Bitmap bitmap;
    const bool loaded = bitmap.loadFromFile(target.dc(), path.c_str());
    if (loaded != (bitmap.bitmapHandle() != nullptr)) {
        std::abort();
    }
    fuzzsupport::DrawAndRelease(bitmap, target, before);
    return 0;
}
