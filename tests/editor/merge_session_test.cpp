// The editor as git's merge tool: --merge BASE LOCAL REMOTE MERGED opens MERGED's map with the
// merge made and each conflict marked and counted (title, bar); N goes to a conflict, T takes
// REMOTE's value as one undo step, O LOCAL's, painting resolves; the exit code is 0 only after
// MERGED was saved with no conflict left; an unreadable input refuses the start with exit code 2.
#include "editor/changes_view.h"
#include "editor/merge_session.h"
#include "shell/engine_hooks.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

using namespace editor_test;

constexpr COLORREF Orange = RGB(255, 140, 0);

std::string Title(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

class MergeSessionTest : public support::EditorTest {
protected:
    fs::path top;
    void SetUp() override {
        top = fs::current_path();
        fs::create_directories(top / "maps");
        // 96 x 80 cells of 0. LOCAL paints (10, 10) 3 and (70, 90) 1; REMOTE paints (20, 20) 4,
        // (10, 10) 2 and (70, 90) 2: two conflicts of the class, one clean change each side.
        AreaMapRecord base = UniformMap(96, 80, 0), local = base, remote = base;
        MapCell(local, 10, 10) = 3;
        MapCell(local, 70, 90) = 1;
        MapCell(local, 30, 30) = 5;
        MapCell(remote, 20, 20) = 4;
        MapCell(remote, 10, 10) = 2;
        MapCell(remote, 70, 90) = 2;
        const std::pair<const char*, const AreaMapRecord*> files[] = {
            {"base.map", &base}, {"local.map", &local}, {"remote.map", &remote}, {"maps/M05.map", &local}};
        for (const auto& [name, record] : files) ASSERT_TRUE(support::WriteFileBytes(name, WriteAreaMap(*record)));
    }
    void TearDown() override {
        support::EditorTest::TearDown();
        fs::current_path(top);
    }
    bool Start(const std::u16string& merged = u"maps/M05.map", const std::u16string& base = u"base.map") {
        const std::u16string line =
            u"vellmark-area-editor --merge " + base + u" local.map remote.map \"" + merged + u"\"";
        const bool taken = OnAppCommandLine(reinterpret_cast<LPCWSTR>(line.c_str()));
        if (taken) startEditor();
        return taken;
    }
    int OrangePixels(int32_t row, int32_t column) {
        const int left = (column - editorState.scrollX) * editorState.cellSize;
        const int topPixel = (row - editorState.scrollY) * editorState.cellSize;
        return CountPixels(*editor, Rect(left, topPixel, left + editorState.cellSize, topPixel + editorState.cellSize),
                           Orange);
    }
};

TEST_F(MergeSessionTest, TheMergeIsMadeAndEachConflictMarkedAndCounted) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), top / "maps"));
    EXPECT_TRUE(MergeSessionActive());
    EXPECT_EQ(ConflictsLeft(), 2);
    EXPECT_EQ(GridCell(20, 20), 4) << "REMOTE's clean change";
    EXPECT_EQ(GridCell(30, 30), 5) << "LOCAL's clean change";
    EXPECT_EQ(GridCell(10, 10), 3) << "a conflict holds LOCAL's value";
    EXPECT_NE(Title(editor->window()).find("konflikty: 2"), std::string::npos) << Title(editor->window());
    EXPECT_EQ(OrangePixels(10, 10), 64);
    EXPECT_EQ(OrangePixels(20, 20), 0);
    // N brings the other conflict, far off the first view, into the view.
    editor->key('N');
    editor->key('N');
    EXPECT_GT(editorState.scrollX, 0);
    EXPECT_EQ(OrangePixels(70, 90), 64);
    EXPECT_EQ(MergeExitCode(), 1);
}

TEST_F(MergeSessionTest, TakesUndoesPaintsAndTheExitCodeFollowsTheSave) {
    ASSERT_TRUE(Start());
    editor->key('T');
    EXPECT_EQ(ConflictsLeft(), 0);
    EXPECT_EQ(GridCell(10, 10), 2);
    EXPECT_EQ(GridCell(70, 90), 2);
    EXPECT_EQ(OrangePixels(10, 10), 0);
    EXPECT_EQ(Title(editor->window()).find("konflikty"), std::string::npos);
    editor->key('Z', true);
    EXPECT_EQ(ConflictsLeft(), 2);
    EXPECT_EQ(GridCell(10, 10), 3);
    // Painting one conflict cell resolves it by hand; O keeps LOCAL's value for the rest.
    editor->clickControl(NoBuildButton);
    editor->click(CellX(10), CellY(10));
    EXPECT_EQ(GridCell(10, 10), 7);
    EXPECT_EQ(ConflictsLeft(), 1);
    editor->key('S', true);
    EXPECT_EQ(MergeExitCode(), 1) << "saved with a conflict left";
    editor->key('O');
    EXPECT_EQ(ConflictsLeft(), 0);
    EXPECT_EQ(GridCell(70, 90), 1);
    // O is one undo step of its own: undone, the conflict is back and the stroke stays; redone,
    // it is gone again.
    editor->key('Z', true);
    EXPECT_EQ(ConflictsLeft(), 1);
    EXPECT_EQ(GridCell(10, 10), 7);
    editor->key('Y', true);
    EXPECT_EQ(ConflictsLeft(), 0);
    EXPECT_EQ(GridCell(10, 10), 7);
    editor->key('S', true);
    EXPECT_EQ(MergeExitCode(), 0);
    AreaMapRecord saved;
    ASSERT_TRUE(ReadAreaMapFile(top / "maps" / "M05.map", saved).ok());
    EXPECT_EQ(MapCell(saved, 10, 10), 7);
    EXPECT_EQ(MapCell(saved, 20, 20), 4);
    EXPECT_EQ(MapCell(saved, 70, 90), 1);
}

TEST_F(MergeSessionTest, DShowsWhereTheSidesDiffer) {
    ASSERT_TRUE(Start());
    editor->key('D');
    // (10, 10), (20, 20), (30, 30) and (70, 90).
    EXPECT_EQ(ChangedCellCount(), 4);
}

TEST_F(MergeSessionTest, AnUnreadableInputRefusesTheStart) {
    EXPECT_FALSE(Start(u"maps/M05.map", u"nothing.map"));
    EXPECT_EQ(MergeExitCode(), 2);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_NE(messages.boxes()[0].text.find("nothing.map"), std::string::npos) << messages.boxes()[0].text;
    messages.clear();
    EXPECT_FALSE(Start(u"maps/notamap.txt"));
    EXPECT_EQ(MergeExitCode(), 2);
    messages.clear();
}

}  // namespace
