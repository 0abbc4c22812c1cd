// A map as text, for reading, diffing and editing: the cells' text form of a whole map (see
// maps/cell_text.h), and the companion's words for what is wrong with one, naming its line, and
// for a row its row and column.
#pragma once

#include "maps/cell_text.h"

#include <cstddef>
#include <string>
#include <string_view>

// Longer input is refused unread.
constexpr size_t MapTextMaxSize = MaxCellTextSize;

struct MapTextResult {
    bool ok = false;
    bool hasStart = false;  // the text gave a start view
    std::string problem;    // where and what, when not ok
};

// What the companion prints for a text the reader refused.
std::string MapTextProblem(const CellTextResult& result);

// Reads a map's text into `record` (size, start view when given, cells). Comment lines ("#")
// and empty lines are skipped, line ends may be "\r\n", spaces at a line's end are ignored.
// Refuses a size outside the editor's limits, a row of another length, too many or too few
// rows and any character but 0 to 7 in a row (naming its line, row and column).
MapTextResult ReadMapText(std::string_view text, AreaMapRecord& record);
