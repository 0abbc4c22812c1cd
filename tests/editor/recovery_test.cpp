// Unsaved work survives a crash: while a map has unsaved changes its cells are copied to the
// user's state folder a moment after each edit, the copy goes when they are saved or given up,
// and a copy left by a run that ended without saving is offered when its map is loaded again.
#include "tests/editor/editor_helpers.h"

#include "editor/map_loading.h"
#include "maps/recovery_store.h"
#include "shell/engine_hooks.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using namespace editor_test;
using support::Bytes;
using support::ReadFileBytes;

const char* const OfferStart = "Pro mapu M05.map je uložena záloha neuložených změn z ";
const char* const OfferEnd = ". Chcete ji obnovit?";
const char* const OfferChangedEnd = ". Soubor mapy se od té doby změnil. Chcete zálohu obnovit?";
const char* const DamagedStart =
    "Zálohu neuložených změn mapy M05.map nelze načíst: je poškozená, nebo má jiný rozměr než mapa. Zůstává "
    "uložena v souboru '";

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class RecoveryTest : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 1)));
        ASSERT_TRUE(WriteMap(6, UniformMap(64, 64, 2)));
        original = ReadFileBytes("M05.map");
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
    }

    // Cell (30, 30) painted "nobody passes".
    void paint(int32_t row = 30) {
        editor->clickControl(NoPassButton);
        editor->click(CellX(30), CellY(row));
        ASSERT_EQ(GridCell(row, 30), 3);
    }

    // The user goes to another program: the copy is written at once.
    void deactivate() { SendMessageA(editor->window(), WM_ACTIVATE, WA_INACTIVE, 0); }

    // The editor goes without its normal end (killed, crashed, the power cut): what it had
    // written to the state folder stays there.
    void crash() {
        const std::filesystem::path kept = stateFolder.path() / "kept";
        std::filesystem::copy(stateFolder.recoveryFolder(), kept);
        stopEditor();
        std::filesystem::remove_all(stateFolder.recoveryFolder());
        std::filesystem::rename(kept, stateFolder.recoveryFolder());
        messages.clear();
    }

    void restart() {
        startEditor();
        ConfirmMap(*editor, 5);
    }

    std::string onlyMessage() {
        const auto boxes = messages.boxes();
        messages.clear();
        EXPECT_EQ(boxes.size(), 1u);
        if (boxes.empty()) return {};
        EXPECT_EQ(boxes[0].caption, "Editor");
        return boxes[0].text;
    }

    static int32_t SavedCell(int32_t row, int32_t column) {
        AreaMapRecord map;
        const Bytes bytes = ReadFileBytes("M05.map");
        if (ReadAreaMap(bytes.data(), bytes.size(), map) != AreaMapResult::Ok) return -1;
        return map.cells[static_cast<size_t>(row) * map.width + column];
    }

    Bytes original;
};

TEST_F(RecoveryTest, TheCopyIsWrittenASecondAfterAnEditEndsAndNeverDuringAStroke) {
    editor->clickControl(NoPassButton);
    editor->mouseDown(CellX(30), CellY(30));
    editor->mouseMove(CellX(31), CellY(30));
    OnAppCycle();
    editorState.recoveryPending = true;
    editorState.recoveryDueSince = GetTickCount() - 5000;
    OnAppCycle();
    EXPECT_EQ(stateFolder.recoveryCopies(), 0) << "not during a stroke";
    editor->mouseUp(CellX(31), CellY(30));
    editorState.recoveryPending = false;
    OnAppCycle();
    EXPECT_EQ(stateFolder.recoveryCopies(), 0) << "not at once: strokes in a row are written once";
    editorState.recoveryDueSince -= 1001;
    OnAppCycle();
    EXPECT_EQ(stateFolder.recoveryCopies(), 1);
    EXPECT_EQ(ReadFileBytes("M05.map"), original) << "recovery never writes the map file";
    for (const auto& entry : std::filesystem::directory_iterator("."))
        EXPECT_NE(entry.path().extension(), ".recovery") << "nothing is written into the map folder";
}

TEST_F(RecoveryTest, AfterACrashYesBringsTheCellsBackOneUndoFromTheFile) {
    paint();
    deactivate();
    ASSERT_EQ(stateFolder.recoveryCopies(), 1);
    crash();
    messages.answerWith(IDYES);
    restart();
    const auto boxes = messages.boxes();
    messages.clear();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(StartsWith(boxes[0].text, OfferStart)) << boxes[0].text;
    EXPECT_TRUE(EndsWith(boxes[0].text, OfferEnd)) << boxes[0].text;
    EXPECT_TRUE(std::regex_search(boxes[0].text, std::regex(R"(z \d\d\.\d\d\.\d{4} \d\d:\d\d\.)"))) << "names the time";
    EXPECT_EQ(boxes[0].buttons, "Yes No");
    EXPECT_EQ(GridCell(30, 30), 3);
    EXPECT_TRUE(HasUnsavedChanges());
    editor->key('Z', true);
    EXPECT_EQ(GridCell(30, 30), 1) << "one step back to the file";
    editor->key('Y', true);
    EXPECT_EQ(GridCell(30, 30), 3);
    editor->key('S', true);
    EXPECT_EQ(SavedCell(30, 30), 3);
    EXPECT_EQ(stateFolder.recoveryCopies(), 0) << "a save ends the copy";
}

TEST_F(RecoveryTest, AfterACrashNoRemovesTheCopy) {
    paint();
    deactivate();
    crash();
    messages.answerWith(IDNO);
    restart();
    EXPECT_TRUE(StartsWith(onlyMessage(), OfferStart));
    EXPECT_EQ(GridCell(30, 30), 1);
    EXPECT_FALSE(HasUnsavedChanges());
    EXPECT_EQ(stateFolder.recoveryCopies(), 0);
    ConfirmMap(*editor, 5);
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(RecoveryTest, TheQuestionSaysWhenTheFileChangedSinceTheCopy) {
    paint();
    deactivate();
    crash();
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 2)));
    messages.answerWith(IDYES);
    restart();
    EXPECT_TRUE(EndsWith(onlyMessage(), OfferChangedEnd));
    EXPECT_EQ(GridCell(30, 30), 3);
    EXPECT_EQ(GridCell(20, 20), 1) << "the copy holds every cell as the user left it";
    editor->key('Z', true);
    EXPECT_EQ(GridCell(20, 20), 2);
}

enum class Spoiled { DigitChanged, CutShort, MapOfOtherSize };

class SpoiledCopy : public RecoveryTest, public ::testing::WithParamInterface<Spoiled> {};

TEST_P(SpoiledCopy, IsRefusedAndKeptAside) {
    paint();
    deactivate();
    crash();
    const std::filesystem::path copy =
        RecoveryFileFor(std::filesystem::absolute("M05.map").lexically_normal(), stateFolder.recoveryFolder());
    Bytes bytes = ReadFileBytes(copy);
    ASSERT_FALSE(bytes.empty());
    switch (GetParam()) {
    case Spoiled::DigitChanged:
        bytes[bytes.size() - 40] = bytes[bytes.size() - 40] == '1' ? '2' : '1';
        ASSERT_TRUE(support::WriteFileBytes(copy, bytes));
        break;
    case Spoiled::CutShort:
        bytes.resize(bytes.size() / 2);
        ASSERT_TRUE(support::WriteFileBytes(copy, bytes));
        break;
    case Spoiled::MapOfOtherSize:
        ASSERT_TRUE(WriteMap(5, UniformMap(96, 80, 1)));
        break;
    }
    restart();
    const std::string text = onlyMessage();
    EXPECT_TRUE(StartsWith(text, DamagedStart)) << text;
    EXPECT_EQ(GridCell(30, 30), 1) << "nothing of it is loaded";
    EXPECT_FALSE(HasUnsavedChanges());
    EXPECT_FALSE(support::FileExists(copy));
    std::filesystem::path aside = copy;
    aside += ".damaged-1";
    EXPECT_EQ(ReadFileBytes(aside), bytes) << "kept aside as it was";
    EXPECT_NE(text.find("damaged-1'."), std::string::npos) << "the message says where";
}

INSTANTIATE_TEST_SUITE_P(Cases, SpoiledCopy,
                         ::testing::Values(Spoiled::DigitChanged, Spoiled::CutShort, Spoiled::MapOfOtherSize));

enum class Settled { Saved, GivenUpForAnotherMap, ClosedWithNo, UndoneToTheFile };

class SettledWork : public RecoveryTest, public ::testing::WithParamInterface<Settled> {};

TEST_P(SettledWork, RemovesTheCopy) {
    paint();
    deactivate();
    ASSERT_EQ(stateFolder.recoveryCopies(), 1);
    switch (GetParam()) {
    case Settled::Saved:
        editor->key('S', true);
        break;
    case Settled::GivenUpForAnotherMap:
        messages.answerWith(IDNO);
        ConfirmMap(*editor, 6);
        ASSERT_EQ(editorState.loadedMap, 6);
        deactivate();
        break;
    case Settled::ClosedWithNo:
        messages.answerWith(IDNO);
        ASSERT_TRUE(editor->close());
        break;
    case Settled::UndoneToTheFile:
        editor->key('Z', true);
        OnAppCycle();
        break;
    }
    EXPECT_EQ(stateFolder.recoveryCopies(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettledWork,
                         ::testing::Values(Settled::Saved, Settled::GivenUpForAnotherMap, Settled::ClosedWithNo,
                                           Settled::UndoneToTheFile));

TEST_F(RecoveryTest, AFolderThatCannotBeWrittenIsSaidOnceAndPaintingGoesOn) {
    // A file where the program's folder would be.
    ASSERT_TRUE(support::WriteFileBytes(stateFolder.path() / "vellmark-area-editor", Bytes{1}));
    paint();
    editorState.recoveryPending = true;
    editorState.recoveryDueSince = GetTickCount() - 5000;
    OnAppCycle();
    const std::string text = onlyMessage();
    EXPECT_TRUE(StartsWith(text, "Zálohu neuložených změn nelze zapsat do složky '")) << text;
    paint(31);
    deactivate();
    editorState.recoveryPending = true;
    editorState.recoveryDueSince = GetTickCount() - 5000;
    OnAppCycle();
    EXPECT_TRUE(messages.boxes().empty()) << "once a run";
    EXPECT_EQ(GridCell(31, 30), 3);
}

}  // namespace
