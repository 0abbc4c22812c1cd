// Writing and reading the text form of a block of cells.
#include "maps/cell_text.h"

#include <algorithm>

namespace {

// The next line of `text`, without its line end and trailing blanks.
std::string_view NextLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

// The lines a dump writes around its rows: the comment, "size W x H" and "start X Y".
bool IsHeaderLine(std::string_view line) {
    return line.front() == '#' || line.starts_with("size ") || line.starts_with("start ");
}

}  // namespace

std::string CellBlockText(const CellBlock& block) {
    std::string text;
    if (block.empty()) return text;
    text.reserve(static_cast<size_t>(block.width + 2) * static_cast<size_t>(block.height));
    for (int32_t row = 0; row < block.height; ++row) {
        for (int32_t column = 0; column < block.width; ++column)
            text += static_cast<char>('0' + (block.at(row, column) & 7));
        text += "\r\n";
    }
    return text;
}

BlockTextProblem ReadCellBlockText(std::string_view text, CellBlock& block) {
    BlockTextProblem problem;
    const auto refuse = [&](BlockTextProblem::Kind kind, int32_t line, int32_t column) {
        problem.kind = kind;
        problem.line = line;
        problem.column = column;
        return problem;
    };
    if (text.size() > MaxBlockTextSize) return refuse(BlockTextProblem::TooLarge, 1, 1);
    CellBlock read;
    int32_t lineNumber = 0;
    while (!text.empty()) {
        const std::string_view line = NextLine(text);
        ++lineNumber;
        if (line.empty() || (read.height == 0 && IsHeaderLine(line))) continue;
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] < '0' || line[i] > '7')
                return refuse(BlockTextProblem::BadCharacter, lineNumber, static_cast<int32_t>(i) + 1);
        const auto cells = static_cast<int32_t>(std::min<size_t>(line.size(), MaxBlockSide + 1));
        if (cells > MaxBlockSide || read.height == MaxBlockSide)
            return refuse(BlockTextProblem::TooLarge, lineNumber, cells > MaxBlockSide ? MaxBlockSide + 1 : 1);
        if (read.height > 0 && cells != read.width) {
            problem.cells = cells;
            problem.expected = read.width;
            return refuse(BlockTextProblem::RowLength, lineNumber, std::min(cells, read.width) + 1);
        }
        read.width = cells;
        for (const char c : line) read.cells.push_back(c - '0');
        ++read.height;
    }
    if (read.height == 0) return refuse(BlockTextProblem::Empty, 0, 0);
    block = std::move(read);
    return problem;
}
