// Selecting, copying, cutting, clearing and pasting cells through the input a user gives: right
// drags, Ctrl+A/C/X/V, Delete, Escape, and a stamp mirrored and turned with X, Y, Z and Shift+Z
// that lands where its outline showed it, at every cell size and into a map of the other size;
// each edit one undo step. The clipboard carries the cells as dump's row text both ways, and
// texts that are no block of cells are refused with a message.
#include "cli/map_text.h"
#include "maps/cell_text.h"
#include "editor/scroll_model.h"
#include "tests/editor/editor_helpers.h"
#include "tests/support/drop_files.h"
#include "tests/support/editor_messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace editor_test;
namespace fs = std::filesystem;

constexpr COLORREF StampOutline = RGB(0, 255, 255);
constexpr COLORREF Yellow = RGB(255, 255, 0);

// Every value 0 to 7 in every row and column, the ring too.
int32_t Pattern(int32_t row, int32_t column) { return (row * 3 + column) % 8; }

AreaMapRecord PatternMap(int32_t width, int32_t height) {
    AreaMapRecord map = UniformMap(width, height);
    for (int32_t row = 0; row < height; ++row)
        for (int32_t column = 0; column < width; ++column) MapCell(map, row, column) = Pattern(row, column);
    return map;
}

// The clipboard's text through Win32, as another program reads it; empty when it holds none.
std::string ClipboardText(HWND window) {
    std::string text;
    if (!OpenClipboard(window)) return text;
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const WCHAR*>(GlobalLock(memory))) {
            for (size_t i = 0; units[i] != 0; ++i) text += units[i] < 0x80 ? static_cast<char>(units[i]) : '?';
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class SelectionTest : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteMap(5, PatternMap(96, 80)));
        ASSERT_TRUE(WriteMap(6, UniformMap(64, 64, 1)));
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
        ASSERT_TRUE(SetClipboardText(editor->window(), u"x"));
    }
    void TearDown() override {
        support::SetHeldKeys(false, false);
        support::EditorTest::TearDown();
    }

    // Client point in the middle of a cell at the current cell size and scroll.
    static int X(int32_t column) {
        return (column - editorState.scrollX) * editorState.cellSize + editorState.cellSize / 2;
    }
    static int Y(int32_t row) { return (row - editorState.scrollY) * editorState.cellSize + editorState.cellSize / 2; }

    // A right drag from one cell to another.
    void select(int32_t fromRow, int32_t fromColumn, int32_t toRow, int32_t toColumn) {
        editor->mouseDown(X(fromColumn), Y(fromRow), false);
        editor->mouseMove((X(fromColumn) + X(toColumn)) / 2, (Y(fromRow) + Y(toRow)) / 2);
        editor->mouseUp(X(toColumn), Y(toRow), false);
    }

    static AreaGrid Grid() { return editorState.grid; }

    // The cells of a block of the pattern as dump's rows.
    static std::string PatternRows(const CellRange& r) {
        std::string text;
        for (int32_t row = r.firstRow; row <= r.lastRow; ++row) {
            for (int32_t column = r.firstColumn; column <= r.lastColumn; ++column)
                text += static_cast<char>('0' + Pattern(row, column));
            text += "\r\n";
        }
        return text;
    }
};

// How the stamp's cell (i, j) comes from the copied block's cells (w x h): the mirrors and turns
// written out by hand.
using SourceOf = std::pair<int32_t, int32_t> (*)(int32_t i, int32_t j, int32_t w, int32_t h);

struct StampCase {
    const char* name;
    std::vector<std::pair<int, bool>> keys;  // key, Shift
    bool turnsAQuarter;
    SourceOf source;
    int32_t cellSize;
    int32_t row, column;  // where the stamp is placed, on map 5 (96 x 80)
};

const StampCase StampCases[] = {
    {"as copied",
     {},
     false,
     [](int32_t i, int32_t j, int32_t, int32_t) {
         return std::pair{i, j};
     },
     10,
     40,
     30},
    {"X mirrors left to right",
     {{'X', false}},
     false,
     [](int32_t i, int32_t j, int32_t w, int32_t) {
         return std::pair{i, w - 1 - j};
     },
     10,
     40,
     30},
    {"Y mirrors top to bottom",
     {{'Y', false}},
     false,
     [](int32_t i, int32_t j, int32_t, int32_t h) {
         return std::pair{h - 1 - i, j};
     },
     10,
     40,
     30},
    {"Z turns clockwise",
     {{'Z', false}},
     true,
     [](int32_t i, int32_t j, int32_t, int32_t h) {
         return std::pair{h - 1 - j, i};
     },
     10,
     40,
     30},
    {"Shift+Z turns back",
     {{'Z', true}},
     true,
     [](int32_t i, int32_t j, int32_t w, int32_t) {
         return std::pair{j, w - 1 - i};
     },
     10,
     40,
     31},
    {"Z twice is a half turn",
     {{'Z', false}, {'Z', false}},
     false,
     [](int32_t i, int32_t j, int32_t w, int32_t h) {
         return std::pair{h - 1 - i, w - 1 - j};
     },
     10,
     40,
     30},
    {"X then Z",
     {{'X', false}, {'Z', false}},
     true,
     [](int32_t i, int32_t j, int32_t w, int32_t h) {
         return std::pair{h - 1 - j, w - 1 - i};
     },
     10,
     40,
     30},
    {"over the top-left edge and ring",
     {{'Z', false}},
     true,
     [](int32_t i, int32_t j, int32_t, int32_t h) {
         return std::pair{h - 1 - j, i};
     },
     10,
     1,
     1},
    {"at 20 pixels a cell",
     {{'Y', false}},
     false,
     [](int32_t i, int32_t j, int32_t, int32_t h) {
         return std::pair{h - 1 - i, j};
     },
     20,
     12,
     14},
    {"at 5 pixels a cell, over the bottom-right ring",
     {{'X', false}},
     false,
     [](int32_t i, int32_t j, int32_t w, int32_t) {
         return std::pair{i, w - 1 - j};
     },
     5,
     78,
     94},
};

TEST_F(SelectionTest, AStampLandsWhereItsOutlineShowedItMirroredAndTurnedAndUndoesInOneStep) {
    const CellRange copied{10, 20, 13, 24};  // 5 wide, 4 high
    const int32_t w = 5, h = 4;
    for (const StampCase& c : StampCases) {
        SCOPED_TRACE(c.name);
        editor->key(VK_ESCAPE);
        while (editorState.cellSize != 10) editor->key(editorState.cellSize < 10 ? VK_ADD : VK_SUBTRACT, true);
        ScrollTo(0, 0);
        select(copied.firstRow, copied.firstColumn, copied.lastRow, copied.lastColumn);
        editor->key('C', true);
        ASSERT_EQ(ClipboardText(editor->window()), PatternRows(copied));

        const AreaGrid before = Grid();
        editor->key('V', true);
        for (const auto& [key, shift] : c.keys) editor->key(key, false, shift);
        while (editorState.cellSize != c.cellSize)
            editor->key(editorState.cellSize < c.cellSize ? VK_ADD : VK_SUBTRACT, true);
        ScrollTo(c.column - 10, c.row - 10);
        const int32_t sw = c.turnsAQuarter ? h : w, sh = c.turnsAQuarter ? w : h;
        const int32_t top = c.row - sh / 2, left = c.column - sw / 2;
        editor->mouseMove(X(c.column), Y(c.row));
        // The outline's corners: on the grid line before the first cell and after the last.
        const int half = editorState.cellSize / 2;
        if (left >= editorState.scrollX && top >= editorState.scrollY) {
            EXPECT_EQ(editor->pixel(X(left) - half, Y(top) - half), StampOutline);
        }
        EXPECT_EQ(editor->pixel(X(left + sw) - half, Y(top + sh) - half), StampOutline);
        EXPECT_EQ(CountPixels(*editor, Rect(0, 0, 640, 640), Yellow), 0) << "no brush outline with a stamp";
        editor->click(X(c.column), Y(c.row));

        for (int32_t row = 0; row < 80; ++row) {
            for (int32_t column = 0; column < 96; ++column) {
                int32_t expected = before[row * GridColumns + column];
                const int32_t i = row - top, j = column - left;
                const bool ring = row == 0 || column == 0 || row == 79 || column == 95;
                if (i >= 0 && i < sh && j >= 0 && j < sw && !ring) {
                    const auto [si, sj] = c.source(i, j, w, h);
                    expected = Pattern(copied.firstRow + si, copied.firstColumn + sj);
                }
                ASSERT_EQ(GridCell(row, column), expected) << "row " << row << ", column " << column;
            }
        }
        const AreaGrid placed = Grid();
        editor->key('Z', true);
        EXPECT_EQ(Grid(), before) << "one undo takes the whole stamp back";
        editor->key('Y', true);
        EXPECT_EQ(Grid(), placed);
        editor->key('Z', true);
        // The stamp stays for further clicks until Escape.
        EXPECT_TRUE(editorState.selection.stampActive);
    }
}

TEST_F(SelectionTest, APasteIntoTheOtherMapSizeKeepsTheStampAndLeavesTheRingAndBeyond) {
    select(20, 30, 29, 45);  // 16 x 10
    editor->key('C', true);
    editor->key('V', true);
    ConfirmMap(*editor, 6);
    ASSERT_EQ(editorState.mapWidth, 64);
    ASSERT_TRUE(editorState.selection.stampActive);
    editor->key('Z', false, true);  // 10 x 16 now
    editor->click(X(60), Y(58));    // covers rows 50 to 65, columns 55 to 64
    for (int32_t row = 0; row < 64; ++row)
        for (int32_t column = 0; column < 64; ++column) {
            const int32_t i = row - 50, j = column - 55;
            const bool lands = i >= 0 && i < 16 && j >= 0 && j < 10 && row < 63 && column < 63;
            ASSERT_EQ(GridCell(row, column), lands ? Pattern(20 + j, 30 + 16 - 1 - i) : 1) << row << ", " << column;
        }
    editor->key('Z', true);
    EXPECT_EQ(PaintedCells().size(), 64u * 64u) << "all back to 1";
    for (int32_t row = 0; row < 64; ++row) EXPECT_EQ(GridCell(row, 60), 1);
}

TEST_F(SelectionTest, CutAndDeleteClearTheSelectionButTheRingAsOneStepEach) {
    struct Case {
        const char* name;
        int key;
        bool ctrl;
        bool copies;
    };
    const Case cases[] = {{"Ctrl+X", 'X', true, true}, {"Delete", VK_DELETE, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SetClipboardText(editor->window(), u"7"));
        const AreaGrid before = Grid();
        // From row 5, column 8 to beyond the view's top-left corner: clamped to the map's corner.
        editor->mouseDown(X(8), Y(5), false);
        editor->mouseMove(-30, -30);
        editor->mouseUp(-30, -30, false);
        ASSERT_TRUE(editorState.selection.active);
        EXPECT_EQ(editorState.selection.cells, (CellRange{0, 0, 5, 8}));
        editor->key(c.key, c.ctrl);
        for (int32_t row = 0; row < 80; ++row)
            for (int32_t column = 0; column < 96; ++column) {
                const bool cleared = row >= 1 && row <= 5 && column >= 1 && column <= 8;
                ASSERT_EQ(GridCell(row, column), cleared ? 0 : Pattern(row, column)) << row << ", " << column;
            }
        EXPECT_EQ(ClipboardText(editor->window()), c.copies ? PatternRows(CellRange{0, 0, 5, 8}) : "7");
        editor->key('Z', true);
        EXPECT_EQ(Grid(), before);
    }
}

// A selection belongs to the map it was made on: after another map is loaded, Delete changes
// none of that map's cells and adds no step.
TEST_F(SelectionTest, ASelectionKeptAcrossAMapLoadClearsNothingOfTheOtherMap) {
    select(2, 3, 10, 12);
    ASSERT_TRUE(editorState.selection.active);
    ConfirmMap(*editor, 6);
    ASSERT_EQ(editorState.loadedMap, 6);
    const AreaGrid other = Grid();
    editor->key(VK_DELETE);
    EXPECT_EQ(Grid(), other) << "Delete cleared cells of the map loaded after the selection";
    editor->key('X', true);
    EXPECT_EQ(Grid(), other) << "Ctrl+X too";
    editor->key('Z', true);
    EXPECT_EQ(Grid(), other) << "and nothing to undo";
}

// So after a map of the same number from another folder: its cells are not the selected ones.
TEST_F(SelectionTest, ASelectionClearsNothingOfTheSameMapOfAnotherFolder) {
    const fs::path other = fs::current_path() / "other";
    fs::create_directory(other);
    fs::copy_file("M06.map", other / "M05.map");
    select(2, 3, 10, 12);
    ASSERT_TRUE(editorState.selection.active);
    support::DropPath(editor->window(), other / "M05.map");
    ASSERT_EQ(editorState.loadedMap, 5);
    ASSERT_TRUE(fs::equivalent(fs::current_path(), other));
    const AreaGrid loaded = Grid();
    editor->key(VK_DELETE);
    EXPECT_EQ(Grid(), loaded) << "Delete cleared cells of the other folder's map";
    // Back in the first folder, the selection is the map's own again.
    support::DropPath(editor->window(), other.parent_path() / "M05.map");
    ASSERT_TRUE(fs::equivalent(fs::current_path(), other.parent_path()));
    editor->key(VK_DELETE);
    EXPECT_EQ(GridCell(5, 5), 0);
    EXPECT_EQ(GridCell(1, 1), Pattern(1, 1));
}

// Delete while the left button still paints: the stroke before it, the clearing and the stroke
// after it are three steps, and one Ctrl+Z takes back only the last.
TEST_F(SelectionTest, DeleteDuringAHeldStrokeIsAStepOfItsOwnBetweenTheStrokesParts) {
    select(20, 20, 24, 24);
    editor->key('3');
    const AreaGrid start = Grid();
    editor->mouseDown(X(10), Y(10));
    editor->mouseMove(X(11), Y(10));
    const AreaGrid firstPart = Grid();
    ASSERT_NE(firstPart, start) << "the stroke painted";
    editor->key(VK_DELETE);
    const AreaGrid cleared = Grid();
    ASSERT_EQ(GridCell(22, 22), 0);
    editor->mouseMove(X(12), Y(10));
    editor->mouseMove(X(13), Y(10));
    editor->mouseUp(X(13), Y(10));
    ASSERT_NE(Grid(), cleared) << "the stroke went on painting after Delete";
    editor->key('Z', true);
    EXPECT_EQ(Grid(), cleared) << "one Ctrl+Z: only the stroke's part after Delete";
    editor->key('Z', true);
    EXPECT_EQ(Grid(), firstPart) << "the next: the clearing";
    editor->key('Z', true);
    EXPECT_EQ(Grid(), start) << "the last: the stroke's part before Delete";
}

TEST_F(SelectionTest, CtrlASelectsTheMapEscapeDropsItAndARightClickSelectsOneCell) {
    editor->key('A', true);
    EXPECT_EQ(editorState.selection.cells, (CellRange{0, 0, 79, 95}));
    // The dashed outline: light and dark pixels along the view's top edge.
    EXPECT_GT(CountPixels(*editor, Rect(0, 0, 640, 1), RGB(255, 255, 255)), 100);
    editor->key(VK_ESCAPE);
    EXPECT_EQ(CountPixels(*editor, Rect(0, 0, 640, 1), RGB(255, 255, 255)), 0);
    editor->key(VK_DELETE);
    EXPECT_EQ(GridCell(10, 10), Pattern(10, 10)) << "nothing selected, nothing cleared";

    editor->click(X(10), Y(12), false);
    EXPECT_EQ(editorState.selection.cells, (CellRange{12, 10, 12, 10}));
    // A left press paints as always and keeps the selection.
    editor->clickControl(NoPassButton);
    editor->click(X(30), Y(30));
    EXPECT_EQ(GridCell(30, 30), 3);
    editor->key(VK_DELETE);
    EXPECT_EQ(GridCell(12, 10), 0);
    EXPECT_EQ(GridCell(12, 11), Pattern(12, 11));
    // The outline follows the scroll: the selected cell's top-left corner moves with the view.
    ScrollTo(5, 0);
    editor->mouseMove(700, 300);
    EXPECT_GT(CountPixels(*editor, Rect(X(10) - 5, Y(12) - 5, X(10) + 6, Y(12) - 4), RGB(255, 255, 255)), 0);
}

// The keys turn the stamp by the letter: with no stamp X, Y and Z change nothing.
TEST_F(SelectionTest, TheStampKeysDoNothingWithoutAStamp) {
    const AreaGrid before = Grid();
    for (int key : {'X', 'Y', 'Z'}) editor->key(key);
    editor->click(X(30), Y(30));
    EXPECT_FALSE(editorState.selection.stampActive);
    EXPECT_EQ(Grid(), before);
}

TEST_F(SelectionTest, AWholeDumpOnTheClipboardPastesAsTheWholeMap) {
    AreaMapRecord other = PatternMap(96, 80);
    for (int32_t& cell : other.cells) cell = 7 - cell;
    ASSERT_TRUE(SetClipboardText(editor->window(), Wide(MapText(other))));
    editor->key('V', true);
    ASSERT_TRUE(editorState.selection.stampActive);
    EXPECT_EQ(editorState.selection.stamp.width, 96);
    EXPECT_EQ(editorState.selection.stamp.height, 80);
    editor->click(X(48), Y(40));  // the centre cell: the stamp covers the map exactly
    for (int32_t row = 0; row < 80; ++row)
        for (int32_t column = 0; column < 96; ++column) {
            const bool ring = row == 0 || column == 0 || row == 79 || column == 95;
            ASSERT_EQ(GridCell(row, column), ring ? Pattern(row, column) : 7 - Pattern(row, column));
        }
}

// Once copied cells went onto the clipboard, a paste answers to what the clipboard holds now:
// emptied by another program, or an empty text, is nothing to paste, and no stamp of the cells
// last copied comes in its place; so with a text too long to read.
TEST_F(SelectionTest, AClipboardChangedSinceTheCopyIsWhatAPasteAnswersTo) {
    const struct {
        const char* what;
        std::function<bool()> change;
        const char* message;
    } cases[] = {
        {"emptied, no text left",
         [&] {
             if (!OpenClipboard(editor->window())) return false;
             const bool emptied = EmptyClipboard();
             return CloseClipboard() && emptied;
         },
         support::ClipboardEmptyMessage},
        {"an empty text", [&] { return SetClipboardText(editor->window(), u""); }, support::ClipboardEmptyMessage},
        {"a text too long", [&] { return SetClipboardText(editor->window(), std::u16string(3 << 20, u'1')); },
         support::ClipboardTooLongMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        select(2, 3, 4, 6);
        editor->key('C', true);
        ASSERT_EQ(ClipboardText(editor->window()), PatternRows(CellRange{2, 3, 4, 6}));
        ASSERT_TRUE(c.change());
        messages.clear();
        editor->key('V', true);
        expectOneMessage(c.message);
        EXPECT_FALSE(editorState.selection.stampActive) << "a stamp of the cells last copied";
    }
}

TEST_F(SelectionTest, TextsThatAreNoBlockOfCellsAreRefusedWithTheirPlace) {
    // The messages as the user reads them.
    const std::string empty = "Ve schránce není žádná oblast mapy: text je prázdný.";
    const std::string badCharacter =
        "Ve schránce není oblast mapy: na řádku 2 ve sloupci 3 je znak, který není číslicí 0 až 7.";
    const std::string shortRow = "Ve schránce není oblast mapy: řádek 4 má 2 sloupců, řádky nad ním 3.";
    const std::string badLetter =
        "Ve schránce není oblast mapy: na řádku 1 ve sloupci 2 je znak, který není číslicí 0 až 7.";
    const std::string tooWide = "Oblast ve schránce je větší než mapa: řádek 1, sloupec 97 už leží mimo mapu.";
    const std::string tooLong = support::ClipboardTooLongMessage;
    struct Case {
        std::u16string text;
        std::string message;
    };
    const Case cases[] = {
        {u"", empty},
        {u"\r\n  \r\n", empty},
        {u"012\r\n018\r\n", badCharacter},
        {u"# x\nsize 3 x 2\n012\n01\n", shortRow},
        {u"0\u017E1\n", badLetter},
        {Wide(std::string(97, '1')), tooWide},
        // Longer than any block's text: refused unread, however it starts.
        {std::u16string(MaxCellTextSize + 1, u'0'), tooLong},
        {u"01\r\n" + std::u16string(2 * MaxCellTextSize, u'\n'), tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ASSERT_TRUE(SetClipboardText(editor->window(), c.text));
        messages.clear();
        editor->key('V', true);
        expectOneMessage(c.message.c_str());
        EXPECT_FALSE(editorState.selection.stampActive);
    }
}

TEST_F(SelectionTest, ZoomedOutBeyondTheMapNoOutlineIsDrawn) {
    ConfirmMap(*editor, 6);
    editor->key(VK_SUBTRACT, true);
    ASSERT_EQ(editorState.cellSize, 5);
    editor->mouseMove(50, 50);
    EXPECT_GT(CountPixels(*editor, Rect(0, 0, 640, 640), Yellow), 0);
    editor->mouseMove(500, 500);  // beyond the 64 x 64 map's 320 pixels
    EXPECT_EQ(editorState.hoverX, 0);
    EXPECT_EQ(CountPixels(*editor, Rect(0, 0, 640, 640), Yellow), 0);
}

TEST_F(SelectionTest, AStampStaysForFurtherClicksUntilEscapeABrushButtonOrABrushKey) {
    ASSERT_TRUE(SetClipboardText(editor->window(), u"7\r\n"));
    struct Case {
        const char* name;
        std::function<void()> putAway;
        int32_t brushed;  // what a click paints after it
    };
    const Case cases[] = {
        {"a brush key", [&] { editor->key('3'); }, NoAir},
        {"a brush button", [&] { editor->clickControl(NoPassButton); }, NobodyPasses},
        {"Escape", [&] { editor->key(VK_ESCAPE); }, NobodyPasses},
    };
    int32_t column = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor->key('V', true);
        editor->click(X(column), Y(20));
        editor->click(X(column + 1), Y(20));
        EXPECT_EQ(GridCell(20, column), 7);
        EXPECT_EQ(GridCell(20, column + 1), 7) << "the stamp stays for a second click";
        c.putAway();
        editor->click(X(column + 2), Y(20));
        EXPECT_EQ(GridCell(20, column + 2), c.brushed);
        column += 4;
    }
}

}  // namespace
