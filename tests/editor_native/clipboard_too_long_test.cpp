// A text the system's clipboard cannot hand over whole (X sends large ones in pieces, which SDL
// does not take): a paste says it is too long, and no stamp of the cells last copied comes in
// its place.
#include "platform/standin_test.h"
#include "tests/editor/editor_helpers.h"
#include "tests/support/editor_messages.h"

#include <gtest/gtest.h>

namespace {

using namespace editor_test;

class ClipboardTooLongTest : public support::EditorTest {};

TEST_F(ClipboardTooLongTest, ATextHandedOverInPiecesIsTooLongAndNothingElseIsPasted) {
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 2)));
    startEditor();
    ConfirmMap(*editor, 5);
    editor->key('A', true);
    editor->key('C', true);
    ASSERT_FALSE(editorState.selection.copied.empty());
    for (const bool copiedBefore : {true, false}) {
        SCOPED_TRACE(copiedBefore ? "after a copy" : "with the copy kept only in the editor");
        editorState.selection.copiedOnClipboard = copiedBefore;
        standin::test::holdClipboardTextTooLong();
        messages.clear();
        editor->key('V', true);
        expectOneMessage(support::ClipboardTooLongMessage);
        EXPECT_FALSE(editorState.selection.stampActive);
    }
}

}  // namespace
