// make_demo DIR: writes a demo working folder for the editor, the same bytes on every run:
// the area files "M00.map" to "M23.map" with trailing data, their preview pictures
// "bmp/M00.bmp" to "bmp/M23.bmp", "bmp/M.bmp", the prefix "pref.srf" and the picture "M.jpg".
#include "maps/area_map_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// jpeglib.h needs FILE declared before it.
#include <jpeglib.h>

namespace fs = std::filesystem;

namespace {

// PixelColour paints at both of these scales. A 64x64 map gives a 640x640 preview at 10 pixels per
// cell and a 2048x2048 M.jpg at 32.
constexpr int PixelsPerCell = 10;
constexpr int PackagePixelsPerCell = 32;

// Border and Cliff end up as the same cell value in CellValue, but stay apart here because
// PixelColour paints them differently.
enum class Terrain { Grass, Water, Cliff, Border, NoAir, BasePlate };

struct Rgb {
    int r, g, b;
};

// One generated map, filled by MakeMap and then only read. Both vectors run row by row, so cell
// (x, y) is at y * width + x. The water level is kept because PixelColour shades water and grass
// by their distance from it.
struct DemoMap {
    int number = 0;
    int width = 0;
    int height = 0;
    std::vector<double> elevation;  // per cell, 0 to 1
    std::vector<Terrain> terrain;   // per cell
    double waterLevel = 0;
    double cliffLevel = 0;
};

// Mixes two coordinates and a seed into 32 bits. It keeps no state and relies on unsigned
// wrap-around, so the same arguments give the same value on every run, and the demo files depend
// on that.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ x * 0x85EBCA77u ^ y * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// Dividing by 2^32 - 1 makes both 0 and 1 possible results.
double Unit(uint32_t x, uint32_t y, uint32_t seed) { return Hash(x, y, seed) / 4294967295.0; }

// Maps 0 to 0 and 1 to 1 with a flat slope at both ends, so the noise shows no creases along
// lattice lines. For example, 0.25 becomes 0.15625.
double SmoothStep(double t) { return t * t * (3 - 2 * t); }

// Value noise on a lattice of the given spacing, smoothly interpolated.
double ValueNoise(double x, double y, double spacing, uint32_t seed) {
    const double fx = x / spacing;
    const double fy = y / spacing;
    // Floor, unlike a plain cast, also rounds negative coordinates down, so fx - ix stays within 0
    // to 1.
    const int ix = static_cast<int>(std::floor(fx));
    const int iy = static_cast<int>(std::floor(fy));
    const double tx = SmoothStep(fx - ix);
    const double ty = SmoothStep(fy - iy);
    auto at = [&](int dx, int dy) {
        return Unit(static_cast<uint32_t>(ix + dx + 1000), static_cast<uint32_t>(iy + dy + 1000), seed);
    };
    // Blends along x on the lattice lines above and below the point, then between those two
    // results along y.
    const double top = at(0, 0) + (at(1, 0) - at(0, 0)) * tx;
    const double bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * tx;
    return top + (bottom - top) * ty;
}

// Elevation at a point given in cells.
double Elevation(double x, double y, uint32_t seed) {
    // The weights add up to 1, so the sum stays within 0 to 1 like each layer. The 16-cell layer
    // shapes the land and the finer ones roughen it. Each layer has its own seed, so their
    // lattices do not repeat one another.
    return 0.55 * ValueNoise(x, y, 16, seed) + 0.3 * ValueNoise(x, y, 7, seed + 1) +
           0.15 * ValueNoise(x, y, 3, seed + 2);
}

// Picks maps 3, 7, 11, 15, 19 and 23 of the 24, which MakeMap makes 96x80 instead of 64x64.
bool IsLargeMap(int number) { return number % 4 == 3; }

struct Disc {
    int x, y, radius;
};

// Two opposite corners, or all four on a large map. On a 64x64 map the centres are (9, 9) and (54,
// 54). With radius 4 and the 3-cell ring MakeMap adds, a base reaches cells 2 to 16 or 47 to 61,
// clear of the border.
std::vector<Disc> Bases(const DemoMap& map) {
    std::vector<Disc> bases = {{9, 9, 4}, {map.width - 10, map.height - 10, 4}};
    if (IsLargeMap(map.number)) {
        bases.push_back({map.width - 10, 9, 4});
        bases.push_back({9, map.height - 10, 4});
    }
    return bases;
}

// One or two zones with radius 3 to 5, centred in the middle half of the map: 16 to 47 on a
// 64-cell side. Position and radius come from different bits of a single hash.
std::vector<Disc> NoAirZones(const DemoMap& map) {
    std::vector<Disc> zones;
    const int count = 1 + static_cast<int>(Hash(map.number, 7, 99) % 2);
    for (int i = 0; i < count; ++i) {
        const uint32_t h = Hash(map.number, i, 1234);
        const int x = map.width / 4 + static_cast<int>(h % static_cast<uint32_t>(map.width / 2));
        const int y = map.height / 4 + static_cast<int>((h >> 12) % static_cast<uint32_t>(map.height / 2));
        zones.push_back({x, y, 3 + static_cast<int>((h >> 24) % 3)});
    }
    return zones;
}

// Compares squared distances in whole numbers, and a cell exactly on the radius counts as inside.
// For radius 4, the offset (5, 4) gives 41: outside 16, but inside 49 when extra is 3.
bool Inside(const Disc& disc, int x, int y, int extra = 0) {
    const int dx = x - disc.x;
    const int dy = y - disc.y;
    const int r = disc.radius + extra;
    return dx * dx + dy * dy <= r * r;
}

// The values must not be empty. They are taken by copy because nth_element reorders them, while
// the caller's cells must keep their places. With 4096 cells, 0.14 selects sorted index 573; the
// min keeps a fraction of 1 on the last value.
double Quantile(std::vector<double> values, double fraction) {
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * values.size()));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

// Works in two passes, because the water and cliff levels are quantiles of the whole map and every
// elevation must exist before any cell is classified.
DemoMap MakeMap(int number) {
    DemoMap map;
    map.number = number;
    map.width = IsLargeMap(number) ? 96 : 64;
    map.height = IsLargeMap(number) ? 80 : 64;
    // PixelColour derives its seed by the same formula to recompute the elevation between cell
    // centres. Change both together, or the shading will no longer follow the terrain.
    const uint32_t seed = 7919u * static_cast<uint32_t>(number + 1);
    const size_t count = static_cast<size_t>(map.width * map.height);
    map.elevation.resize(count);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            double e = Elevation(x + 0.5, y + 0.5, seed);
            // Every third map has a river winding across it.
            if (number % 3 == 0) {
                // On a 64-row map the river's centre line swings about 10.7 rows either side of
                // row 32. The cut is 0.35 deep on that line and fades to nothing about 2.9 cells
                // away.
                const double centre = map.height / 2.0 + map.height / 6.0 * std::sin(x / 9.0 + number);
                e -= std::max(0.0, 0.35 - std::abs(y - centre) * 0.12);
            }
            map.elevation[static_cast<size_t>(y * map.width + x)] = e;
        }
    }
    // Taking levels from the map's own heights gives each map similar shares whatever its seed:
    // about 14% water and 7% cliff before zones, bases and border are applied.
    map.waterLevel = Quantile(map.elevation, 0.14);
    map.cliffLevel = Quantile(map.elevation, 0.93);

    const std::vector<Disc> bases = Bases(map);
    const std::vector<Disc> zones = NoAirZones(map);
    map.terrain.resize(count);
    for (int y = 0; y < map.height; ++y) {
        for (int x = 0; x < map.width; ++x) {
            const size_t i = static_cast<size_t>(y * map.width + x);
            const double e = map.elevation[i];
            Terrain t = e < map.waterLevel ? Terrain::Water : e > map.cliffLevel ? Terrain::Cliff : Terrain::Grass;
            for (const Disc& zone : zones) {
                // A zone replaces only grass, so water and cliffs within it stay as they are.
                if (t == Terrain::Grass && Inside(zone, x, y)) {
                    t = Terrain::NoAir;
                }
            }
            for (const Disc& base : bases) {
                // Bases come after the zones and override whatever is there, water and cliffs
                // included. The disc becomes paving and the 3 cells around it become grass.
                if (Inside(base, x, y, 3)) {
                    t = Inside(base, x, y) ? Terrain::BasePlate : Terrain::Grass;
                }
            }
            // The border is set last so that nothing can break the frame around the map.
            if (x == 0 || y == 0 || x == map.width - 1 || y == map.height - 1) {
                t = Terrain::Border;
            }
            map.terrain[i] = t;
        }
    }
    return map;
}

// The number stored in the area file for each terrain. There is no default case, so a compiler
// that checks switches over enums can point out a terrain added without a value.
int32_t CellValue(Terrain terrain) {
    switch (terrain) {
    case Terrain::Water:
        return 1;
    case Terrain::NoAir:
        return 2;
    case Terrain::Cliff:
    case Terrain::Border:
        return 3;
    case Terrain::BasePlate:
        return 4;
    case Terrain::Grass:
        break;
    }
    return 0;
}

// Gives a at t = 0 and b at t = 1, dropping fractions. Callers keep t within 0 to 1, since the
// result is not clamped here.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {static_cast<int>(a.r + (b.r - a.r) * t), static_cast<int>(a.g + (b.g - a.g) * t),
            static_cast<int>(a.b + (b.b - a.b) * t)};
}

// The clamp matters because MakeBmp and WriteJpeg cast each channel to a byte, where 260 would
// wrap to 4.
Rgb Shade(Rgb c, double amount) {
    auto clamp = [](double v) { return static_cast<int>(std::clamp(v, 0.0, 255.0)); };
    return {clamp(c.r * amount), clamp(c.g * amount), clamp(c.b * amount)};
}

// The colour of a pixel at (px, py) in a picture of `scale` pixels per cell.
Rgb PixelColour(const DemoMap& map, int px, int py, int scale) {
    // The pixel must lie within the map, as the index is not checked. At scale 10, pixel 25 falls
    // in cell 2, with its centre at 2.55 cells.
    const int x = px / scale;
    const int y = py / scale;
    const size_t i = static_cast<size_t>(y * map.width + x);
    const double cx = (px + 0.5) / scale;
    const double cy = (py + 0.5) / scale;
    const uint32_t seed = 7919u * static_cast<uint32_t>(map.number + 1);
    const double e = Elevation(cx, cy, seed);
    // Grain is hashed from the pixel position, so it differs between scales. The patch noise uses
    // cell coordinates and keeps its shape in every picture.
    const double grain = Unit(static_cast<uint32_t>(px), static_cast<uint32_t>(py), seed + 17) - 0.5;
    const double patch = ValueNoise(cx, cy, 2.5, seed + 5);
    switch (map.terrain[i]) {
    case Terrain::Water: {
        // Water at the water level gets the middle blend, and the deep colour is reached about
        // 0.083 below it. The recomputed elevation lacks MakeMap's river cut, so river pixels may
        // lie above the level; the clamp holds those at the shallow colour.
        const double depth = std::clamp((map.waterLevel - e) * 6 + 0.5, 0.0, 1.0);
        const double wave = 0.06 * std::sin(cx * 4.0 + cy * 1.3 + patch * 3);
        return Shade(Mix({60, 120, 200}, {18, 52, 128}, depth), 1.0 + wave + grain * 0.05);
    }
    case Terrain::Cliff: {
        const double streak = 0.12 * std::sin(cy * 9.0 + patch * 5);
        return Shade(Mix({138, 120, 100}, {104, 98, 92}, patch), 1.0 + streak + grain * 0.15);
    }
    case Terrain::Border:
        return Shade({72, 66, 60}, 1.0 + grain * 0.2);
    case Terrain::NoAir: {
        // Halving the coordinates makes each speck a 2x2 pixel block, and about one block in five
        // is dark.
        const bool speck = Unit(static_cast<uint32_t>(px / 2), static_cast<uint32_t>(py / 2), seed + 23) > 0.8;
        return Shade(speck ? Rgb{24, 64, 40} : Rgb{38, 92, 58}, 1.0 + grain * 0.2);
    }
    case Terrain::BasePlate: {
        // Paved ground with the base's building in its middle.
        for (const Disc& base : Bases(map)) {
            // The building covers the 3x3 cells around the base's centre, with a roof chequered in
            // 4-pixel squares.
            if (std::abs(x - base.x) <= 1 && std::abs(y - base.y) <= 1) {
                const bool roof = (px / 4 + py / 4) % 2 == 0;
                return Shade(roof ? Rgb{96, 90, 84} : Rgb{82, 76, 72}, 1.0 + grain * 0.05);
            }
        }
        // Tiles are half a cell wide. At scale 1, used for M.bmp, scale / 2 is 0, and the max
        // prevents a division by zero.
        const int tileSize = std::max(1, scale / 2);
        const bool tile = (px / tileSize + py / tileSize) % 2 == 0;
        return Shade(tile ? Rgb{168, 158, 136} : Rgb{156, 146, 126}, 1.0 + grain * 0.06);
    }
    case Terrain::Grass:
        break;
    }
    const Rgb grass = Mix({64, 138, 52}, {98, 158, 64}, patch);
    // Higher ground is brighter, starting from 0.85 at the water level.
    return Shade(grass, 0.85 + (e - map.waterLevel) * 0.4 + grain * 0.12);
}

// Low byte first, and bits above the lowest 16 are dropped. Put32 builds on this, so 0x12345678 is
// written as 78 56 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A 24-bit bottom-up .bmp with its image size filled in; `pixel` gives each pixel's colour.
template <typename PixelFn>
std::vector<uint8_t> MakeBmp(int width, int height, PixelFn pixel) {
    // Each row is padded to a multiple of 4 bytes: 5 pixels take 15 bytes and are stored as 16.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    out.push_back('B');
    out.push_back('M');
    // 54 is the 14-byte file header plus the 40-byte info header, so it is also the offset of the
    // first pixel. Change the headers and these sums must change too.
    Put32(out, 54 + imageBytes);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));
    Put16(out, 1);
    Put16(out, 24);
    Put32(out, 0);
    Put32(out, imageBytes);
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    // A positive height in the header means the bottom row is stored first, so the rows are walked
    // backwards.
    for (int row = height - 1; row >= 0; --row) {
        const size_t start = out.size();
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, row);
            out.push_back(static_cast<uint8_t>(c.b));
            out.push_back(static_cast<uint8_t>(c.g));
            out.push_back(static_cast<uint8_t>(c.r));
        }
        out.resize(start + rowBytes, 0);
    }
    return out;
}

// The start is half the size less 16: (16, 16) on a 64x64 map and (32, 24) on a 96x80 one. Cells
// are passed on in the row order of the terrain vector.
std::vector<uint8_t> AreaFile(const DemoMap& map) {
    AreaMapRecord record;
    record.startX = map.width / 2 - 16;
    record.startY = map.height / 2 - 16;
    record.width = map.width;
    record.height = map.height;
    for (Terrain t : map.terrain) {
        record.cells.push_back(CellValue(t));
    }
    std::vector<uint8_t> bytes = WriteAreaMap(record);
    // The game's files carry more data after the areas; the editor keeps it as it is.
    const uint32_t tail = 48 + static_cast<uint32_t>(map.number) * 7;
    // The tail is hashed from the map number, so it is repeatable. Its length grows from 48 bytes
    // for map 0 to 209 for map 23.
    for (uint32_t i = 0; i < tail; ++i) {
        bytes.push_back(static_cast<uint8_t>(Hash(i, static_cast<uint32_t>(map.number), 555) & 0xFF));
    }
    return bytes;
}

// Builds exactly 320 bytes: 92 of fields and text, then filler.
std::vector<uint8_t> PrefixFile() {
    std::vector<uint8_t> out;
    for (char c : std::string("VSRF")) {
        out.push_back(static_cast<uint8_t>(c));
    }
    Put32(out, 3);     // version
    Put32(out, 2048);  // picture width
    Put32(out, 2048);  // picture height
    Put32(out, 32);    // pixels per cell
    Put32(out, 1);     // one picture follows
    for (char c : std::string("JPEG")) {
        out.push_back(static_cast<uint8_t>(c));
    }
    // Each level halves the picture size: 2048, 1024, 512, 256.
    for (int level = 0; level < 4; ++level) {
        Put32(out, static_cast<uint32_t>(2048 >> level));
        Put32(out, static_cast<uint32_t>(2048 >> level));
        Put32(out, 0x100u + static_cast<uint32_t>(level) * 0x40u);
    }
    const std::string name = "Vellmark surface";
    out.insert(out.end(), name.begin(), name.end());
    // The current size is the offset of the byte being added, so the marker lands on offsets
    // divisible by 7, the first being 98.
    while (out.size() < 320) {
        out.push_back(static_cast<uint8_t>(out.size() % 7 == 0 ? 0xA5 : 0));
    }
    return out;
}

bool WriteAll(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a late write error is reported as well as a
    // failed open.
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_demo: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// Renders one row at a time, so only 6144 bytes of pixels are held for a 2048-pixel width. The
// standard libjpeg error handler ends the program on a fatal error, which is why the calls below
// have no checks.
bool WriteJpeg(const fs::path& path, const DemoMap& map) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "make_demo: cannot write %s\n", path.string().c_str());
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(map.width * PackagePixelsPerCell);
    info.image_height = static_cast<JDIMENSION>(map.height * PackagePixelsPerCell);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first. The quality follows
    // because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(info.image_width) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const int y = static_cast<int>(info.next_scanline);
        for (int x = 0; x < static_cast<int>(info.image_width); ++x) {
            const Rgb c = PixelColour(map, x, y, PackagePixelsPerCell);
            row[static_cast<size_t>(x) * 3] = static_cast<JSAMPLE>(c.r);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<JSAMPLE>(c.g);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<JSAMPLE>(c.b);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered data may only reach the disk here, so the result of fclose decides success.
    const bool ok = std::fclose(file) == 0;
    if (!ok) {
        std::fprintf(stderr, "make_demo: cannot write %s\n", path.string().c_str());
    }
    return ok;
}

}  // namespace

// Returns 2 for wrong usage, 1 for any failure and 0 when everything was written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_demo DIR\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code error;
    // A folder that already exists is not an error, so the tool can be run again over its own
    // output.
    fs::create_directories(dir / "bmp", error);
    if (error) {
        std::fprintf(stderr, "make_demo: cannot create %s\n", (dir / "bmp").string().c_str());
        return 1;
    }

    bool ok = true;
    for (int number = 0; number < 24; ++number) {
        const DemoMap map = MakeMap(number);
        char name[16];
        std::snprintf(name, sizeof name, "M%02d", number);
        const std::vector<uint8_t> area = AreaFile(map);
        AreaMapRecord check;
        // Each area is parsed back before it is written. A mismatch stops the run at once, unlike
        // a failed write.
        if (ReadAreaMap(area.data(), area.size(), check) != AreaMapResult::Ok) {
            std::fprintf(stderr, "make_demo: %s.map does not read back\n", name);
            return 1;
        }
        // The call stands left of && so that the file is still attempted after an earlier failure,
        // while ok remembers that failure.
        ok = WriteAll(dir / (std::string(name) + ".map"), area) && ok;
        const std::vector<uint8_t> picture =
            MakeBmp(map.width * PixelsPerCell, map.height * PixelsPerCell,
                    [&](int x, int y) { return PixelColour(map, x, y, PixelsPerCell); });
        ok = WriteAll(dir / "bmp" / (std::string(name) + ".bmp"), picture) && ok;
    }

    // Generation is repeatable, so this is the same map as M00. M.bmp shows it at one pixel per
    // cell, 64x64, and M.jpg at 32.
    const DemoMap first = MakeMap(0);
    ok = WriteAll(dir / "bmp" / "M.bmp",
                  MakeBmp(first.width, first.height, [&](int x, int y) { return PixelColour(first, x, y, 1); })) &&
         ok;
    ok = WriteAll(dir / "pref.srf", PrefixFile()) && ok;
    ok = WriteJpeg(dir / "M.jpg", first) && ok;
    return ok ? 0 : 1;
}
