// Shared pieces of the command-line tool's tests: running one command line in process, and the
// small files the commands work on (area files, map pictures, a whole working folder).
#pragma once

#include "cli/cli.h"
#include "maps/area_grid.h"
#include "maps/area_map_file.h"
#include "maps/area_map_format.h"
#include "tests/support/bmp_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace cli_test {

using support::Bytes;
using support::ReadFileBytes;
using support::WriteFileBytes;

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline ToolRun Tool(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    ToolRun run;
    run.exitCode = RunCli(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline std::string MapName(int32_t number) { return AreaMapFileName(number).string(); }

// A map as the editor leaves it: the outer ring "nobody passes" (some of it with no building),
// inside every value 0 to 7 in a pattern that differs from seed to seed.
inline AreaMapRecord SampleMap(int32_t width, int32_t height, int32_t seed = 0) {
    AreaMapRecord map;
    map.width = width;
    map.height = height;
    map.startX = 3 + seed;
    map.startY = 17;
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column) {
            const bool ring = OnRing(row, column, width, height);
            map.cells.push_back(ring ? (column % 5 == 0 ? 7 : 3) : (row * 3 + column * 5 + seed) % 8);
        }
    return map;
}

// A map of the same ring with every inside cell open to all units, some of them with no
// building: one region per unit class, so check finds no pockets in it.
inline AreaMapRecord OpenSampleMap(int32_t width, int32_t height, int32_t seed = 0) {
    AreaMapRecord map = SampleMap(width, height, seed);
    for (int32_t row = 1; row < height - 1; ++row)
        for (int32_t column = 1; column < width - 1; ++column)
            map.cells[static_cast<size_t>(row * width + column)] &= NoBuildFlag;
    return map;
}

inline int32_t& MapCell(AreaMapRecord& map, int32_t row, int32_t column) {
    return map.cells[static_cast<size_t>(row) * static_cast<size_t>(map.width) + column];
}

// The area file's bytes as the editor writes them, then `tail` bytes of the game's own.
inline Bytes MapBytes(const AreaMapRecord& map, size_t tail = 0) {
    Bytes bytes = WriteAreaMap(map);
    for (size_t i = 0; i < tail; ++i) bytes.push_back(static_cast<uint8_t>(0xC0 + i % 50));
    return bytes;
}

inline bool MakeFolders(const std::filesystem::path& file) {
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    return !error;
}

inline bool WriteMapFile(const std::filesystem::path& name, const AreaMapRecord& map, size_t tail = 0) {
    return MakeFolders(name) && WriteFileBytes(name, MapBytes(map, tail));
}

// A 1-bit picture in one colour (top-down for a negative height): the editor loads it like any
// other, and it is small.
inline Bytes PlainPicture(int32_t width, int32_t height) {
    support::BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.bitCount = 1;
    fields.coloursUsed = 2;
    fields.palette = {RGB(40, 90, 160), RGB(250, 250, 250)};
    const size_t row = (static_cast<size_t>(width) + 31) / 32 * 4;
    fields.pixels.assign(row * static_cast<size_t>(height < 0 ? -height : height), 0);
    return support::bmpFile(fields);
}

// A 24-bit picture whose pixel (x, y) has the colour `colourAt` gives.
template <class ColourAt>
Bytes PatternPicture(int32_t width, int32_t height, ColourAt colourAt) {
    support::BmpFields fields;
    fields.width = width;
    fields.height = height;
    std::vector<std::vector<COLORREF>> stored(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) stored[static_cast<size_t>(height - 1 - y)].push_back(colourAt(x, y));
    fields.pixels = support::rows24(stored);
    return support::bmpFile(fields);
}

inline bool WritePicture(const std::filesystem::path& name, const Bytes& bytes) {
    return MakeFolders(name) && WriteFileBytes(name, bytes);
}

// A working folder as the editor and the game want it: the 24 area files (64 x 64 cells, open
// inside), their pictures, "bmp/M.bmp", "pref.srf" and "M.jpg".
inline bool WriteWorkspace(const std::filesystem::path& folder) {
    bool ok = true;
    const Bytes picture = PlainPicture(640, 640);
    for (int32_t number = 0; number < 24; ++number) {
        ok = WriteMapFile(folder / MapName(number), OpenSampleMap(64, 64, number)) && ok;
        char name[16];
        std::snprintf(name, sizeof name, "M%02d.bmp", number);
        ok = WritePicture(folder / "bmp" / name, picture) && ok;
    }
    ok = WritePicture(folder / "bmp" / "M.bmp", PlainPicture(320, 320)) && ok;
    ok = WriteFileBytes(folder / "pref.srf", Bytes{'S', 'R', 'F', 1, 2, 3}) && ok;
    ok = WriteFileBytes(folder / "M.jpg", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 9, 8, 7, 0xFF, 0xD9}) && ok;
    return ok;
}

// The lines of a text, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace cli_test
