// The overview of all maps, driven through the window procedure: each map's state on its place
// and in the bar under the view, a click or Enter loading a map as "Potvrdit" would (with the
// unsaved-changes question first), and Tab or Escape back to the very view the user left.
#include "tests/editor/editor_helpers.h"

#include "editor/overview.h"
#include "editor/overview_drawing.h"
#include "maps/recovery_store.h"

#include "shell/child_process.h"
#include "shell/replacement_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace editor_test;
using support::ReadFileBytes;

// A ring of cells no unit crosses, rows and columns `from` to `to`, around the cells inside it.
void RingAround(AreaMapRecord& map, int32_t from, int32_t to) {
    // Both ends are included and the corners are written twice. RingAround(map, 20, 40) writes
    // value 3 on rows and columns 20 and 40 and leaves the 19 x 19 cells from 21 to 39 as they
    // were.
    for (int32_t i = from; i <= to; ++i) {
        MapCell(map, from, i) = MapCell(map, to, i) = 3;
        MapCell(map, i, from) = MapCell(map, i, to) = 3;
    }
}

// Judges by the exit code alone. Whether git can be launched at all is a separate question, which
// the tests settle first through `started`.
bool GitRuns(const std::vector<std::string>& arguments) { return RunChildProgram("git", arguments).exitCode == 0; }

constexpr int32_t Side = OverviewSheetSide;
// Turns 0xRRGGBB into a COLORREF, which keeps red in its lowest byte: 0xC80000 becomes RGB(200, 0,
// 0), stored as 0x0000C8. Shifts bind tighter than &, so no inner brackets are needed.
constexpr COLORREF AsColour(uint32_t rgb) { return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF); }

// The bar's Windows-1250 text with its Czech letters in UTF-8, to compare with readable texts.
std::string Utf8Of1250(const std::string& text) {
    // Only the letters listed here are converted. Any other byte passes through as it is, so an
    // expected text with a further accented letter needs its pair added, or the comparison fails.
    static const std::pair<unsigned char, const char*> letters[] = {
        {0xE1, "á"}, {0xE8, "č"}, {0xE9, "é"}, {0xEC, "ě"}, {0xED, "í"}, {0xF8, "ř"},
        {0x9A, "š"}, {0x9E, "ž"}, {0xFD, "ý"}, {0xF9, "ů"}, {0xFA, "ú"}};
    std::string out;
    for (const char c : text) {
        // Where char is signed, 0xE1 would compare as -31 and never equal its code in the table,
        // hence the cast.
        const auto byte = static_cast<unsigned char>(c);
        const char* letter = nullptr;
        for (const auto& [code, utf8] : letters)
            if (code == byte) letter = utf8;
        if (letter)
            out += letter;
        else
            out += c;
    }
    return out;
}

Rect AsRect(const RECT& r) { return Rect(r.left, r.top, r.right, r.bottom); }

// Fills the working folder with maps and gives the tests short ways to start the editor, find a
// map's place and read the bar or the pixels. The state checks rely on the sizes and cell values
// set here.
class OverviewTest : public support::EditorTest {
protected:
    void SetUp() override {
        // Map 3 gets no file. The others are 64 x 64 with one value throughout, 0 for even numbers
        // and 1 for odd ones, so map 5 starts as all 1 and map 8 as all 0.
        for (int32_t map = 0; map < OverviewMapCount; ++map)
            if (map != 3) {
                ASSERT_TRUE(WriteMap(map, UniformMap(64, 64, map % 2)));
            }
    }

    // A negative number starts the editor without confirming a map. A failed ASSERT in here
    // returns from this helper only, and the calling test goes on.
    void start(int32_t loaded = 5) {
        startEditor();
        if (loaded >= 0) {
            ConfirmMap(*editor, loaded);
            ASSERT_TRUE(editorState.mapLoaded);
        }
    }

    // The size is in cells and must be that of the map as the overview draws it, because the
    // picture's area depends on it. Map 7 needs 96 and 80 once its file has been replaced.
    static Rect PictureOf(int32_t map, int32_t width = 64, int32_t height = 64) {
        return AsRect(OverviewPictureArea(map, Side, width, height));
    }
    // The middle of a map's place, where a click or the mouse points at it.
    static POINT Middle(int32_t map) {
        const RECT place = OverviewPlace(map, Side);
        return POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    }
    // What the bar under the view says while the mouse points at the map.
    std::string barTextAt(int32_t map) {
        // This really moves the mouse through the window, so the pointer stays on the map
        // afterwards.
        const POINT at = Middle(map);
        editor->mouseMove(at.x, at.y);
        return Utf8Of1250(OverviewPointedText());
    }
    // The pixels of the view, to compare a view before and after.
    std::vector<COLORREF> viewPixels() const {
        // Every third pixel each way is read, 317 columns by 234 rows, to keep the comparison
        // quick. A difference one or two pixels wide can fall between the samples.
        std::vector<COLORREF> pixels;
        for (int y = 0; y < 700; y += 3)
            for (int x = 0; x < 950; x += 3) pixels.push_back(editor->pixel(x, y));
        return pixels;
    }
    int count(const Rect& area, uint32_t colour) const { return CountPixels(*editor, area, AsColour(colour)); }
};

// How a map is brought into a state before the overview is shown again, and what the overview
// then shows of it.
struct StateCase {
    const char* name;
    int32_t map;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // editor and the recovery folder as arguments.
    void (*make)(support::EditorSession&, const std::filesystem::path& recoveryFolder);
    // The whole set of bits is compared for equality, so a mark too many fails the case just as a
    // missing one does.
    uint32_t marks;
    const char* barText;
    // Zero is also the COLORREF of black, so a case cannot expect a black middle.
    COLORREF middle;  // the colour of its picture's middle, 0: not checked
};

// The cases run in this order in one folder. Whatever a case changes on disk has to be undone at
// the end of the loop in the test below, or the next cases start from it.
const StateCase StateCases[] = {
    {"readable, with its picture", 8, [](support::EditorSession&, const std::filesystem::path&) {}, 0,
     "Mapa 8: 64 x 64", RGB(200, 0, 0)},
    {"missing", 9, [](support::EditorSession&, const std::filesystem::path&) { std::filesystem::remove("M09.map"); },
     UnavailableMark, "Mapa 9: soubor M09.map chybí", 0},
    {"damaged",
     10,
     [](support::EditorSession&, const std::filesystem::path&) {
         // A sound 64 x 64 map is written to bytes first and one byte is then changed, so the
         // width is the only thing wrong and the bar has to name it.
         AreaMapRecord narrow = UniformMap(64, 64, 1);
         std::vector<uint8_t> bytes = WriteAreaMap(narrow);
         bytes[13] = 50;  // the width byte
         support::WriteFileBytes("M10.map", bytes);
     },
     UnavailableMark, "Mapa 10: soubor M10.map je poškozený: šířka mapy 50 není v rozsahu 64 až 96", 0},
    {"recovery copy",
     11,
     [](support::EditorSession&, const std::filesystem::path& folder) {
         RecoveryCopy copy;
         copy.mapPath = FinalPath(std::filesystem::absolute("M11.map").lexically_normal()).lexically_normal();
         copy.width = copy.height = 64;
         // The copy holds 2 while M11.map holds 1. The expected middle is 127, and a file full of
         // 2 gives 95 in the case of map 13, so the overview must draw the file and only mark the
         // copy.
         copy.cells.assign(64 * 64, 2);
         copy.takenAt = 1700000000;
         ASSERT_TRUE(WriteRecoveryCopy(copy, RecoveryFileFor(copy.mapPath, folder)));
         ASSERT_TRUE(std::filesystem::exists(RecoveryFileFor(copy.mapPath, folder)));
     },
     RecoveryMark, "Mapa 11: 64 x 64, čeká kopie neuložené práce", RGB(127, 127, 127)},
    {"unsaved",
     5,
     [](support::EditorSession& editor, const std::filesystem::path&) {
         editor.clickControl(NoPassButton);
         editor.click(CellX(32), CellY(32));
     },
     LoadedMark | UnsavedMark, "Mapa 5: 64 x 64, načtená, neuložené změny", 0},
    {"another version on disk of the loaded map",
     5,
     [](support::EditorSession&, const std::filesystem::path&) {
         // The new file is written under another name and renamed over the old one. Its size
         // differs on purpose: the bar must still say 64 x 64, because it describes the loaded map
         // and not the file.
         ASSERT_TRUE(support::WriteFileBytes("M05.tmp", WriteAreaMap(UniformMap(96, 80, 2))));
         std::filesystem::rename("M05.tmp", "M05.map");
     },
     LoadedMark | OtherVersionMark, "Mapa 5: 64 x 64, načtená, na disku je jiná verze", 0},
    {"another version on disk, shown anew",
     7,
     [](support::EditorSession&, const std::filesystem::path&) {
         // Map 7 is not loaded, so the same replacement gives no mark here. The overview has to
         // read the file again and show its new size and its value 3, grey 63.
         ASSERT_TRUE(support::WriteFileBytes("M07.tmp", WriteAreaMap(UniformMap(96, 80, 3))));
         std::filesystem::rename("M07.tmp", "M07.map");
     },
     0, "Mapa 7: 96 x 80", RGB(63, 63, 63)},
    {"pockets of ground and air units",
     12,
     [](support::EditorSession&, const std::filesystem::path&) {
         // The ground is all 0, so the ring of 3 is the only obstacle and the cells within it are
         // cut off from those outside.
         AreaMapRecord map = UniformMap(64, 64, 0);
         RingAround(map, 20, 40);
         ASSERT_TRUE(WriteMap(12, map));
     },
     PocketsMark, "Mapa 12: 64 x 64, místa, kam jednotky nedojdou", 0},
    {"a pocket of air units drawn on the loaded map",
     5,
     [](support::EditorSession& editor, const std::filesystem::path&) {
         // Paints the eight cells around cell 31, 31 and leaves that one at map 5's value 1, a
         // pocket of a single cell. Nothing is saved, so the mark must come from the cells in
         // memory.
         editor.clickControl(NoPassButton);
         for (int32_t row = 30; row <= 32; ++row)
             for (int32_t column = 30; column <= 32; ++column)
                 if (row != 31 || column != 31) editor.click(CellX(column), CellY(row));
     },
     LoadedMark | UnsavedMark | PocketsMark, "Mapa 5: 64 x 64, načtená, neuložené změny, místa, kam jednotky nedojdou",
     0},
    // Only where git runs: the rows before see that without a repository nothing is marked.
    {"changed since the last commit in git",
     13,
     [](support::EditorSession&, const std::filesystem::path&) {
         ASSERT_TRUE(GitRuns({"init", "-q", "."}));
         ASSERT_TRUE(GitRuns({"add", "."}));
         // The name, the mail and the signing switch are passed on the command line, so the commit
         // does not depend on the git settings of the machine.
         ASSERT_TRUE(GitRuns({"-c", "user.name=M", "-c", "user.email=m@example.org", "-c", "commit.gpgsign=false",
                              "commit", "-q", "-m", "base"}));
         // Written after the commit, so map 13 alone differs from it: 2 instead of the committed
         // 1.
         ASSERT_TRUE(WriteMap(13, UniformMap(64, 64, 2)));
     },
     GitChangedMark, "Mapa 13: 64 x 64, liší se od posledního commitu", RGB(95, 95, 95)},
};

TEST_F(OverviewTest, EachStateShowsOnItsPlaceAndInTheBar) {
    ASSERT_TRUE(WritePicture("bmp/M08.bmp", 640, 640, [](int32_t, int32_t) { return RGB(200, 0, 0); }));
    const bool gitRuns = RunChildProgram("git", {"--version"}).started;
    for (const StateCase& c : StateCases) {
        SCOPED_TRACE(c.name);
        // Skipped before the editor starts, so there is nothing to stop or restore for this case.
        if ((c.marks & GitChangedMark) && !gitRuns) continue;
        start();
        // Shown once before the change, so that the change must be seen when it is shown again.
        editor->key(VK_TAB);
        ASSERT_TRUE(OverviewShown());
        editor->key(VK_TAB);
        ASSERT_FALSE(OverviewShown());
        c.make(*editor, stateFolder.recoveryFolder());
        editor->key(VK_TAB);
        ASSERT_TRUE(OverviewShown());

        EXPECT_EQ(OverviewMarksOf(c.map), c.marks);
        EXPECT_EQ(barTextAt(c.map), c.barText);
        // Only the replaced map 7 is drawn with other proportions. Map 5 keeps 64 x 64 even when
        // its file becomes 96 x 80, since it is loaded.
        const bool wide = c.map == 7;
        const Rect picture = PictureOf(c.map, wide ? 96 : 64, wide ? 80 : 64);
        // The frame of the loaded map is looked for up to 2 pixels outside the picture, the other
        // marks inside it. Each check works both ways: the colour must be absent when the case
        // does not list the mark.
        const Rect frame(picture.left() - 2, picture.top() - 2, picture.right() + 2, picture.bottom() + 2);
        EXPECT_EQ(count(frame, LoadedFrameColour) > 0, (c.marks & LoadedMark) != 0);
        EXPECT_EQ(count(picture, UnsavedMarkColour) > 0, (c.marks & UnsavedMark) != 0);
        EXPECT_EQ(count(picture, RecoveryMarkColour) > 0, (c.marks & RecoveryMark) != 0);
        EXPECT_EQ(count(picture, OtherVersionMarkColour) > 0, (c.marks & OtherVersionMark) != 0);
        EXPECT_EQ(count(picture, PocketsMarkColour) > 0, (c.marks & PocketsMark) != 0);
        EXPECT_EQ(count(picture, GitChangedMarkColour) > 0, (c.marks & GitChangedMark) != 0);
        const COLORREF middle = editor->pixel((picture.left() + picture.right()) / 2 + 3,
                                              (picture.top() + picture.bottom()) / 2 + 3);
        if (c.middle != 0) {
            EXPECT_EQ(middle, c.middle);
        }
        if (c.marks & UnavailableMark) {
            // Dimmed: darker than any grey of the overlay.
            EXPECT_LT(GetRValue(middle) + GetGValue(middle) + GetBValue(middle), 3 * 63);
        }
        stopEditor();
        // These are the maps whose files some case changes or removes. Map 11 is not among them
        // because its case writes only a recovery copy. A new case that touches another map must
        // add it here.
        for (int32_t map : {5, 7, 9, 10, 12, 13})
            ASSERT_TRUE(WriteMap(map, UniformMap(64, 64, map % 2)));
        std::filesystem::remove_all(stateFolder.recoveryFolder());
        std::filesystem::remove_all(".git");
    }
}

// git is asked again when only its index changed: a commit of the changed map takes its mark off.
TEST_F(OverviewTest, TheMarkOfChangesSinceTheLastCommitFollowsCommits) {
    if (!RunChildProgram("git", {"--version"}).started) GTEST_SKIP() << "git is not installed";
    const std::vector<std::string> commit = {"-c", "user.name=M", "-c", "user.email=m@example.org",
                                             "-c", "commit.gpgsign=false", "commit", "-q", "-m", "maps"};
    ASSERT_TRUE(GitRuns({"init", "-q", "."}));
    ASSERT_TRUE(GitRuns({"add", "."}));
    ASSERT_TRUE(GitRuns(commit));
    ASSERT_TRUE(WriteMap(13, UniformMap(64, 64, 2)));
    start();
    editor->key(VK_TAB);
    EXPECT_EQ(OverviewMarksOf(13), GitChangedMark);
    EXPECT_EQ(OverviewMarksOf(12), 0u);
    editor->key(VK_TAB);
    // M13.map itself stays as it is and still holds 2. Only the repository changes, so an overview
    // that watched the area files alone would keep the old mark.
    ASSERT_TRUE(GitRuns({"add", "M13.map"}));
    ASSERT_TRUE(GitRuns(commit));
    editor->key(VK_TAB);
    EXPECT_EQ(OverviewMarksOf(13), 0u);
    // And again when only an area file changed.
    editor->key(VK_TAB);
    // The opposite change: the file goes from 0 to 2 and the repository is left alone.
    ASSERT_TRUE(WriteMap(12, UniformMap(64, 64, 2)));
    editor->key(VK_TAB);
    EXPECT_EQ(OverviewMarksOf(12), GitChangedMark);
}

TEST_F(OverviewTest, TheLoadedMapShowsItsCellsAsTheyAreNow) {
    start();
    editor->clickControl(NoPassButton);
    // Paints columns 1, 10, 19 and so on to 55 in rows 1 to 62, so that a painted column has
    // unpainted ones beside it.
    for (int32_t row = 1; row < 63; ++row)
        for (int32_t column = 1; column < 63; column += 9) editor->click(CellX(column), CellY(row));
    editor->clickControl(OverviewButton);
    ASSERT_TRUE(OverviewShown());
    const Rect picture = PictureOf(5);
    // The column of cell 10 in the place: 120 pixels for 64 cells.
    const int x = picture.left() + (10 * 120 + 119) / 64;
    // x is the last pixel of cell 10: 1319 / 64 gives 20, and 20 * 64 / 120 gives 10 again. Four
    // pixels on, 24 * 64 / 120 gives 12, an unpainted column that still has value 1.
    EXPECT_EQ(editor->pixel(x, picture.top() + 60), Grey3);
    EXPECT_EQ(editor->pixel(x + 4, picture.top() + 60), Grey1);
}

struct ClickCase {
    const char* name;
    bool paint;
    // The answer given to a message box. In the cases without a question it goes unused.
    int answer;
    bool byKeys;
    bool asked;
    int32_t loadedAfter;
    // Whether M05.map on disk holds the painted cell at the end, which only the answer Yes brings
    // about.
    bool savedBefore;
};

const ClickCase ClickCases[] = {
    {"nothing unsaved, a click", false, IDOK, false, false, 7, false},
    {"nothing unsaved, arrows and Enter", false, IDOK, true, false, 7, false},
    {"unsaved, Yes saves first", true, IDYES, false, true, 7, true},
    {"unsaved, No gives them up", true, IDNO, true, true, 7, false},
    {"unsaved, Cancel keeps the map", true, IDCANCEL, false, true, 5, false},
};

TEST_F(OverviewTest, AClickOrEnterLoadsTheMapAsConfirmWouldWithTheQuestionFirst) {
    for (const ClickCase& c : ClickCases) {
        SCOPED_TRACE(c.name);
        // Both files are written anew for each case, because the Yes case saves its painting into
        // M05.map and the No case after it must find that cell unpainted.
        ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 1)));
        ASSERT_TRUE(WriteMap(7, UniformMap(96, 80, 2)));
        start();
        if (c.paint) {
            editor->clickControl(NoPassButton);
            editor->click(CellX(30), CellY(30));
        }
        // Forgets the boxes shown so far, so the count below covers only what the click or Enter
        // brings up.
        messages.clear();
        messages.answerWith(c.answer);
        editor->clickControl(OverviewButton);
        ASSERT_TRUE(OverviewShown());
        if (c.byKeys) {
            // The keys start from the loaded map 5, so two steps to the right reach map 7.
            editor->key(VK_RIGHT);
            editor->key(VK_RIGHT);
            editor->key(VK_RETURN);
        } else {
            const POINT at = Middle(7);
            editor->click(at.x, at.y);
        }
        EXPECT_EQ(messages.boxes().size(), c.asked ? 1u : 0u);
        if (c.asked && !messages.boxes().empty()) {
            EXPECT_EQ(messages.boxes()[0].text, "Mapa M05.map má neuložené změny. Chcete je uložit?");
        }
        EXPECT_EQ(editorState.loadedMap, c.loadedAfter);
        EXPECT_EQ(editorState.chosenMap, c.loadedAfter);
        EXPECT_EQ(OverviewShown(), c.loadedAfter != 7) << "a load goes back to the map";
        if (c.loadedAfter == 7) {
            EXPECT_EQ(editorState.mapWidth, 96);
            EXPECT_EQ(editor->pixel(CellX(40), CellY(40)), Grey2);
        } else {
            EXPECT_EQ(GridCell(30, 30), 3) << "Cancel keeps the painting";
        }
        AreaMapRecord saved;
        const support::Bytes bytes = ReadFileBytes("M05.map");
        ASSERT_EQ(ReadAreaMap(bytes.data(), bytes.size(), saved), AreaMapResult::Ok);
        // Cells lie row after row, 64 to a row, so row 30, column 30 is at index 1950. It is read
        // from the file, not from the editor, to tell a save from a painting that was merely
        // dropped.
        EXPECT_EQ(saved.cells[30 * 64 + 30] == 3, c.savedBefore);
        stopEditor();
        messages.answerWith(IDOK);
    }
}

TEST_F(OverviewTest, TabEscapeAndTheButtonGoBackToTheSameView) {
    // The map has to be taller than the view, or there would be no scroll position to lose.
    ASSERT_TRUE(WriteMap(5, UniformMap(96, 80, 0)));
    // The colour changes with each pixel in both directions, so a view that comes back shifted
    // even slightly does not compare equal.
    ASSERT_TRUE(WritePicture("bmp/M05.bmp", 960, 800,
                             [](int32_t x, int32_t y) { return RGB(x % 256, y % 256, (x + y) % 256); }));
    start();
    editor->clickControl(NoAirButton);
    editor->click(CellX(12), CellY(14));
    editor->mouseDown(655, 100);
    editor->mouseMove(655, 160);
    editor->mouseUp(655, 160);
    editor->mouseDown(CellX(3), CellY(3), false);
    editor->mouseMove(CellX(8), CellY(6));
    editor->mouseUp(CellX(8), CellY(6), false);
    ASSERT_TRUE(editorState.selection.active);
    editor->mouseMove(CellX(20), CellY(20));
    const int32_t scrollY = editorState.scrollY;
    // Makes sure the drag at x 655 really scrolled. At 0 the later comparisons of scrollY would
    // pass even if the overview reset it.
    ASSERT_GT(scrollY, 0);
    const std::vector<COLORREF> before = viewPixels();

    const auto backAndCompare = [&](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_FALSE(OverviewShown());
        EXPECT_EQ(editorState.scrollY, scrollY);
        EXPECT_TRUE(editorState.selection.active) << "Escape there drops nothing";
        // The mouse returns to the cell where it stood when `before` was taken, so anything drawn
        // for the pointer is the same in both views.
        editor->mouseMove(CellX(20), CellY(20));
        EXPECT_EQ(viewPixels(), before);
    };
    editor->key(VK_TAB);
    ASSERT_TRUE(OverviewShown());
    // Proves that the samples can tell the overview from the map; without this the equal views
    // later on would show nothing.
    EXPECT_NE(viewPixels(), before);
    editor->key(VK_ESCAPE);
    backAndCompare("Escape");
    editor->key(VK_TAB);
    editor->key(VK_TAB);
    backAndCompare("Tab");
    editor->clickControl(OverviewButton);
    ASSERT_TRUE(OverviewShown());
    // Nothing in the overview paints, scrolls or selects.
    editor->click(CellX(20), CellY(63) + 6);
    editor->wheel(-120, CellX(20), CellY(20));
    editor->click(CellX(2), CellY(2), false);
    editor->clickControl(OverviewButton);
    backAndCompare("the button");
    // Without the overview, Escape drops the selection as before.
    editor->key(VK_ESCAPE);
    EXPECT_FALSE(editorState.selection.active);
}

}  // namespace
