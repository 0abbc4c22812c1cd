// One text form of cells for both programs: the same texts pasted into the editor and imported
// by the command-line tool, each taken or refused by the one reader, and each refusal worded by
// its program with the place it names.
#include "cli/cli.h"
#include "maps/cell_text.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace editor_test;

std::string Rows(int32_t count, const std::string& row, const char* lineEnd = "\n") {
    std::string text;
    for (int32_t i = 0; i < count; ++i) text += row + lineEnd;
    return text;
}

const std::string Row64(64, '1');
const std::string Size64 = "size 64 x 64\n";

// The editor's messages as the user reads them.
std::string BadCharacter(int line, int column) {
    return "Ve schránce není oblast mapy: na řádku " + std::to_string(line) + " ve sloupci " + std::to_string(column) +
           " je znak, který není číslicí 0 až 7.";
}
std::string RowLength(int line, int cells, int above) {
    return "Ve schránce není oblast mapy: řádek " + std::to_string(line) + " má " + std::to_string(cells) +
           " sloupců, řádky nad ním " + std::to_string(above) + ".";
}
std::string TooLarge(int line, int column) {
    return "Oblast ve schránce je větší než mapa: řádek " + std::to_string(line) + ", sloupec " +
           std::to_string(column) + " už leží mimo mapu.";
}
const std::string Empty = "Ve schránce není žádná oblast mapy: text je prázdný.";
const std::string TooLong = "Ve schránce není oblast mapy: text je příliš dlouhý.";

struct FrontEndsCase {
    const char* name;
    std::string text;
    // The editor: the stamp's size when it takes the text, else its message.
    int32_t stampWidth, stampHeight;
    std::string editorMessage;
    // The tool: empty when it takes the text, else what it prints about the source.
    std::string toolProblem;
};

class CellTextFrontEndsTest : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteMap(5, UniformMap(96, 80)));
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
    }
};

TEST_F(CellTextFrontEndsTest, BothProgramsTakeAndRefuseTheSameTextsNamingTheSamePlace) {
    AreaMapRecord map = UniformMap(64, 64, 3);
    map.startX = 7;
    map.startY = 9;
    const std::string dump = MapText(map);
    std::string dumpCrLf;
    for (const char c : dump) dumpCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string rowBeforeSize = "line 1: a row of cells before the \"size W x H\" line";
    const FrontEndsCase cases[] = {
        {"a whole dump", dump, 64, 64, "", ""},
        {"a whole dump with Windows line ends", dumpCrLf, 64, 64, "", ""},
        {"a dump with blanks at line ends and empty lines",
         "# hand made\n\n" + Size64 + "start 1 2 \t\n" + Rows(64, Row64, " \r\n"), 64, 64, "", ""},
        {"bare rows", "012\r\n345\r\n", 3, 2, "", rowBeforeSize},
        {"nothing", "", 0, 0, Empty, "no \"size W x H\" line"},
        {"only blank lines", "\r\n  \r\n", 0, 0, Empty, "no \"size W x H\" line"},
        {"an eight in a row", Size64 + Row64.substr(0, 5) + "8" + Row64.substr(6) + "\n", 0, 0, BadCharacter(2, 6),
         "line 2: row 0, column 5: '8' is not a cell value (0 to 7)"},
        {"a letter in a row's first column", Size64 + Rows(2, Row64) + "a" + Row64.substr(1) + "\n", 0, 0,
         BadCharacter(4, 1), "line 4: row 2, column 0: 'a' is not a cell value (0 to 7)"},
        {"a letter outside ASCII", Size64 + "0\xc4\x8d" + Row64.substr(3) + "\n", 0, 0, BadCharacter(2, 2),
         "line 2: row 0, column 1: the byte 0xC4 is not a cell value (0 to 7)"},
        {"a short row", Size64 + Row64 + "\n" + Row64.substr(2) + "\n", 0, 0, RowLength(3, 62, 64),
         "line 3: row 1 has 62 cells; the map is 64 cells wide"},
        {"a long row", Size64 + Row64 + "\n" + Row64 + "1\n", 0, 0, RowLength(3, 65, 64),
         "line 3: row 1 has 65 cells; the map is 64 cells wide"},
        {"a row wider than any map", std::string(97, '1'), 0, 0, TooLarge(1, 97), rowBeforeSize},
        {"more rows than any map", Rows(97, "1"), 0, 0, TooLarge(97, 1), rowBeforeSize},
        // Where the two differ: a block's size comes from its rows, a map's from its size line.
        {"fewer rows than the size line gives", Size64 + Rows(12, Row64), 64, 12, "",
         "only 12 rows of cells; the size line gives 64"},
        {"a comment between the rows", Size64 + Row64 + "\n# note\n" + Rows(63, Row64), 0, 0, BadCharacter(3, 1),
         ""},
        {"too long to read", std::string(MaxCellTextSize + 1, '1'), 0, 0, TooLong,
         "neither a PNG picture nor a map's text (it is too long)"},
    };
    for (const FrontEndsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The editor: the text pasted from the clipboard.
        ASSERT_TRUE(SetClipboardText(editor->window(), std::u16string(c.text.begin(), c.text.end())));
        messages.clear();
        editor->key('V', true);
        if (c.editorMessage.empty()) {
            EXPECT_TRUE(messages.boxes().empty());
            ASSERT_TRUE(editorState.selection.stampActive);
            EXPECT_EQ(editorState.selection.stamp.width, c.stampWidth);
            EXPECT_EQ(editorState.selection.stamp.height, c.stampHeight);
            editor->key(VK_ESCAPE);
        } else {
            expectOneMessage(c.editorMessage.c_str());
            EXPECT_FALSE(editorState.selection.stampActive);
        }

        // The tool: the text imported into a map of its size.
        ASSERT_TRUE(WriteMap(7, UniformMap(64, 64)));
        std::ofstream("source.txt", std::ios::binary) << c.text;
        std::ostringstream out, err;
        const int exitCode = RunCli({"import", "M07.map", "--from", "source.txt"}, out, err);
        if (c.toolProblem.empty()) {
            EXPECT_EQ(exitCode, 0) << err.str();
        } else {
            EXPECT_EQ(exitCode, 1);
            EXPECT_EQ(err.str().substr(0, err.str().find('\n')), "vellmark-area import: source.txt: " + c.toolProblem);
        }
    }
}

}  // namespace
