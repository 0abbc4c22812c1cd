// What the two bitmap fuzz targets share: a small 32-bit DIB section selected into a memory DC
// to draw into, and the check that a loaded (or refused) picture leaves no GDI object behind.
#pragma once

#include "graphics/bitmap.h"

#include <cstddef>
#include <cstdint>

namespace fuzzsupport {

class DrawTarget {
public:
    DrawTarget();
    ~DrawTarget();
    DrawTarget(const DrawTarget&) = delete;
    DrawTarget& operator=(const DrawTarget&) = delete;

    HDC dc() const { return dc_; }

private:
    HDC dc_ = nullptr;
    HBITMAP section_ = nullptr;
    HGDIOBJ kept_ = nullptr;
};

// Draws whatever was loaded opaque and transparent at places that clip on every side, reads
// the size back, releases it, and traps when the live GDI object count is not what it was.
void DrawAndRelease(Bitmap& bitmap, const DrawTarget& target, int objectsBefore);

int LiveGdiObjects();

// Whether an info header at `header` asks for pixel memory the loader accepts but that only
// costs time to clear (more than 8 MiB): such inputs are skipped, they take no path of their own.
bool CostlyPicture(const uint8_t* header, size_t available);

}  // namespace fuzzsupport
