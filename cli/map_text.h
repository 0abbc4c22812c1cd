// A map as text, for reading, diffing and editing: a comment line, "size W x H", "start X Y"
// (the start view in cells) and one line per row with one digit 0 to 7 per cell, the value the
// editor keeps for that cell. The reader takes back what the writer makes and tells exactly
// where anything else in its input is wrong.
#pragma once

#include "maps/area_map_format.h"

#include <cstddef>
#include <string>
#include <string_view>

// The largest start view the area file can hold, in cells (2047 x 32 map pixels).
constexpr int32_t MaxStartView = 2047;
// More than the longest text a map of the editor's largest size makes; longer input is refused.
constexpr size_t MapTextMaxSize = 1 << 20;

std::string MapText(const AreaMapRecord& record);

struct MapTextResult {
    bool ok = false;
    bool hasStart = false;  // the text gave a start view
    std::string problem;    // where and what, when not ok
};

// Reads a map's text into `record` (size, start view when given, cells). Comment lines ("#")
// and empty lines are skipped, line ends may be "\r\n", spaces at a line's end are ignored.
// Refuses a size outside the editor's limits, a row of another length, too many or too few
// rows and any character but 0 to 7 in a row (naming its line, row and column).
MapTextResult ReadMapText(std::string_view text, AreaMapRecord& record);
