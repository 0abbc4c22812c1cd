// Fuzzes loading a bitmap resource: each input is handed out by FindResourceA and LoadResource
// as the bytes of a bitmap resource (info header, palette, pixels), loaded, drawn and released.
// The stand-in's resource table only grows, so each input length gets one resource number and
// one buffer of exactly that length, refilled for every input of that length; reading past the
// input is then reading past the buffer.
#include "fuzz/bitmap_fuzz_support.h"

#include "platform/standin_resources.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr int FirstId = 0x1000;
constexpr size_t MaxLength = 0xFFFF - FirstId;

struct Slot {
    std::unique_ptr<unsigned char[]> bytes;
    int id;
};

// The resource number whose bytes are now a copy of the input.
int ResourceFor(const uint8_t* data, size_t size) {
    static std::map<size_t, Slot> slots;
    auto found = slots.find(size);
    if (found == slots.end()) {
        Slot slot{std::unique_ptr<unsigned char[]>(new unsigned char[size > 0 ? size : 1]),
                  FirstId + static_cast<int>(size)};
        const standin::EmbeddedResource entry{2, slot.id, slot.bytes.get(), size};
        if (!standin::registerResources(&entry, 1)) {
            std::abort();
        }
        found = slots.emplace(size, std::move(slot)).first;
    }
    if (size > 0) {
        std::memcpy(found->second.bytes.get(), data, size);
    }
    return found->second.id;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::DrawTarget target;
    if (size > MaxLength || fuzzsupport::CostlyPicture(data, size)) {
        return -1;
    }
    const int id = ResourceFor(data, size);

    const int before = fuzzsupport::LiveGdiObjects();
    Bitmap bitmap;
    const bool loaded = bitmap.loadFromResource(target.dc(), id, GetModuleHandleA(nullptr));
    if (loaded != (bitmap.bitmapHandle() != nullptr)) {
        std::abort();
    }
    fuzzsupport::DrawAndRelease(bitmap, target, before);
    return 0;
}
