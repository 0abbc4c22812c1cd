// Several files dropped together are one drop: the editor asks about unsaved changes once and
// opens the first, and a picture dropped with its map adds no refusal.
#include "tests/editor/editor_helpers.h"
#include "tests/support/drop_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace editor_test;
namespace fs = std::filesystem;

class DropTest : public support::EditorTest {
protected:
    void SetUp() override {
        for (int32_t map : {5, 6, 7}) ASSERT_TRUE(WriteMap(map, UniformMap(64, 64, map - 4)));
        ASSERT_TRUE(WritePicture("bmp/M06.bmp", 640, 640, [](int32_t, int32_t) { return RGB(0, 0, 200); }));
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
    }
};

TEST_F(DropTest, SeveralFilesAreOneDropThatOpensTheFirst) {
    editor->clickControl(NoPassButton);
    editor->click(CellX(30), CellY(30));
    messages.answerWith(IDNO);
    support::DropPaths(editor->window(), {fs::path("M06.map"), fs::path("M07.map")});
    ASSERT_EQ(messages.boxes().size(), 1u) << "one question for one drop";
    EXPECT_EQ(messages.boxes()[0].buttons, "Yes No Cancel");
    EXPECT_EQ(editorState.loadedMap, 6);
    EXPECT_EQ(GridCell(30, 30), 2);

    messages.clear();
    support::DropPaths(editor->window(), {fs::path("M05.map"), fs::path("bmp") / "M06.bmp"});
    EXPECT_TRUE(messages.boxes().empty()) << "the picture beside the map is no second drop";
    EXPECT_EQ(editorState.loadedMap, 5);
}

}  // namespace
