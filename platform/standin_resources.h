// Resources embedded into a native binary from resources/editor.rc, so that the stand-in's
// FindResourceA, LoadResource and LockResource return the same bytes as on Windows.
#pragma once

#include <cstddef>

namespace standin {

struct EmbeddedResource {
    int type;  // 2: RT_BITMAP (info header, palette, pixels); 14: a whole .ico file
    int id;    // resource number
    const unsigned char* bytes;
    size_t size;
};

// Called once from each binary's generated resource table during static initialisation.
bool registerResources(const EmbeddedResource* table, size_t count);

}  // namespace standin
