// Presses that end otherwise than by their release: a message box that a press opens, or the
// system taking the mouse away, ends the press there, so the mouse paints nothing afterwards and
// what it painted is one undo step; a press that starts on a control and is dragged into the
// view paints a step of its own. The end of the Windows session asks about unsaved changes.
#include "tests/editor/editor_helpers.h"
#include "tests/support/editor_messages.h"
#include "tests/support/held_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <utility>

namespace {

using namespace editor_test;
using support::Bytes;
using support::ReadFileBytes;

class PressEdgesTest : public PaintingTestBase {
protected:
    void SetUp() override {
        PaintingTestBase::SetUp();
        ASSERT_TRUE(WriteMap(6, UniformMap(64, 64, 0)));
    }

    static Cells painted() { return PaintedCells(); }

    // A press in the middle of a control that stays held.
    void pressControl(int32_t id) {
        const Rect r = ControlRect(id);
        editor->mouseDown((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
    }

    // The mouse goes over a row of cells, the button still down as far as the window knows.
    void sweep(int32_t row) {
        for (int32_t column = 10; column <= 20; ++column) editor->mouseMove(CellX(column), CellY(row));
    }
};

// The question a press on "Potvrdit" brings up takes the mouse: whatever the answer, moving over
// the map afterwards paints nothing, and the release that may still come changes nothing.
TEST_F(PressEdgesTest, AQuestionOpenedByAPressEndsThePress) {
    for (int answer : {IDCANCEL, IDNO}) {
        SCOPED_TRACE(answer == IDCANCEL ? "Cancel" : "No");
        ConfirmMap(*editor, 5);
        editor->clickControl(NoPassButton);
        editor->click(CellX(30), CellY(30));
        editorState.chosenMap = 6;
        messages.clear();
        messages.answerWith(answer);
        pressControl(ConfirmButton);
        ASSERT_EQ(messages.boxes().size(), 1u) << "the unsaved changes question";
        EXPECT_EQ(GetCapture(), nullptr) << "the box took the mouse";
        EXPECT_FALSE(editorState.leftHeld);
        sweep(40);
        editor->mouseUp(CellX(20), CellY(40));
        const Cells expected = answer == IDCANCEL ? Cells{{30, 30}} : Cells{};
        EXPECT_EQ(painted(), expected);
        EXPECT_EQ(editorState.loadedMap, answer == IDCANCEL ? 5 : 6);
    }
}

// A failed save shows its box during the press on "Ulozit vse": the press ends there too.
TEST_F(PressEdgesTest, ASaveQuestionOpenedByAPressEndsThePress) {
    editor->click(CellX(30), CellY(30));
    std::filesystem::remove(MapFileName(5));
    messages.answerWith(IDNO);
    pressControl(SaveButton);
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, support::RecreateMessage5);
    sweep(40);
    EXPECT_EQ(painted(), (Cells{{30, 30}}));
}

// Losing the capture otherwise (another program takes the focus: Windows sends WM_CANCELMODE)
// ends a stroke where it was; the stroke stays one undo step, and a thumb drag stops.
TEST_F(PressEdgesTest, LosingTheCaptureEndsTheStrokeAsAReleaseWould) {
    editor->mouseDown(CellX(10), CellY(20));
    editor->mouseMove(CellX(11), CellY(20));
    editor->mouseMove(CellX(12), CellY(20));
    SendMessageA(editor->window(), WM_CANCELMODE, 0, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    sweep(25);
    editor->mouseUp(CellX(20), CellY(25));
    EXPECT_EQ(painted(), (Cells{{20, 10}, {20, 11}, {20, 12}}));
    editor->key('Z', true);
    EXPECT_TRUE(painted().empty()) << "the stroke up to the loss is one step";

    // A rectangle ends as its release would: painted up to the last cell hovered.
    support::SetHeldKeys(false, true);
    editor->mouseDown(CellX(10), CellY(30));
    support::SetHeldKeys(false, false);
    editor->mouseMove(CellX(11), CellY(31));
    SendMessageA(editor->window(), WM_CANCELMODE, 0, 0);
    editor->mouseMove(CellX(15), CellY(35));
    editor->mouseUp(CellX(15), CellY(35));
    EXPECT_EQ(painted(), (Cells{{30, 10}, {30, 11}, {31, 10}, {31, 11}}));
}

TEST_F(PressEdgesTest, LosingTheCaptureStopsAThumbDrag) {
    ASSERT_TRUE(WriteMap(3, UniformMap(96, 80, 0)));
    ConfirmMap(*editor, 3);
    editor->mouseDown(100, 655);
    editor->mouseMove(150, 655);
    const int32_t scrolled = editorState.scrollX;
    EXPECT_GT(scrolled, 0);
    SendMessageA(editor->window(), WM_CANCELMODE, 0, 0);
    editor->mouseMove(300, 655);
    EXPECT_EQ(editorState.scrollX, scrolled);
    EXPECT_EQ(editorState.dragMode, DragMode::None);
}

// A press on "Odstranit vse" or "Potvrdit" dragged into the view paints; that painting is a step
// of its own, undone before the clear (the load starts a new history, so it is the only step).
TEST_F(PressEdgesTest, APressThatStartsOnAControlPaintsAStepOfItsOwn) {
    editor->click(CellX(40), CellY(40));
    pressControl(ClearAllButton);
    sweep(20);
    editor->mouseUp(CellX(20), CellY(20));
    EXPECT_EQ(GridCell(20, 15), NobodyPasses);
    EXPECT_EQ(GridCell(40, 40), 0) << "cleared";
    editor->key('Z', true);
    EXPECT_EQ(GridCell(20, 15), 0) << "the drag is undone first";
    EXPECT_EQ(GridCell(40, 40), 0) << "and alone";
    editor->key('Z', true);
    EXPECT_EQ(GridCell(40, 40), NobodyPasses) << "then the clear";

    editorState.chosenMap = 6;
    editor->clickControl(SaveButton);
    pressControl(ConfirmButton);
    ASSERT_EQ(editorState.loadedMap, 6);
    sweep(22);
    editor->mouseUp(CellX(20), CellY(22));
    EXPECT_EQ(GridCell(22, 15), NobodyPasses);
    editor->key('Z', true);
    EXPECT_TRUE(painted().empty()) << "what the press painted after loading is undone";
}

// Logging off or shutting down asks as closing does: Yes saves, No lets the session end, Cancel
// (or a save that fails) refuses the end.
TEST_F(PressEdgesTest, TheEndOfTheSessionAsksAboutUnsavedChanges) {
    const Bytes original = ReadFileBytes(MapFileName(5));
    messages.clear();
    EXPECT_EQ(SendMessageA(editor->window(), WM_QUERYENDSESSION, 0, 0), TRUE);
    EXPECT_TRUE(messages.boxes().empty()) << "nothing unsaved, nothing asked";

    editor->click(CellX(30), CellY(30));
    struct Case {
        int answer;
        LRESULT result;
        bool saved;
    };
    for (const Case& c : {Case{IDCANCEL, FALSE, false}, Case{IDNO, TRUE, false}, Case{IDYES, TRUE, true}}) {
        SCOPED_TRACE(c.answer);
        messages.clear();
        messages.answerWith(c.answer);
        EXPECT_EQ(SendMessageA(editor->window(), WM_QUERYENDSESSION, 0, 0), c.result);
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].buttons, "Yes No Cancel");
        EXPECT_EQ(ReadFileBytes(MapFileName(5)) != original, c.saved);
        EXPECT_TRUE(IsWindow(editor->window()));
    }

    editor->click(CellX(31), CellY(31));
    std::filesystem::remove(MapFileName(5));
    std::filesystem::create_directory(MapFileName(5));
    messages.answerWith(IDYES);
    EXPECT_EQ(SendMessageA(editor->window(), WM_QUERYENDSESSION, 0, 0), FALSE) << "the save failed";
}

}  // namespace
