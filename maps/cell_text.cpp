// Writing and reading the text form of cells.
#include "maps/cell_text.h"

#include <algorithm>
#include <charconv>

namespace {

// Turns maps and blocks into lines of digits and parses such lines back. Both writers share
// AppendRows and differ in their header lines and line ends. Both readers go through ReadCellText,
// which takes the text line by line, collects into a local record and stops at the first problem.
// The caller's record or block is replaced only after the last check has passed.
constexpr char CommentLine[] =
    "# Vellmark area map: one line per row, one digit per cell: 0 everyone passes, 1 ground units may not pass, "
    "2 air units may not pass, 3 nobody passes; 4 to 7 the same with no building\n";

// The rows of a width x height block of cells, one digit a cell; cells missing are written as 0.
void AppendRows(std::string& text, const std::vector<int32_t>& cells, int32_t width, int32_t height,
                std::string_view lineEnd) {
    if (width <= 0 || height <= 0) return;
    const auto columns = static_cast<size_t>(width);
    // Room for the digits and the line end of every row, on top of what the text already holds.
    text.reserve(text.size() + (columns + lineEnd.size()) * static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row) {
        for (size_t column = 0; column < columns; ++column) {
            const size_t index = static_cast<size_t>(row) * columns + column;
            const int32_t cell = index < cells.size() ? cells[index] : 0;
            // The mark needs its own test, because NoCell masked with 7 would come out as the
            // digit 7.
            text += cell == NoCell ? NoCellMark : static_cast<char>('0' + (cell & 7));
        }
        text += lineEnd;
    }
}

// The next line of `text`, without its line end and trailing blanks.
std::string_view NextLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line end, npos + 1 would wrap to 0 and hand back the same text for ever, so the
    // last line empties it explicitly.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

// The words of a header line, split at blanks.
bool TakeWord(std::string_view& line, std::string_view& word) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty()) return false;
    size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    word = line.substr(0, end);
    line.remove_prefix(end);
    return true;
}

bool TakeNumber(std::string_view& line, int32_t& value) {
    std::string_view word;
    if (!TakeWord(line, word)) return false;
    // from_chars takes a minus sign but no plus sign, and reports a number too large for 32 bits
    // as an error.
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "64x" stops at the "x" and is refused, so the size line
    // needs blanks around its "x".
    return error == std::errc() && end == word.data() + word.size();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string MapText(const AreaMapRecord& record) {
    std::string text = CommentLine;
    text += "size " + std::to_string(record.width) + " x " + std::to_string(record.height) + "\n";
    text += "start " + std::to_string(record.startX) + " " + std::to_string(record.startY) + "\n";
    AppendRows(text, record.cells, record.width, record.height, "\n");
    return text;
}

std::string CellBlockText(const CellBlock& block) {
    std::string text;
    if (!block.empty()) AppendRows(text, block.cells, block.width, block.height, "\r\n");
    return text;
}

CellTextResult ReadCellText(std::string_view text, CellTextForm form, AreaMapRecord& record) {
    const bool wholeMap = form == CellTextForm::WholeMap;
    CellTextResult result;
    int32_t lineNumber = 0;
    int32_t row = 0;
    // Line and row are captured by reference and so are those at the moment of the call. Details
    // such as `count`, `expected` or `byte` have to be set before it, as it returns a copy of the
    // result.
    const auto refuse = [&](CellTextProblem problem, int32_t column = 0) {
        result.problem = problem;
        result.line = lineNumber;
        result.column = column;
        result.row = row;
        return result;
    };
    if (text.size() > MaxCellTextSize) return refuse(CellTextProblem::TooLong);

    AreaMapRecord read;
    bool hasSize = false;
    while (!text.empty()) {
        std::string_view line = NextLine(text);
        // Counted before empty lines are skipped, so the number matches what a text editor shows.
        ++lineNumber;
        // A line of blanks is empty too once trimmed. Past this point line.front() is valid.
        if (line.empty()) continue;
        // A block passes over the comment, size and start lines of a whole map above its rows
        // unread; below them, a line that is no row of digits is refused like any other.
        if (!wholeMap) {
            if (row == 0 && (line.front() == '#' || line.starts_with("size ") || line.starts_with("start "))) continue;
        } else if (line.front() == '#') {
            continue;
        }
        std::string_view rest = line;
        std::string_view word;
        TakeWord(rest, word);
        // In a whole map, after the size line anything but a header line is a row, so a stray
        // character in a row's first column is reported with its place like any other.
        const bool headerWord = word == "size" || word == "start";
        if (!wholeMap || IsDigit(line.front()) || (hasSize && !headerWord)) {
            if (wholeMap && !hasSize) return refuse(CellTextProblem::RowBeforeSize);
            // `row` is the number of rows already taken: with a height of 64 they are rows 0 to
            // 63, and the next one arrives with `row` at 64.
            if (wholeMap && row == read.height) {
                result.expected = read.height;
                return refuse(CellTextProblem::TooManyRows);
            }
            for (size_t column = 0; column < line.size(); ++column) {
                if ((line[column] < '0' || line[column] > '7') && (wholeMap || line[column] != NoCellMark)) {
                    // Through unsigned char, a byte above 127 stays positive on its way to the
                    // message.
                    result.byte = static_cast<unsigned char>(line[column]);
                    return refuse(CellTextProblem::BadCell, static_cast<int32_t>(column) + 1);
                }
            }
            // Checked before the cells are stored, which keeps a block within MaxBlockSide each
            // way. A row too long is reported at its first surplus column, a row too many at
            // column 1.
            if (!wholeMap && (line.size() > MaxBlockSide || row == MaxBlockSide))
                return refuse(CellTextProblem::BlockTooLarge, line.size() > MaxBlockSide ? MaxBlockSide + 1 : 1);
            const auto cells = static_cast<int32_t>(line.size());
            // A block has no size line, so its first row sets the width that later rows must
            // match.
            if (!wholeMap && row == 0) read.width = cells;
            if (cells != read.width) {
                result.count = static_cast<int64_t>(line.size());
                result.expected = read.width;
                // Points at the first missing or surplus cell: for a width of 64, a row of 60
                // gives column 61 and a row of 70 gives column 65.
                return refuse(CellTextProblem::RowLength, std::min(cells, read.width) + 1);
            }
            for (const char c : line) read.cells.push_back(c == NoCellMark ? NoCell : c - '0');
            ++row;
            // The height grows with the rows here; in a whole map it is fixed by the size line and
            // compared at the end.
            if (!wholeMap) read.height = row;
            continue;
        }
        // From here on the line holds only what follows its first word.
        line = rest;
        if (word == "size") {
            std::string_view times;
            if (hasSize) return refuse(CellTextProblem::SecondSize);
            // The last TakeWord must find nothing: a further word after the height makes the line
            // bad. The numbers go straight into `read`, which is dropped on refusal.
            if (!TakeNumber(line, read.width) || !TakeWord(line, times) || times != "x" ||
                !TakeNumber(line, read.height) || TakeWord(line, word))
                return refuse(CellTextProblem::BadSizeLine);
            if (read.width < AreaMapMinWidth || read.width > AreaMapMaxWidth) {
                result.count = read.width;
                return refuse(CellTextProblem::BadWidth);
            }
            if (read.height < AreaMapMinHeight || read.height > AreaMapMaxHeight) {
                result.count = read.height;
                return refuse(CellTextProblem::BadHeight);
            }
            hasSize = true;
            // The ranges were checked first, so this asks for at most 96 x 80 = 7680 cells.
            read.cells.reserve(static_cast<size_t>(read.width) * static_cast<size_t>(read.height));
        } else if (word == "start") {
            // The start line may stand before or after the size line, but not below a row.
            if (row > 0) return refuse(CellTextProblem::StartAfterRows);
            if (result.hasStart) return refuse(CellTextProblem::SecondStart);
            if (!TakeNumber(line, read.startX) || !TakeNumber(line, read.startY) || TakeWord(line, word))
                return refuse(CellTextProblem::BadStartLine);
            if (read.startX < 0 || read.startX > MaxStartView || read.startY < 0 || read.startY > MaxStartView)
                return refuse(CellTextProblem::StartOutOfRange);
            result.hasStart = true;
        } else {
            // Reached only in a whole map before its size line; after it, such a line is taken for
            // a row and refused as a bad cell. The cut keeps a long word out of the result.
            result.word = std::string(word.substr(0, 40));
            return refuse(CellTextProblem::OtherLine);
        }
    }
    lineNumber = 0;
    if (wholeMap && !hasSize) return refuse(CellTextProblem::NoSize);
    if (wholeMap && row < read.height) {
        result.count = row;
        result.expected = read.height;
        return refuse(CellTextProblem::TooFewRows);
    }
    if (!wholeMap && row == 0) return refuse(CellTextProblem::NoRows);
    // The one place where the caller's record changes, so each refusal above leaves it untouched.
    record = std::move(read);
    return result;
}

CellTextResult ReadCellBlockText(std::string_view text, CellBlock& block) {
    AreaMapRecord read;
    const CellTextResult result = ReadCellText(text, CellTextForm::Block, read);
    // The size and cells move over together, so the block always gets width x height cells; the
    // start view plays no part.
    if (result.ok()) block = CellBlock{read.width, read.height, std::move(read.cells)};
    return result;
}
