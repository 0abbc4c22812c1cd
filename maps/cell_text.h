// The text form of cells, one form for the clipboard and for the command-line tool's dump and
// import: one digit 0 to 7 a cell, one line a row. A whole map's text comes with a comment line,
// "size W x H" and "start X Y" (the start view in cells) before its rows; a block's text is just
// its rows, and reading a block passes over the lines a whole map's text begins with.
// What is wrong with a text comes back as a problem with its place; each front end words it.
// A block's rows may hold NoCellMark for a cell that is no part of it (a copied set of cells).
#pragma once

#include "maps/area_map_format.h"
#include "maps/cell_block.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The largest start view the area file can hold, in cells (2047 x 32 map pixels).
constexpr int32_t MaxStartView = 2047;
// The widest and tallest block a text may hold: a whole map of the largest size, either way up.
constexpr int32_t MaxBlockSide = GridColumns;
// More than the longest text a map of the editor's largest size makes; longer texts are refused
// unread.
constexpr size_t MaxCellTextSize = size_t{1} << 20;

// In a block's rows: a cell that is no part of the block.
constexpr char NoCellMark = '.';

// A whole map's text, rows ended with "\n".
std::string MapText(const AreaMapRecord& record);
// A block's rows ended with CR LF, as Windows keeps text on the clipboard.
std::string CellBlockText(const CellBlock& block);

enum class CellTextForm {
    WholeMap,  // the size line is required, the rows must fill it; comments may come anywhere
    Block,     // the rows give the size; a whole map's leading lines are passed over unread
};

enum class CellTextProblem {
    None,
    TooLong,          // longer than MaxCellTextSize
    NoRows,           // a block: no row of cells at all
    NoSize,           // a whole map: no size line
    RowBeforeSize,    // a whole map: a row of cells before the size line
    BadSizeLine,      // not "size W x H"
    SecondSize,
    BadWidth,         // `count`: the width given
    BadHeight,        // `count`: the height given
    BadStartLine,     // not "start X Y"
    SecondStart,
    StartOutOfRange,  // beyond 0 to MaxStartView
    StartAfterRows,
    OtherLine,        // `word`: the line's first word, neither size, start nor a row
    BadCell,          // `byte` at `column` of the line is no digit 0 to 7
    RowLength,        // `count` cells in a row where the rows above (or the size) have `expected`
    TooManyRows,      // a whole map: more rows than the size's `expected`
    TooFewRows,       // a whole map: `count` rows of the size's `expected`
    BlockTooLarge,    // a block: a row or a column beyond MaxBlockSide, at `line` and `column`
};

// What reading found wrong and where. Lines and columns count from 1, as a text editor shows
// them; line 0 is the text as a whole. `row` is the row of cells the line holds, from 0.
struct CellTextResult {
    CellTextProblem problem = CellTextProblem::None;
    int32_t line = 0;
    int32_t column = 0;
    int32_t row = 0;
    int64_t count = 0;
    int32_t expected = 0;
    unsigned char byte = 0;
    std::string word;  // OtherLine: at most 40 bytes of it
    bool hasStart = false;  // the text gave a start view

    bool ok() const { return problem == CellTextProblem::None; }
};

// Reads a text of the given form into its size, its start view (0 0 unless the text gives one)
// and its cells, row by row. Empty lines are skipped, line ends may be "\r\n", blanks at a
// line's end are ignored. On failure `read` is left as it was.
CellTextResult ReadCellText(std::string_view text, CellTextForm form, AreaMapRecord& read);
// A block's text into a block; on failure the block is left as it was.
CellTextResult ReadCellBlockText(std::string_view text, CellBlock& block);
