// No silent loss of unsaved work: closing the window or confirming a map while the loaded map
// has unsaved changes asks first, and Yes, No and Cancel each do what they say; nothing is asked
// when nothing is unsaved, also when painting put every cell back as it was.
#include "tests/editor/editor_helpers.h"
#include "tests/support/editor_messages.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_test;
using support::Bytes;
using support::ReadFileBytes;

const char* const UnsavedMessage = "Mapa M05.map má neuložené změny. Chcete je uložit?";

class UnsavedChangesTest : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 1)));
        ASSERT_TRUE(WriteMap(6, UniformMap(64, 64, 2)));
        original = ReadFileBytes("M05.map");
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
    }

    // Paints cell (30, 30) "nobody passes".
    void paint() {
        editor->clickControl(NoPassButton);
        editor->click(CellX(30), CellY(30));
        ASSERT_EQ(GridCell(30, 30), 3);
    }

    // The question was asked once, as the editor's messages are, with Yes, No and Cancel.
    void expectAsked() {
        const auto boxes = messages.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, UnsavedMessage);
        EXPECT_EQ(boxes[0].caption, "Editor");
        EXPECT_EQ(boxes[0].owner, editor->window());
        EXPECT_EQ(boxes[0].buttons, "Yes No Cancel");
        messages.clear();
    }

    bool savedWithPainting() {
        AreaMapRecord back;
        const Bytes saved = ReadFileBytes("M05.map");
        return ReadAreaMap(saved.data(), saved.size(), back) == AreaMapResult::Ok && back.cells[30 * 64 + 30] == 3;
    }

    Bytes original;
};

TEST_F(UnsavedChangesTest, ClosingAsksAndEachAnswerDoesWhatItSays) {
    paint();
    messages.answerWith(IDCANCEL);
    EXPECT_FALSE(editor->close());
    expectAsked();
    EXPECT_EQ(GridCell(30, 30), 3) << "Cancel keeps the work and the window";
    EXPECT_EQ(ReadFileBytes("M05.map"), original);

    messages.answerWith(IDYES);
    EXPECT_TRUE(editor->close());
    expectAsked();
    EXPECT_TRUE(savedWithPainting());
}

TEST_F(UnsavedChangesTest, ClosingWithNoGivesTheWorkUp) {
    paint();
    messages.answerWith(IDNO);
    EXPECT_TRUE(editor->close());
    expectAsked();
    EXPECT_EQ(ReadFileBytes("M05.map"), original);
}

TEST_F(UnsavedChangesTest, YesWithAFailedSaveShowsWhyAndStays) {
    paint();
    // Another program put a folder in the file's place: the save is asked for, and fails.
    std::filesystem::remove("M05.map");
    std::filesystem::create_directory("M05.map");
    messages.answerWith(IDYES);
    EXPECT_FALSE(editor->close());
    const auto boxes = messages.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, UnsavedMessage);
    EXPECT_EQ(boxes[1].text, support::OverwriteMessage5);
    EXPECT_EQ(boxes[2].text, support::SaveFailedMessage);
    messages.clear();
    EXPECT_EQ(GridCell(30, 30), 3);

    ConfirmMap(*editor, 6);
    EXPECT_EQ(editorState.loadedMap, 5) << "nor does another map load";
    EXPECT_EQ(messages.boxes().size(), 3u);
}

TEST_F(UnsavedChangesTest, ConfirmingAnotherMapAsksAndEachAnswerDoesWhatItSays) {
    paint();
    messages.answerWith(IDCANCEL);
    ConfirmMap(*editor, 6);
    expectAsked();
    EXPECT_EQ(editorState.loadedMap, 5) << "Cancel: as if nothing was clicked";
    EXPECT_EQ(GridCell(30, 30), 3);
    EXPECT_TRUE(Visible(SaveButton));

    messages.answerWith(IDNO);
    editor->clickControl(ConfirmButton);
    expectAsked();
    EXPECT_EQ(editorState.loadedMap, 6);
    EXPECT_EQ(GridCell(30, 30), 2);
    EXPECT_EQ(ReadFileBytes("M05.map"), original);

    editor->click(CellX(30), CellY(30));
    messages.answerWith(IDYES);
    ConfirmMap(*editor, 5);
    const auto boxes = messages.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Mapa M06.map má neuložené změny. Chcete je uložit?");
    messages.clear();
    EXPECT_EQ(editorState.loadedMap, 5);
    AreaMapRecord back;
    const Bytes saved = ReadFileBytes("M06.map");
    ASSERT_EQ(ReadAreaMap(saved.data(), saved.size(), back), AreaMapResult::Ok);
    EXPECT_EQ(back.cells[30 * 64 + 30], 3);
}

TEST_F(UnsavedChangesTest, NothingIsAskedWhenNothingIsUnsaved) {
    // Painting a cell back to what it was leaves nothing unsaved.
    paint();
    editor->clickControl(NoGroundButton);
    editor->click(CellX(30), CellY(30));
    ConfirmMap(*editor, 6);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(editorState.loadedMap, 6);

    // Nor after a save, nor after undoing what was painted since.
    paint();
    editor->clickControl(SaveButton);
    editor->click(CellX(31), CellY(31));
    ASSERT_EQ(GridCell(31, 31), 3);
    editor->key('Z', true);
    EXPECT_EQ(GridCell(31, 31), 2);
    EXPECT_EQ(GridCell(30, 30), 3);
    EXPECT_TRUE(editor->close());
    EXPECT_TRUE(messages.boxes().empty());
}

}  // namespace
