// Reading the text form of a map, in the companion's words.
#include "cli/map_text.h"

#include <cstdio>

namespace {

// Separates finding a fault from wording it: ReadCellText parses the text and returns a problem
// code with numbers, and MapTextProblem turns these into one sentence. ReadMapText joins the two
// for its callers, who put the source's name in front.
std::string Describe(unsigned char byte) {
    char text[32];
    // Bytes 33 to 126 are visible ASCII and shown in quotes. The rest, such as control characters
    // or part of a UTF-8 letter, appear as hex, 0xC3 for example, so that a message cannot upset
    // the terminal.
    if (byte > 32 && byte < 127)
        std::snprintf(text, sizeof text, "'%c'", byte);
    else if (byte == ' ' || byte == '\t')
        std::snprintf(text, sizeof text, "a space");
    else
        std::snprintf(text, sizeof text, "the byte 0x%02X", byte);
    return text;
}

std::string At(int32_t line) { return "line " + std::to_string(line) + ": "; }

}  // namespace

std::string MapTextProblem(const CellTextResult& r) {
    const std::string at = At(r.line);
    const std::string row = "row " + std::to_string(r.row);
    // What the numbers mean depends on the problem: count is the refused width for BadWidth, the
    // row's length for RowLength and the rows found for TooFewRows. Problems of the text as a
    // whole, such as NoSize, name no line.
    switch (r.problem) {
    case CellTextProblem::None:
        return {};
    case CellTextProblem::TooLong:
        return "the text is longer than any map's text can be";
    case CellTextProblem::NoRows:
        return "no row of cells";
    case CellTextProblem::NoSize:
        return "no \"size W x H\" line";
    case CellTextProblem::RowBeforeSize:
        return at + "a row of cells before the \"size W x H\" line";
    case CellTextProblem::BadSizeLine:
        return at + "the size line must read \"size W x H\"";
    case CellTextProblem::SecondSize:
        return at + "a second size line";
    case CellTextProblem::BadWidth:
        return at + "a width of " + std::to_string(r.count) + " cells; the editor takes " +
               std::to_string(AreaMapMinWidth) + " to " + std::to_string(AreaMapMaxWidth);
    case CellTextProblem::BadHeight:
        return at + "a height of " + std::to_string(r.count) + " cells; the editor takes " +
               std::to_string(AreaMapMinHeight) + " to " + std::to_string(AreaMapMaxHeight);
    case CellTextProblem::BadStartLine:
        return at + "the start line must read \"start X Y\"";
    case CellTextProblem::SecondStart:
        return at + "a second start line";
    case CellTextProblem::StartOutOfRange:
        return at + "a start view outside 0 to " + std::to_string(MaxStartView) + " cells";
    case CellTextProblem::StartAfterRows:
        return at + "the start line must come before the rows";
    case CellTextProblem::OtherLine:
        return at + "\"" + r.word + "\" is neither a size line, a start line nor a row of cells";
    case CellTextProblem::BadCell:
        // The column as the map counts it, from 0 like the row.
        return at + row + ", column " + std::to_string(r.column - 1) + ": " + Describe(r.byte) +
               " is not a cell value (0 to 7)";
    case CellTextProblem::RowLength:
        return at + row + " has " + std::to_string(r.count) + " cells; the map is " + std::to_string(r.expected) +
               " cells wide";
    case CellTextProblem::TooManyRows:
        return at + "more rows than the " + std::to_string(r.expected) + " the size line gives";
    case CellTextProblem::TooFewRows:
        return "only " + std::to_string(r.count) + " rows of cells; the size line gives " + std::to_string(r.expected);
    case CellTextProblem::BlockTooLarge:
        return at + "more than " + std::to_string(MaxBlockSide) + " rows or columns of cells";
    }
    // Reached just for a value outside the cases above. Leaving out a default lets a compiler warn
    // when a new problem has no words here.
    return {};
}

MapTextResult ReadMapText(std::string_view text, AreaMapRecord& record) {
    // The record is filled directly by the reader, so callers should use it only when ok is set.
    const CellTextResult read = ReadCellText(text, CellTextForm::WholeMap, record);
    MapTextResult result;
    result.ok = read.ok();
    // Lets import tell a start view the text gave from one it left out, and keep the area file's
    // own in that case.
    result.hasStart = read.hasStart;
    result.problem = MapTextProblem(read);
    return result;
}
