// The text form of a block of cells, as it travels through the clipboard: one digit 0 to 7 a
// cell, one line a row, the row form of the command-line tool's dump. Reading also takes a
// whole dump (its comment, "size" and "start" lines are passed over).
#pragma once

#include "maps/cell_block.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The widest and tallest block a text may hold: a whole map of the largest size, either way up.
constexpr int32_t MaxBlockSide = GridColumns;
// Longer texts are refused unread.
constexpr size_t MaxBlockTextSize = size_t{1} << 20;

// Rows ended with CR LF, as Windows keeps text on the clipboard.
std::string CellBlockText(const CellBlock& block);

// Why a text is not a block. Line and column count from 1, as a text editor shows them.
struct BlockTextProblem {
    enum Kind { None, Empty, BadCharacter, RowLength, TooLarge };
    Kind kind = None;
    int32_t line = 0;
    int32_t column = 0;
    int32_t cells = 0;     // RowLength: the cells of that row
    int32_t expected = 0;  // RowLength: the cells of the rows above it
};

// Reads a block; on failure the block is left as it was.
BlockTextProblem ReadCellBlockText(std::string_view text, CellBlock& block);
