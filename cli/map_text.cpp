// Writing and reading the text form of a map.
#include "cli/map_text.h"

#include <charconv>
#include <cstdio>

namespace {

// Turns a map record into text and back. The writer emits this comment, the size and start lines,
// then the rows; the reader goes line by line, with small helpers that cut words and numbers off
// the front of a view into the input, so nothing is copied until a cell or message is stored. The
// size line must come before the rows, because each row is checked against its width and height,
// and the start line must also precede them. The first problem ends the reading with a message.
constexpr char CommentLine[] =
    "# Vellmark area map: one line per row, one digit per cell: 0 everyone passes, 1 ground units may not pass, "
    "2 air units may not pass, 3 nobody passes; 4 to 7 the same with no building\n";

// Splits off the next line of `text`, without its line end and trailing spaces.
std::string_view NextLine(std::string_view& text) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a line feed the rest of the text is the last line and the view becomes empty, which
    // ends the reader's loop. A line feed at the very end therefore adds no extra line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    return line;
}

// The words of a header line, split at spaces.
bool TakeWord(std::string_view& line, std::string_view& word) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty()) return false;
    size_t end = 0;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    word = line.substr(0, end);
    line.remove_prefix(end);
    return true;
}

// The number must fill the whole word: "12x" stops early and is refused, as are "+5" and a value
// too large for 32 bits. The word is taken off the line even then.
bool TakeNumber(std::string_view& line, int32_t& value) {
    std::string_view word;
    if (!TakeWord(line, word)) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

std::string Describe(char c) {
    // Unsigned, so that bytes from 0x80 up print as two hex digits and not as a sign-extended
    // negative number.
    const unsigned char byte = static_cast<unsigned char>(c);
    char text[32];
    if (byte > 32 && byte < 127)
        std::snprintf(text, sizeof text, "'%c'", c);
    else if (c == ' ' || c == '\t')
        std::snprintf(text, sizeof text, "a space");
    else
        std::snprintf(text, sizeof text, "the byte 0x%02X", byte);
    return text;
}

std::string At(size_t line) { return "line " + std::to_string(line) + ": "; }

}  // namespace

std::string MapText(const AreaMapRecord& record) {
    std::string text = CommentLine;
    text += "size " + std::to_string(record.width) + " x " + std::to_string(record.height) + "\n";
    text += "start " + std::to_string(record.startX) + " " + std::to_string(record.startY) + "\n";
    // A negative width or height counts as zero here, so the conversion to size_t cannot turn it
    // into a huge reservation.
    const size_t width = record.width > 0 ? static_cast<size_t>(record.width) : 0;
    text.reserve(text.size() + (width + 1) * static_cast<size_t>(record.height > 0 ? record.height : 0));
    for (int32_t row = 0; row < record.height; ++row) {
        for (size_t column = 0; column < width; ++column) {
            const size_t index = static_cast<size_t>(row) * width + column;
            // Cells lie row after row: in a map 64 wide, row 2, column 3 is index 131. A record
            // with too few cells gets 0 for the rest.
            const int32_t cell = index < record.cells.size() ? record.cells[index] : 0;
            // Only the low three bits are written, so the digit stays within 0 to 7, which the
            // reader accepts; a cell of 13 becomes 5.
            text += static_cast<char>('0' + (cell & 7));
        }
        text += '\n';
    }
    return text;
}

MapTextResult ReadMapText(std::string_view text, AreaMapRecord& record) {
    MapTextResult result;
    const auto refuse = [&](std::string problem) {
        result.problem = std::move(problem);
        return result;
    };
    if (text.size() > MapTextMaxSize) return refuse("the text is longer than any map's text can be");

    // Filled in place of the caller's record, which stays untouched unless the whole text is
    // accepted.
    AreaMapRecord read;
    bool hasSize = false;
    size_t lineNumber = 0;
    int32_t row = 0;
    while (!text.empty()) {
        std::string_view line = NextLine(text);
        // Counted before comments and empty lines are skipped, so the number matches what a text
        // editor shows, starting at 1. Rows and columns in the messages start at 0.
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        // After the size line, anything but a header line is a row, so a stray character in
        // a row's first column is reported with its place like any other.
        std::string_view first = line;
        std::string_view word;
        // Always finds a word: the line is not empty and its trailing blanks are gone. Working on
        // a copy keeps the whole line for the row check, where a leading space is an error.
        TakeWord(first, word);
        const bool headerLine = word == "size" || word == "start";
        // A leading digit marks a row even before the size line, so that mistake gets its own
        // message.
        if ((line.front() >= '0' && line.front() <= '9') || (hasSize && !headerLine)) {
            if (!hasSize) return refuse(At(lineNumber) + "a row of cells before the \"size W x H\" line");
            if (row == read.height)
                return refuse(At(lineNumber) + "more rows than the " + std::to_string(read.height) +
                              " the size line gives");
            // Characters are checked before the length, so a stray one is reported at its exact
            // column and not just as a row of the wrong length.
            for (size_t column = 0; column < line.size(); ++column) {
                const char c = line[column];
                if (c < '0' || c > '7')
                    return refuse(At(lineNumber) + "row " + std::to_string(row) + ", column " + std::to_string(column) +
                                  ": " + Describe(c) + " is not a cell value (0 to 7)");
            }
            if (line.size() != static_cast<size_t>(read.width))
                return refuse(At(lineNumber) + "row " + std::to_string(row) + " has " + std::to_string(line.size()) +
                              " cells; the map is " + std::to_string(read.width) + " cells wide");
            for (const char c : line) read.cells.push_back(c - '0');
            ++row;
            continue;
        }
        line = first;
        if (word == "size") {
            std::string_view times;
            if (hasSize) return refuse(At(lineNumber) + "a second size line");
            // The last TakeWord must fail, which refuses anything after the height. The x must
            // stand alone: in "size 64x64" the first number already fails.
            if (!TakeNumber(line, read.width) || !TakeWord(line, times) || times != "x" ||
                !TakeNumber(line, read.height) || TakeWord(line, word))
                return refuse(At(lineNumber) + "the size line must read \"size W x H\"");
            if (read.width < AreaMapMinWidth || read.width > AreaMapMaxWidth)
                return refuse(At(lineNumber) + "a width of " + std::to_string(read.width) +
                              " cells; the editor takes " + std::to_string(AreaMapMinWidth) + " to " +
                              std::to_string(AreaMapMaxWidth));
            if (read.height < AreaMapMinHeight || read.height > AreaMapMaxHeight)
                return refuse(At(lineNumber) + "a height of " + std::to_string(read.height) +
                              " cells; the editor takes " + std::to_string(AreaMapMinHeight) + " to " +
                              std::to_string(AreaMapMaxHeight));
            hasSize = true;
            // Reserved only after both limits were checked, so the text cannot ask for an
            // arbitrary amount of memory.
            read.cells.reserve(static_cast<size_t>(read.width) * static_cast<size_t>(read.height));
        } else if (word == "start") {
            if (row > 0) return refuse(At(lineNumber) + "the start line must come before the rows");
            // The start line may stand before or after the size line, but only once.
            if (result.hasStart) return refuse(At(lineNumber) + "a second start line");
            if (!TakeNumber(line, read.startX) || !TakeNumber(line, read.startY) || TakeWord(line, word))
                return refuse(At(lineNumber) + "the start line must read \"start X Y\"");
            if (read.startX < 0 || read.startX > MaxStartView || read.startY < 0 || read.startY > MaxStartView)
                return refuse(At(lineNumber) + "a start view outside 0 to " + std::to_string(MaxStartView) + " cells");
            result.hasStart = true;
        } else {
            // Reached only before the size line, since later lines that are not headers count as
            // rows. The quoted word is cut to 40 characters to keep the message short.
            return refuse(At(lineNumber) + "\"" + std::string(word.substr(0, 40)) +
                          "\" is neither a size line, a start line nor a row of cells");
        }
    }
    if (!hasSize) return refuse("no \"size W x H\" line");
    // Surplus rows were refused in the loop, so only a shortage is left to find.
    if (row < read.height)
        return refuse("only " + std::to_string(row) + " rows of cells; the size line gives " +
                      std::to_string(read.height));
    record = std::move(read);
    result.ok = true;
    return result;
}
