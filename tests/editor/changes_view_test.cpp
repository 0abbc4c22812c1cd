// The changes view: D frames the cells that differ from the file as last loaded or saved, at
// every zoom, following strokes, undo and saves; D again hides it; Shift+D asks git for the last
// commit's version and says why when there is none.
#include "editor/changes_view.h"
#include "shell/child_process.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_test;

constexpr COLORREF Magenta = RGB(255, 0, 255);

class ChangesViewTest : public PaintingTestBase {
protected:
    // The pixels of cell (row, column) in magenta at 10 pixels a cell, unscrolled.
    int FramePixels(int32_t row, int32_t column) {
        return CountPixels(*editor, Rect(column * 10, row * 10, column * 10 + 10, row * 10 + 10), Magenta);
    }
    void Stroke(int32_t row, int32_t fromColumn, int32_t toColumn) {
        editor->mouseDown(CellX(fromColumn), CellY(row));
        for (int32_t column = fromColumn + 1; column <= toColumn; ++column)
            editor->mouseMove(CellX(column), CellY(row));
        editor->mouseUp(CellX(toColumn), CellY(row));
        // Away from the view, so that the brush's outline covers no frame.
        editor->mouseMove(800, 650);
    }
};

TEST_F(ChangesViewTest, DFramesTheStrokesCellsAndFollowsUndoAndSave) {
    Stroke(10, 10, 12);
    EXPECT_EQ(FramePixels(10, 11), 0) << "nothing framed before D";
    editor->key('D');
    ASSERT_TRUE(ChangesViewShown());
    EXPECT_EQ(ChangedCellCount(), 3);
    for (int32_t column = 10; column <= 12; ++column) {
        // A frame two pixels wide inside the cell: 64 of its 100 pixels.
        EXPECT_EQ(FramePixels(10, column), 64) << column;
    }
    EXPECT_EQ(FramePixels(10, 13), 0);
    EXPECT_EQ(FramePixels(11, 11), 0);
    // A stroke while it is shown is framed at once (a partial presentation).
    Stroke(20, 30, 30);
    EXPECT_EQ(FramePixels(20, 30), 64);
    EXPECT_EQ(ChangedCellCount(), 4);
    editor->key('Z', true);
    EXPECT_EQ(FramePixels(20, 30), 0);
    EXPECT_EQ(ChangedCellCount(), 3);
    // Zoomed out to 5 pixels a cell the frame is one pixel wide: 16 of 25.
    editor->key(VK_SUBTRACT, true);
    ASSERT_EQ(editorState.cellSize, 5);
    const int32_t left = (11 - editorState.scrollX) * 5, top = (10 - editorState.scrollY) * 5;
    EXPECT_EQ(CountPixels(*editor, Rect(left, top, left + 5, top + 5), Magenta), 16);
    editor->key('0', true);
    editor->key('S', true);
    EXPECT_EQ(ChangedCellCount(), 0);
    EXPECT_EQ(FramePixels(10, 11), 0);
    editor->key('D');
    EXPECT_FALSE(ChangesViewShown());
}

TEST_F(ChangesViewTest, DAgainHidesTheFrames) {
    Stroke(5, 5, 5);
    editor->key('D');
    EXPECT_EQ(FramePixels(5, 5), 64);
    editor->key('D');
    EXPECT_FALSE(ChangesViewShown());
    EXPECT_EQ(FramePixels(5, 5), 0);
}

TEST_F(ChangesViewTest, ShiftDOutsideARepositorySaysWhy) {
    Stroke(5, 5, 5);
    messages.clear();
    editor->key('D', false, true);
    EXPECT_FALSE(ChangesViewShown());
    if (RunChildProgram("git", {"--version"}).started) {
        const std::u8string folderName = std::filesystem::absolute(".").u8string();
        const std::string expected = "Verzi mapy z posledního commitu nelze zjistit! Složka s mapou " +
                                     std::string(folderName.begin(), folderName.end()) + " není v repozitáři gitu.";
        expectOneMessage(expected.c_str());
    } else {
        expectOneMessage("Verzi mapy z posledního commitu nelze zjistit! Program git nebyl nalezen; nainstalujte git "
                         "(Git for Windows).");
    }
}

TEST_F(ChangesViewTest, ShiftDFramesTheCellsChangedSinceTheLastCommit) {
    if (!RunChildProgram("git", {"--version"}).started) GTEST_SKIP() << "git is not installed";
    ASSERT_EQ(RunChildProgram("git", {"init", "-q", "."}).exitCode, 0);
    messages.clear();
    editor->key('D', false, true);
    expectOneMessage("Mapa M05.map není v posledním commitu (HEAD) repozitáře gitu, nebo to není platný soubor mapy.");
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"add", "M05.map"},
          std::vector<std::string>{"-c", "user.name=M", "-c", "user.email=m@example.org", "-c", "commit.gpgsign=false",
                                   "commit", "-q", "-m", "base"}})
        ASSERT_EQ(RunChildProgram("git", command).exitCode, 0);
    Stroke(7, 3, 4);
    editor->key('S', true);
    editor->key('D', false, true);
    ASSERT_TRUE(ChangesViewShown());
    EXPECT_EQ(ChangedCellCount(), 2);
    EXPECT_EQ(FramePixels(7, 3), 64);
    EXPECT_EQ(FramePixels(7, 4), 64);
    // D shows the unsaved changes instead: none since the save.
    editor->key('D');
    EXPECT_TRUE(ChangesViewShown());
    EXPECT_EQ(ChangedCellCount(), 0);
    EXPECT_EQ(FramePixels(7, 3), 0);
}

}  // namespace
