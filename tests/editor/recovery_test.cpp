// Unsaved work survives a crash: while a map has unsaved changes its cells are copied to the
// user's state folder a moment after each edit, the copy goes when they are saved or given up,
// and a copy left by a run that ended without saving is offered when its map is loaded again.
#include "tests/editor/editor_helpers.h"

#include "editor/merge_session.h"

#include "maps/area_map_file.h"
#include "editor/map_loading.h"
#include "maps/recovery_store.h"
#include "shell/engine_hooks.h"
#include "shell/replacement_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <regex>
#include <set>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using namespace editor_test;
using support::Bytes;
using support::ReadFileBytes;

const char* const OfferStart = "Pro mapu M05.map je uložena záloha neuložených změn z ";
const char* const OfferEnd = ". Chcete ji obnovit?";
const char* const OfferChangedEnd = ". Soubor mapy se od té doby změnil. Chcete zálohu obnovit?";
const char* const OpenElsewhereText =
    "Mapa M05.map je otevřena v jiném editoru. Jeho zálohu neuložených změn tento editor ponechá beze změny.";
// Stops at the opening quote: the path that follows depends on the state folder of the run.
const char* const DamagedStart =
    "Zálohu neuložených změn mapy M05.map nelze načíst: je poškozená, nebo má jiný rozměr než mapa. Zůstává "
    "uložena v souboru '";

// Searching back from position 0 can match only at the very start, so a later occurrence does not
// count.
bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end) {
    // The size is compared first because the subtraction is unsigned: for a text shorter than the
    // ending it would wrap to a huge position and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class RecoveryTest : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 1)));
        ASSERT_TRUE(WriteMap(6, UniformMap(64, 64, 2)));
        // Read before the editor starts, so a later comparison shows whether the editor touched
        // the map file.
        original = ReadFileBytes("M05.map");
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
    }

    // Cell (30, 30) painted "nobody passes".
    void paint(int32_t row = 30) {
        // The brush is chosen anew each time, so the helper does not depend on what a test did
        // before. The ASSERT below leaves only this helper; the calling test runs on.
        editor->clickControl(NoPassButton);
        editor->click(CellX(30), CellY(row));
        ASSERT_EQ(GridCell(row, 30), 3);
    }

    // The user goes to another program: the copy is written at once.
    void deactivate() { SendMessageA(editor->window(), WM_ACTIVATE, WA_INACTIVE, 0); }

    // The editor goes without its normal end (killed, crashed, the power cut): what it had
    // written to the state folder stays there.
    void crash() {
        // The folder is set aside before stopEditor, whose orderly end may remove copies a real
        // crash would leave. The folder is then removed before the rename, since a directory
        // cannot be renamed onto one that still has files.
        const std::filesystem::path kept = stateFolder.path() / "kept";
        std::filesystem::copy(stateFolder.recoveryFolder(), kept);
        stopEditor();
        std::filesystem::remove_all(stateFolder.recoveryFolder());
        std::filesystem::rename(kept, stateFolder.recoveryFolder());
        messages.clear();
    }

    // Loading the map brings up the question, so a test must queue its answer before calling this.
    void restart() {
        startEditor();
        ConfirmMap(*editor, 5);
    }

    // Takes the boxes and clears them, so the next check counts only newer ones. With no box it
    // returns an empty text after the failed count, instead of indexing an empty list.
    std::string onlyMessage() {
        const auto boxes = messages.boxes();
        messages.clear();
        EXPECT_EQ(boxes.size(), 1u);
        if (boxes.empty()) return {};
        EXPECT_EQ(boxes[0].caption, "Editor");
        return boxes[0].text;
    }

    // The file of the copy of M05.map: the first editor's, or a further one's.
    std::filesystem::path copyFile(int slot = 0) const {
        const std::filesystem::path map = FinalPath(std::filesystem::absolute("M05.map")).lexically_normal();
        return RecoveryFileFor(map, stateFolder.recoveryFolder(), slot);
    }

    RecoveryCopy readCopy(int slot = 0) const {
        RecoveryCopy copy;
        EXPECT_TRUE(ParseRecoveryText(ReadFileBytes(copyFile(slot)), copy)) << copyFile(slot);
        return copy;
    }

    // The copy on disk changed as `change` says, still whole and sound.
    void changeCopy(const std::function<void(RecoveryCopy&)>& change, int slot = 0) {
        RecoveryCopy copy = readCopy(slot);
        change(copy);
        ASSERT_TRUE(support::WriteFileBytes(copyFile(slot), RecoveryText(copy)));
    }

    // The next editor starts as another process would: another owner than the one before.
    void restartAsAnotherEditor() {
        startEditor();
        editorState.recoverySelf = ThisProcessOwner();
        editorState.recoverySelf.process ^= 0x40000000u;
        ConfirmMap(*editor, 5);
    }

    // -1 where the copy has no such cell (or was not read).
    static int32_t CopiedCell(const RecoveryCopy& copy, int32_t row, int32_t column) {
        const size_t index = static_cast<size_t>(row) * static_cast<size_t>(copy.width) + column;
        return row < copy.height && column < copy.width && index < copy.cells.size() ? copy.cells[index] : -1;
    }

    // Reads the file on disk, not the editor's grid. Cells lie row by row: with width 64, cell
    // (30, 30) is at 30 * 64 + 30 = 1950. A file that cannot be read gives -1, which no expected
    // cell value equals.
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
    // Makes a copy look five seconds overdue, so the wait cannot be what holds it back, only the
    // stroke still in progress.
    editorState.recoveryPending = true;
    editorState.recoveryDueSince = GetTickCount() - 5000;
    OnAppCycle();
    EXPECT_EQ(stateFolder.recoveryCopies(), 0) << "not during a stroke";
    editor->mouseUp(CellX(31), CellY(30));
    // Takes back the mark set by hand above, so the next cycle meets the finished stroke as a
    // fresh edit.
    editorState.recoveryPending = false;
    OnAppCycle();
    EXPECT_EQ(stateFolder.recoveryCopies(), 0) << "not at once: strokes in a row are written once";
    // Moves the start of the wait back just over a second instead of sleeping.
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
    // Checks only the shape of the date and time, between the "z " that ends the first piece and
    // the full stop that begins the last, so the clock does not matter.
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
    // A second load shows that the refused copy is not offered again.
    ConfirmMap(*editor, 5);
    EXPECT_TRUE(messages.boxes().empty());
}

// A copy taken against a version the file no longer holds is offered merged with the file's
// version, from the cells it was painted on: both sides' changes, what both changed marked as a
// conflict holding the copy's value; the merge stands on the file's version, so Ctrl+S asks
// nothing. Ctrl+Z gives the file's version back.
TEST_F(RecoveryTest, ACopyOfAnOlderVersionIsOfferedMergedWithTheFile) {
    paint();
    paint(31);
    deactivate();
    crash();
    // The other program made every cell "no ground units" but (31, 30), which it left as it was.
    AreaMapRecord other = UniformMap(64, 64, 2);
    MapCell(other, 31, 30) = 1;
    ASSERT_TRUE(support::WriteFileBytes("M05.map", WriteAreaMap(other)));
    messages.answerWith(IDYES);
    restart();
    EXPECT_TRUE(EndsWith(onlyMessage(), ". Soubor mapy se od té doby změnil. Chcete zálohu obnovit, sloučenou s jeho "
                                        "novou verzí? Co se střetne, bude označeno (klávesy N, O, T)."));
    EXPECT_EQ(GridCell(20, 20), 2) << "the file's change";
    EXPECT_EQ(GridCell(31, 30), 3) << "the copy's change";
    EXPECT_EQ(GridCell(30, 30), 3) << "changed by both: the copy's value";
    EXPECT_TRUE(MergeSessionActive());
    EXPECT_EQ(ConflictsLeft(), 1);
    editor->key('S', true);
    EXPECT_TRUE(messages.boxes().empty()) << "the merge stands on the file's version";
    AreaMapRecord both = other;
    MapCell(both, 30, 30) = 3;
    MapCell(both, 31, 30) = 3;
    EXPECT_EQ(ReadFileBytes("M05.map"), WriteAreaMap(both));
    editor->key('Z', true);
    EXPECT_EQ(GridCell(31, 30), 1);
    EXPECT_EQ(GridCell(20, 20), 2);
}

// A copy that keeps no cells it was painted on (an earlier editor's) comes back as the user left
// it, on the version it was taken against: a save over the other program's version asks first,
// and No leaves that version.
TEST_F(RecoveryTest, ACopyOfAnOlderVersionWithoutItsBaseComesBackAsItWasAndASaveAsks) {
    paint();
    deactivate();
    crash();
    changeCopy([](RecoveryCopy& copy) { copy.baseCells.clear(); });
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 2)));
    const Bytes theirs = ReadFileBytes("M05.map");
    messages.answerWith(IDYES);
    restart();
    EXPECT_TRUE(EndsWith(onlyMessage(), OfferChangedEnd));
    EXPECT_EQ(GridCell(30, 30), 3);
    EXPECT_EQ(GridCell(20, 20), 1) << "the copy holds every cell as the user left it";
    EXPECT_FALSE(MergeSessionActive());
    messages.answerWith(IDNO);
    editor->key('S', true);
    EXPECT_EQ(onlyMessage(), "Soubor M05.map mezitím změnil jiný program. Chcete jej přepsat mapou z editoru?");
    EXPECT_EQ(ReadFileBytes("M05.map"), theirs);
    editor->key('Z', true);
    EXPECT_EQ(GridCell(20, 20), 2);
    messages.answerWith(IDOK);
    editor->key('S', true);
    EXPECT_TRUE(messages.boxes().empty()) << "undone to the file's version, the save asks nothing";
}

enum class Spoiled { DigitChanged, CutShort, OfAnotherPath };

class SpoiledCopy : public RecoveryTest, public ::testing::WithParamInterface<Spoiled> {};

TEST_P(SpoiledCopy, IsRefusedAndKeptAside) {
    paint();
    deactivate();
    crash();
    const std::filesystem::path copy = copyFile();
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
    case Spoiled::OfAnotherPath: {
        // Whole and sound, but of a map file elsewhere.
        RecoveryCopy read;
        ASSERT_TRUE(ParseRecoveryText(bytes, read));
        read.mapPath = read.mapPath.parent_path() / "jinde" / "M05.map";
        bytes = RecoveryText(read);
        ASSERT_TRUE(support::WriteFileBytes(copy, bytes));
        break;
    }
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
                         ::testing::Values(Spoiled::DigitChanged, Spoiled::CutShort, Spoiled::OfAnotherPath));

// A copy kept aside earlier stays as it was: the next one gets a name of its own.
TEST_F(RecoveryTest, ACopyKeptAsideBeforeIsNotWrittenOver) {
    paint();
    deactivate();
    crash();
    const std::filesystem::path copy = copyFile();
    std::filesystem::path first = copy;
    first += ".damaged-1";
    ASSERT_TRUE(support::WriteFileBytes(first, Bytes{'o', 'l', 'd'}));
    Bytes bytes = ReadFileBytes(copy);
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(support::WriteFileBytes(copy, bytes));
    restart();
    EXPECT_NE(onlyMessage().find("damaged-2'."), std::string::npos);
    EXPECT_EQ(ReadFileBytes(first), (Bytes{'o', 'l', 'd'}));
    std::filesystem::path second = copy;
    second += ".damaged-2";
    EXPECT_EQ(ReadFileBytes(second), bytes);
}

// The ways unsaved work comes to an end; after each one no copy may be left to offer.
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
        // Leaving map 5 with unsaved changes asks first, so the answer must be queued before the
        // load.
        messages.answerWith(IDNO);
        ConfirmMap(*editor, 6);
        ASSERT_EQ(editorState.loadedMap, 6);
        // Going to another program now must not write a copy for map 6, which has no changes.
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
    // A new edit gives the second attempt something to write. onlyMessage has cleared the first
    // message, so the empty list below speaks of this attempt alone.
    paint(31);
    deactivate();
    editorState.recoveryPending = true;
    editorState.recoveryDueSince = GetTickCount() - 5000;
    OnAppCycle();
    EXPECT_TRUE(messages.boxes().empty()) << "once a run";
    EXPECT_EQ(GridCell(31, 30), 3);
}

// A copy of other cells than the map's file now has: it comes back at its own size (the user
// had undone a reload of the other size, or the file changed size since), one undo step away.
struct SizeCase {
    const char* name;
    int32_t fileWidth, fileHeight;  // the file when the editor starts again
};

class CopyOfAnotherSize : public RecoveryTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(CopyOfAnotherSize, ComesBackAtItsOwnSize) {
    const SizeCase c = GetParam();
    paint();
    deactivate();
    crash();
    ASSERT_TRUE(WriteMap(5, UniformMap(c.fileWidth, c.fileHeight, 2)));
    messages.answerWith(IDYES);
    restart();
    EXPECT_TRUE(EndsWith(onlyMessage(), OfferChangedEnd));
    EXPECT_EQ(editorState.mapWidth, 64);
    EXPECT_EQ(editorState.mapHeight, 64);
    EXPECT_EQ(GridCell(30, 30), 3);
    EXPECT_EQ(GridCell(63, 63), 1);
    EXPECT_TRUE(HasUnsavedChanges());
    editor->key('Z', true);
    EXPECT_EQ(editorState.mapWidth, c.fileWidth) << "one step back to the file";
    EXPECT_EQ(editorState.mapHeight, c.fileHeight);
    EXPECT_EQ(GridCell(30, 30), 2);
    editor->key('Y', true);
    editor->key('S', true);
    AreaMapRecord saved;
    const Bytes bytes = ReadFileBytes("M05.map");
    ASSERT_EQ(ReadAreaMap(bytes.data(), bytes.size(), saved), AreaMapResult::Ok);
    EXPECT_EQ(saved.width, 64);
    EXPECT_EQ(saved.height, 64);
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyOfAnotherSize,
                         ::testing::Values(SizeCase{"BothSides", 96, 80}, SizeCase{"HeightAlone", 64, 80},
                                           SizeCase{"WidthAlone", 80, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

// A reload of the other size undone: the copy holds the old size, and comes back at it.
TEST_F(RecoveryTest, AMapUndoneToItsOldSizeComesBackAtThatSize) {
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 80, 2)));
    SendMessageA(editor->window(), WM_ACTIVATE, WA_ACTIVE, 0);
    OnAppCycle();
    ASSERT_EQ(editorState.mapHeight, 80) << "read again: nothing was unsaved";
    editor->key('Z', true);
    ASSERT_EQ(editorState.mapHeight, 64);
    ASSERT_TRUE(HasUnsavedChanges());
    deactivate();
    EXPECT_EQ(readCopy().height, 64);
    crash();
    messages.answerWith(IDYES);
    restart();
    EXPECT_TRUE(StartsWith(onlyMessage(), OfferStart));
    EXPECT_EQ(editorState.mapWidth, 64);
    EXPECT_EQ(editorState.mapHeight, 64);
    EXPECT_EQ(GridCell(30, 30), 1);
    EXPECT_TRUE(HasUnsavedChanges());
}

// The copy of a map of the largest size holds every cell, the last row and column too.
TEST_F(RecoveryTest, ACopyOfA96By80MapBringsBackEveryCell) {
    stopEditor();
    ASSERT_TRUE(WriteMap(5, UniformMap(96, 80, 1)));
    startEditor();
    ConfirmMap(*editor, 5);
    ASSERT_EQ(editorState.mapWidth, 96);
    paint();
    // The far corner, as a stroke scrolled there would leave it.
    GridCell(79, 95) = 4;
    GridCell(0, 95) = 5;
    GridCell(79, 0) = 6;
    deactivate();
    const RecoveryCopy copy = readCopy();
    EXPECT_EQ(copy.width, 96);
    EXPECT_EQ(copy.height, 80);
    crash();
    messages.answerWith(IDYES);
    restart();
    EXPECT_TRUE(StartsWith(onlyMessage(), OfferStart));
    EXPECT_EQ(editorState.mapWidth, 96);
    EXPECT_EQ(editorState.mapHeight, 80);
    EXPECT_EQ(GridCell(30, 30), 3);
    EXPECT_EQ(GridCell(79, 95), 4);
    EXPECT_EQ(GridCell(0, 95), 5);
    EXPECT_EQ(GridCell(79, 0), 6);
    EXPECT_EQ(GridCell(79, 94), 1);
}

TEST_F(RecoveryTest, ASecondStrokeAndASecondDeactivationRewriteTheCopy) {
    paint();
    deactivate();
    EXPECT_EQ(CopiedCell(readCopy(), 31, 30), 1);
    SendMessageA(editor->window(), WM_ACTIVATE, WA_ACTIVE, 0);
    paint(31);
    deactivate();
    const RecoveryCopy copy = readCopy();
    EXPECT_EQ(CopiedCell(copy, 30, 30), 3);
    EXPECT_EQ(CopiedCell(copy, 31, 30), 3) << "the second stroke is in the copy";
    EXPECT_EQ(stateFolder.recoveryCopies(), 1);
}

TEST_F(RecoveryTest, MinimisingWritesTheCopyAtOnce) {
    stopEditor();
    startEditor(true);
    ConfirmMap(*editor, 5);
    paint();
    ShowWindow(editor->window(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(editor->window()));
    // The next frame at the latest (the activation that minimising brings, where there is one,
    // writes it before that); not a second later.
    OnAppCycle();
    EXPECT_EQ(stateFolder.recoveryCopies(), 1) << "written at once, not a second later";
    EXPECT_EQ(CopiedCell(readCopy(), 30, 30), 3);
}

TEST_F(RecoveryTest, TheSessionsEndKeepsTheCopyForTheNextRun) {
    paint();
    // No deactivation, no second gone by: the session's end writes it.
    SendMessageA(editor->window(), WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(IsWindow(editor->window())) << "the program ended";
    EXPECT_EQ(stateFolder.recoveryCopies(), 1);
    EXPECT_EQ(CopiedCell(readCopy(), 30, 30), 3);
    stopEditor();
    messages.answerWith(IDYES);
    restart();
    EXPECT_TRUE(StartsWith(onlyMessage(), OfferStart));
    EXPECT_EQ(GridCell(30, 30), 3);
}

TEST_F(RecoveryTest, ACopyRemovedByAnyoneIsWrittenAgainAtTheNextWrite) {
    paint();
    deactivate();
    ASSERT_TRUE(std::filesystem::remove(copyFile()));
    SendMessageA(editor->window(), WM_ACTIVATE, WA_ACTIVE, 0);
    OnAppCycle();
    deactivate();
    ASSERT_EQ(stateFolder.recoveryCopies(), 1);
    EXPECT_EQ(CopiedCell(readCopy(), 30, 30), 3);
}

// The copy of cells that reading another program's version put one Ctrl+Z away stays, and a
// crash then brings them back.
TEST_F(RecoveryTest, ReadingAnOutsideChangeKeepsTheCopyOfTheCellsOneUndoAway) {
    paint();
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 2)));
    // No to merging: the other version is read.
    messages.answerWith(IDNO);
    SendMessageA(editor->window(), WM_ACTIVATE, WA_ACTIVE, 0);
    OnAppCycle();
    EXPECT_EQ(messages.boxes().size(), 1u) << "the reload question";
    messages.clear();
    ASSERT_EQ(GridCell(30, 30), 2);
    EXPECT_FALSE(HasUnsavedChanges());
    editorState.recoveryDueSince = GetTickCount() - 5000;
    OnAppCycle();
    deactivate();
    ASSERT_EQ(stateFolder.recoveryCopies(), 1);
    EXPECT_EQ(CopiedCell(readCopy(), 30, 30), 3);
    crash();
    messages.answerWith(IDYES);
    restart();
    EXPECT_TRUE(EndsWith(onlyMessage(), "Co se střetne, bude označeno (klávesy N, O, T)."));
    EXPECT_EQ(GridCell(30, 30), 3) << "the user's cells, merged with the version read";
    EXPECT_EQ(GridCell(20, 20), 2);
}

enum class Later { Saved, UndoneAndPainted, ClosedNormally };

class KeptThroughReload : public RecoveryTest, public ::testing::WithParamInterface<Later> {};

// The kept copy goes with a save, and follows the cells once they change again.
TEST_P(KeptThroughReload, EndsAsAnyCopy) {
    paint();
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 2)));
    // No to merging: the other version is read.
    messages.answerWith(IDNO);
    SendMessageA(editor->window(), WM_ACTIVATE, WA_ACTIVE, 0);
    OnAppCycle();
    messages.clear();
    ASSERT_EQ(stateFolder.recoveryCopies(), 1);
    switch (GetParam()) {
    case Later::Saved:
        editor->key('S', true);
        messages.clear();
        OnAppCycle();
        EXPECT_EQ(stateFolder.recoveryCopies(), 0);
        break;
    case Later::UndoneAndPainted:
        editor->key('Z', true);
        ASSERT_EQ(GridCell(30, 30), 3);
        paint(31);
        deactivate();
        EXPECT_EQ(CopiedCell(readCopy(), 31, 30), 3);
        EXPECT_EQ(CopiedCell(readCopy(), 20, 20), 1);
        break;
    case Later::ClosedNormally:
        // Nothing unsaved, no question: the cells one Ctrl+Z away end with the editor.
        ASSERT_TRUE(editor->close());
        EXPECT_TRUE(messages.boxes().empty());
        EXPECT_EQ(stateFolder.recoveryCopies(), 0);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptThroughReload, ::testing::Values(Later::Saved, Later::UndoneAndPainted, Later::ClosedNormally));

// Whose a copy is: another editor that still runs keeps its own; a copy of an editor that ended
// (also one whose process id a later process took), of another machine, or of an earlier version
// that names no owner, is offered as a crash left it.
enum class Owner { StillRuns, Ended, IdTakenByAnother, OtherMachine, NoneNamed };

class CopyOwners : public RecoveryTest, public ::testing::WithParamInterface<Owner> {};

TEST_P(CopyOwners, DecideWhetherTheCopyIsOffered) {
    paint();
    deactivate();
    crash();
    // The copy was written by this process, which still runs.
    switch (GetParam()) {
    case Owner::StillRuns:
        break;
    case Owner::Ended:
        changeCopy([](RecoveryCopy& copy) { copy.owner.process = 0x3ffffff0u; });
        break;
    case Owner::IdTakenByAnother:
        changeCopy([](RecoveryCopy& copy) { copy.owner.started -= 10000000; });
        break;
    case Owner::OtherMachine:
        changeCopy([](RecoveryCopy& copy) { copy.owner.machine += "-ELSEWHERE"; });
        break;
    case Owner::NoneNamed:
        changeCopy([](RecoveryCopy& copy) { copy.owner = RecoveryOwner{}; });
        break;
    }
    const Bytes first = ReadFileBytes(copyFile());
    messages.answerWith(IDNO);
    restartAsAnotherEditor();
    const std::string text = onlyMessage();
    if (GetParam() != Owner::StillRuns) {
        EXPECT_TRUE(StartsWith(text, OfferStart)) << text;
        EXPECT_EQ(stateFolder.recoveryCopies(), 0) << "No removes it";
        return;
    }
    EXPECT_EQ(text, OpenElsewhereText);
    EXPECT_EQ(GridCell(30, 30), 1) << "nothing of it is loaded";
    EXPECT_FALSE(HasUnsavedChanges());
    EXPECT_EQ(ReadFileBytes(copyFile()), first) << "the other editor's copy stays as it is";
    // This editor's own work gets a copy of its own beside it.
    paint(31);
    deactivate();
    EXPECT_EQ(ReadFileBytes(copyFile()), first);
    EXPECT_EQ(CopiedCell(readCopy(1), 31, 30), 3);
    EXPECT_EQ(CopiedCell(readCopy(1), 30, 30), 1);
    // Saved or closed, it removes its own copy only.
    messages.answerWith(IDNO);
    ASSERT_TRUE(editor->close());
    EXPECT_EQ(ReadFileBytes(copyFile()), first);
    EXPECT_FALSE(support::FileExists(copyFile(1)));
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyOwners,
                         ::testing::Values(Owner::StillRuns, Owner::Ended, Owner::IdTakenByAnother,
                                           Owner::OtherMachine, Owner::NoneNamed));

// No at the session end's question gives the cells up: when the session goes on after all, they
// are not copied again until they change.
TEST_F(RecoveryTest, CellsGivenUpAreNotCopiedAgainUntilTheyChange) {
    paint();
    deactivate();
    ASSERT_EQ(stateFolder.recoveryCopies(), 1);
    messages.answerWith(IDNO);
    EXPECT_EQ(SendMessageA(editor->window(), WM_QUERYENDSESSION, 0, 0), TRUE);
    messages.clear();
    SendMessageA(editor->window(), WM_ENDSESSION, FALSE, 0);
    EXPECT_EQ(stateFolder.recoveryCopies(), 0) << "No removes it";
    editorState.recoveryDueSince = GetTickCount() - 5000;
    OnAppCycle();
    deactivate();
    EXPECT_EQ(stateFolder.recoveryCopies(), 0) << "given up";
    SendMessageA(editor->window(), WM_ACTIVATE, WA_ACTIVE, 0);
    paint(31);
    deactivate();
    EXPECT_EQ(stateFolder.recoveryCopies(), 1) << "changed again";
}

// A copy taken back is this editor's from then on: a later editor sees it as a running one's.
TEST_F(RecoveryTest, ACopyTakenBackNamesTheEditorThatTookIt) {
    paint();
    deactivate();
    crash();
    changeCopy([](RecoveryCopy& copy) { copy.owner.process = 0x3ffffff0u; });
    messages.answerWith(IDYES);
    restartAsAnotherEditor();
    EXPECT_TRUE(StartsWith(onlyMessage(), OfferStart));
    EXPECT_EQ(readCopy().owner, editorState.recoverySelf) << "written again at once, naming this editor";
    EXPECT_EQ(CopiedCell(readCopy(), 30, 30), 3);
    EXPECT_EQ(stateFolder.recoveryCopies(), 1);
}

#ifndef _WIN32
// An editor that was killed and not yet reaped by its parent has ended: its copy is offered.
TEST(RecoveryStore, AProcessThatEndedIsNotAnEditorThatRuns) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char byte;
        ::close(pipe[1]);
        (void)!::read(pipe[0], &byte, 1);
        _exit(0);
    }
    ::close(pipe[0]);
    RecoveryOwner owner = ThisProcessOwner();
    owner.process = static_cast<uint32_t>(child);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, owner.process);
    ASSERT_NE(process, nullptr);
    FILETIME creation = {}, exit = {}, kernel = {}, user = {};
    ASSERT_TRUE(GetProcessTimes(process, &creation, &exit, &kernel, &user));
    CloseHandle(process);
    owner.started = (static_cast<uint64_t>(creation.dwHighDateTime) << 32) | creation.dwLowDateTime;
    const RecoveryOwner self = ThisProcessOwner();
    EXPECT_TRUE(OwnerRunsElsewhere(owner, self)) << "while it runs";
    ::close(pipe[1]);
    // Ended, not reaped yet.
    for (int i = 0; i < 200; ++i) {
        siginfo_t info = {};
        if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child)
            break;
        usleep(10000);
    }
    EXPECT_FALSE(OwnerRunsElsewhere(owner, self)) << "ended";
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(OwnerRunsElsewhere(owner, self)) << "gone";
}
#endif

// The copy's name comes from the path as the system spells it: the same map reached by a path
// typed otherwise (another letter case of its folder on Windows, a link elsewhere) finds it.
TEST_F(RecoveryTest, TheSameMapUnderAnotherSpellingOfItsFolderFindsTheCopy) {
    stopEditor();
    const std::filesystem::path maps = folder.path() / "Mapy";
    std::filesystem::create_directory(maps);
    std::filesystem::copy_file("M05.map", maps / "M05.map");
    std::filesystem::current_path(maps);
    startEditor();
    ConfirmMap(*editor, 5);
    paint();
    deactivate();
    crash();
#ifdef _WIN32
    const std::filesystem::path other = folder.path() / "mAPY";
#else
    // The system resolves a link in the working folder itself: a link to the map file is the
    // spelling that reaches the same file by another path here.
    const std::filesystem::path other = folder.path() / "odkaz";
    std::filesystem::create_directory(other);
    std::filesystem::create_symlink(maps / "M05.map", other / "M05.map");
#endif
    std::filesystem::current_path(other);
    messages.answerWith(IDNO);
    restart();
    EXPECT_TRUE(StartsWith(onlyMessage(), OfferStart));
    EXPECT_EQ(stateFolder.recoveryCopies(), 0) << "No removes it";
    std::filesystem::current_path(folder.path());
}

// A copy whose owner line is not whole is refused, even with a sound check line.
TEST(RecoveryStore, AnOwnerLineThatIsNotWholeIsRefused) {
    RecoveryCopy copy;
    copy.mapPath = std::filesystem::absolute("maps") / "M05.map";
    copy.owner = RecoveryOwner{4321, 1335, "PC"};
    copy.width = 2;
    copy.height = 1;
    copy.cells = {1, 2};
    const std::vector<uint8_t> sound = RecoveryText(copy);
    const std::string text(sound.begin(), sound.end());
    const std::string line = "owner 4321 1335 PC";
    ASSERT_NE(text.find(line), std::string::npos);
    for (const char* spoiled : {"owner 4321 1335", "owner 0 1335 PC", "owner x 1335 PC", "owner 4321 13x5 PC",
                                "owner 4321", "owner  1335 PC"}) {
        std::string changed = text.substr(0, text.rfind("check "));
        changed.replace(changed.find(line), line.size(), spoiled);
        const uint64_t sum = AreaFileContentHash(reinterpret_cast<const uint8_t*>(changed.data()), changed.size(), 0);
        char check[32];
        std::snprintf(check, sizeof check, "check %016llx\n", static_cast<unsigned long long>(sum));
        changed += check;
        RecoveryCopy back;
        EXPECT_FALSE(ParseRecoveryText(std::vector<uint8_t>(changed.begin(), changed.end()), back)) << spoiled;
    }
    // The same sealing of the sound text reads back: the cases above fail by their owner line.
    RecoveryCopy back;
    EXPECT_TRUE(ParseRecoveryText(sound, back));
}

// A copy of a size no map has is refused, whole as it is.
TEST(RecoveryStore, ACopyOfASizeNoMapHasIsRefused) {
    for (const auto& [width, height] : {std::pair{96, 81}, std::pair{97, 80}, std::pair{0, 64}, std::pair{64, 0}}) {
        RecoveryCopy copy;
        copy.mapPath = std::filesystem::absolute("maps") / "M05.map";
        copy.width = width;
        copy.height = height;
        copy.cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 1);
        RecoveryCopy back;
        EXPECT_FALSE(ParseRecoveryText(RecoveryText(copy), back)) << width << " x " << height;
    }
    RecoveryCopy largest;
    largest.mapPath = std::filesystem::absolute("maps") / "M05.map";
    largest.width = 96;
    largest.height = 80;
    largest.cells.assign(96 * 80, 7);
    RecoveryCopy back;
    EXPECT_TRUE(ParseRecoveryText(RecoveryText(largest), back));
    EXPECT_EQ(back.cells, largest.cells);
}

TEST(RecoveryStore, FurtherEditorsOfOneMapWriteFilesOfTheirOwn) {
    const std::filesystem::path map = std::filesystem::absolute("maps") / "M05.map";
    std::set<std::filesystem::path> names;
    for (int slot = 0; slot < RecoverySlots; ++slot) names.insert(RecoveryFileFor(map, "r", slot));
    EXPECT_EQ(names.size(), static_cast<size_t>(RecoverySlots));
    EXPECT_EQ(RecoveryFileFor(map, "r", 0), RecoveryFileFor(map, "r"));
}

TEST(RecoveryStore, ThisProcessRunsAndIsNotAnotherEditor) {
    const RecoveryOwner self = ThisProcessOwner();
    ASSERT_NE(self.process, 0u);
    EXPECT_NE(self.started, 0u);
    EXPECT_FALSE(self.machine.empty());
    EXPECT_EQ(ThisProcessOwner(), self) << "the same every time it is asked";
    EXPECT_FALSE(OwnerRunsElsewhere(self, self)) << "an editor's own copy";
    RecoveryOwner other = self;
    other.process ^= 0x40000000u;
    EXPECT_TRUE(OwnerRunsElsewhere(self, other)) << "seen from another editor, this process runs";
    RecoveryOwner later = self;
    later.started += 1;
    EXPECT_FALSE(OwnerRunsElsewhere(later, other)) << "a later process with the same id";
    RecoveryOwner elsewhere = self;
    elsewhere.machine += "-2";
    EXPECT_FALSE(OwnerRunsElsewhere(elsewhere, other)) << "another machine";
    EXPECT_FALSE(OwnerRunsElsewhere(RecoveryOwner{}, other)) << "no owner";
}

}  // namespace
