// Several files dropped together are one drop: the editor asks about unsaved changes once and
// opens the first, and a picture dropped with its map adds no refusal.
#include "tests/editor/editor_helpers.h"
#include "tests/support/drop_files.h"
#include "tests/support/editor_messages.h"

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
    ASSERT_EQ(messages.boxes().size(), 2u) << "one question for one drop, and the word that M07.map is not opened";
    EXPECT_EQ(messages.boxes()[0].buttons, "Yes No Cancel");
    EXPECT_NE(messages.boxes()[1].text.find("'M06.map'"), std::string::npos) << messages.boxes()[1].text;
    EXPECT_EQ(editorState.loadedMap, 6);
    EXPECT_EQ(GridCell(30, 30), 2);

    messages.clear();
    support::DropPaths(editor->window(), {fs::path("M05.map"), fs::path("bmp") / "M05.bmp"});
    EXPECT_TRUE(messages.boxes().empty()) << "the picture beside the map is no second drop";
    EXPECT_EQ(editorState.loadedMap, 5);
}

// The names dropped after the first are not opened, and a message says so, naming the one that
// is; the map opens after it.
TEST_F(DropTest, NamesDroppedAfterTheFirstAreNamedAsNotOpened) {
    std::string said = support::OneDropAtATimeMessage;
    said.replace(said.find("%s"), 2, "M07.map");
    const std::vector<std::vector<fs::path>> drops = {
        {fs::path("M07.map"), fs::path("M06.map")},
        {fs::path("M07.map"), fs::path("bmp") / "M06.bmp"},
        {fs::path("M07.map"), fs::path("bmp"), fs::path("M05.map")},
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.back().string());
        ConfirmMap(*editor, 5);
        messages.clear();
        support::DropPaths(editor->window(), drop);
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].text, said);
        EXPECT_EQ(editorState.loadedMap, 7);
    }
}

}  // namespace
