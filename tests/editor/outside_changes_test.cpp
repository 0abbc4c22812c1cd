// Another program changes the loaded map's file while the editor has it (git checkout, a merge, a
// teammate on a shared folder): the editor sees it when its window becomes active and about once a
// second while it is, reads it again or asks, says once when it is gone, waits while it cannot be
// read, and asks before a save writes over another version or writes a removed file anew.
#include "tests/editor/editor_helpers.h"

#include "editor/change_frames.h"
#include "editor/map_loading.h"
#include "editor/merge_session.h"
#include "editor/scroll_model.h"
#include "shell/engine_hooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

using namespace editor_test;
using support::Bytes;
using support::ReadFileBytes;

// The question when the cells can be merged: Yes merges, No reads the other version, Cancel keeps
// the user's cells.
const char* const ChangedMessage =
    "Soubor M05.map změnil jiný program. Své neuložené změny můžete sloučit s jeho novou verzí (Ano; co se střetne, "
    "bude označeno, klávesy N, O, T), načíst jeho novou verzi (Ne; své změny pak vrátíte klávesami Ctrl+Z), nebo "
    "ponechat své změny (Storno).";
const char* const Buttons = "Yes No Cancel";
const char* const OverwriteMessage = "Soubor M05.map mezitím změnil jiný program. Chcete jej přepsat mapou z editoru?";
const char* const GoneMessage = "Soubor M05.map odstranil nebo přejmenoval jiný program. Mapa zůstává v editoru; při "
                                "uložení jej můžete vytvořit znovu.";
const char* const RecreateMessage = "Soubor M05.map už neexistuje. Chcete jej vytvořit znovu s mapou z editoru?";
const char* const UnsavedMessage = "Mapa M05.map má neuložené změny. Chcete je uložit?";

enum class Outside { Renamed, RewrittenInPlace, Removed, CutShort };

// The version another program leaves: every cell "no ground units", one cell "nobody".
AreaMapRecord OtherVersion() {
    AreaMapRecord map = UniformMap(64, 64, 2);
    MapCell(map, 10, 10) = 3;
    return map;
}

void ChangeOutside(Outside change) {
    const Bytes other = WriteAreaMap(OtherVersion());
    switch (change) {
    case Outside::Renamed:
        // As git does: a new file renamed over the old one.
        ASSERT_TRUE(support::WriteFileBytes("M05.map.new", other));
        std::filesystem::rename("M05.map.new", "M05.map");
        break;
    case Outside::RewrittenInPlace: {
        // The same size and the same time of writing (within one tick of the file system's
        // clock, or by a tool that keeps the time): only the bytes tell.
        std::error_code error;
        const auto written = std::filesystem::last_write_time("M05.map", error);
        {
            std::fstream file("M05.map", std::ios::in | std::ios::out | std::ios::binary);
            file.write(reinterpret_cast<const char*>(other.data()), static_cast<std::streamsize>(other.size()));
            ASSERT_TRUE(file.good());
        }
        if (!error) std::filesystem::last_write_time("M05.map", written, error);
        break;
    }
    case Outside::Removed:
        ASSERT_TRUE(std::filesystem::remove("M05.map"));
        break;
    case Outside::CutShort:
        // Another program has written the first part of its version so far.
        ASSERT_TRUE(support::WriteFileBytes("M05.map", Bytes(other.begin(), other.begin() + 1000)));
        break;
    }
}

class OutsideChangesTest : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 1)));
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
    }

    // Cell (30, 30) painted "nobody passes": the user's own unsaved work.
    void paint() {
        editor->clickControl(NoPassButton);
        editor->click(CellX(30), CellY(30));
        ASSERT_EQ(GridCell(30, 30), 3);
    }

    // The window becomes active, and the main loop runs its next frame.
    void activate() {
        SendMessageA(editor->window(), WM_ACTIVATE, WA_ACTIVE, 0);
        OnAppCycle();
    }

    // The boxes shown since the last call, by text and buttons; clears the record.
    std::vector<std::pair<std::string, std::string>> shown() {
        std::vector<std::pair<std::string, std::string>> texts;
        for (const auto& box : messages.boxes()) {
            EXPECT_EQ(box.caption, "Editor");
            EXPECT_EQ(box.owner, editor->window());
            texts.emplace_back(box.text, box.buttons);
        }
        messages.clear();
        return texts;
    }

    static bool ShowsOtherVersion() { return GridCell(20, 20) == 2 && GridCell(10, 10) == 3; }
    static bool ShowsOwnVersion(bool painted) {
        return GridCell(20, 20) == 1 && GridCell(10, 10) == 1 && GridCell(30, 30) == (painted ? 3 : 1);
    }

    static AreaMapRecord FileNow() {
        AreaMapRecord map;
        const Bytes bytes = ReadFileBytes("M05.map");
        EXPECT_EQ(ReadAreaMap(bytes.data(), bytes.size(), map), AreaMapResult::Ok);
        return map;
    }
};

struct OutsideCase {
    const char* name;
    Outside change;
    bool unsaved;
};

class EachOutsideChange : public OutsideChangesTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(EachOutsideChange, IsShownAsTheUserExpects) {
    const OutsideCase c = GetParam();
    if (c.unsaved) paint();
    ChangeOutside(c.change);
    // No reads the other version; Yes writes a removed file anew.
    messages.answerWith(c.change == Outside::Removed ? IDYES : IDNO);
    activate();
    using Shown = std::vector<std::pair<std::string, std::string>>;

    switch (c.change) {
    case Outside::Renamed:
    case Outside::RewrittenInPlace:
        // Read again at once, or after No to the question; either way one Ctrl+Z away from what
        // was shown, which is then unsaved.
        EXPECT_EQ(shown(), (c.unsaved ? Shown{{ChangedMessage, Buttons}} : Shown{}));
        EXPECT_TRUE(ShowsOtherVersion());
        EXPECT_FALSE(HasUnsavedChanges());
        editor->key('Z', true);
        EXPECT_TRUE(ShowsOwnVersion(c.unsaved));
        EXPECT_TRUE(HasUnsavedChanges());
        editor->key('Y', true);
        EXPECT_TRUE(ShowsOtherVersion());
        break;
    case Outside::Removed:
        // Said once; the cells stay, unsaved; a save asks, then writes the file anew.
        EXPECT_EQ(shown(), (Shown{{GoneMessage, "OK Cancel"}}));
        EXPECT_TRUE(ShowsOwnVersion(c.unsaved));
        EXPECT_TRUE(HasUnsavedChanges());
        activate();
        EXPECT_TRUE(shown().empty()) << "said once";
        editor->key('S', true);
        EXPECT_EQ(shown(), (Shown{{RecreateMessage, "Yes No"}}));
        ASSERT_TRUE(support::FileExists("M05.map"));
        EXPECT_EQ(FileNow().cells[30 * 64 + 30], c.unsaved ? 3 : 1);
        EXPECT_FALSE(HasUnsavedChanges());
        break;
    case Outside::CutShort:
        // Nothing read, nothing said, at every look until the other program has finished.
        activate();
        EXPECT_TRUE(shown().empty());
        EXPECT_TRUE(ShowsOwnVersion(c.unsaved));
        EXPECT_EQ(HasUnsavedChanges(), c.unsaved);
        ASSERT_TRUE(support::WriteFileBytes("M05.map", WriteAreaMap(OtherVersion())));
        activate();
        EXPECT_EQ(shown(), (c.unsaved ? Shown{{ChangedMessage, Buttons}} : Shown{}));
        EXPECT_TRUE(ShowsOtherVersion());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EachOutsideChange,
    ::testing::Values(OutsideCase{"Renamed", Outside::Renamed, false}, OutsideCase{"RenamedUnsaved", Outside::Renamed, true},
                      OutsideCase{"InPlace", Outside::RewrittenInPlace, false},
                      OutsideCase{"InPlaceUnsaved", Outside::RewrittenInPlace, true},
                      OutsideCase{"Removed", Outside::Removed, false}, OutsideCase{"RemovedUnsaved", Outside::Removed, true},
                      OutsideCase{"CutShort", Outside::CutShort, false},
                      OutsideCase{"CutShortUnsaved", Outside::CutShort, true}),
    [](const ::testing::TestParamInfo<OutsideCase>& info) { return std::string(info.param.name); });

TEST_F(OutsideChangesTest, CancelKeepsTheUsersCellsAndASaveAsksBeforeWritingOverTheOtherVersion) {
    paint();
    ChangeOutside(Outside::Renamed);
    const Bytes other = ReadFileBytes("M05.map");
    messages.answerWith(IDCANCEL);
    activate();
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_TRUE(ShowsOwnVersion(true));
    activate();
    EXPECT_TRUE(shown().empty()) << "not asked again for the same version";

    editor->key('S', true);
    const auto asked = shown();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, OverwriteMessage);
    EXPECT_EQ(ReadFileBytes("M05.map"), other) << "No cancels the save";
    EXPECT_TRUE(HasUnsavedChanges());

    messages.answerWith(IDYES);
    editor->key('S', true);
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_EQ(FileNow().cells[30 * 64 + 30], 3);
    EXPECT_EQ(FileNow().cells[20 * 64 + 20], 1);
    EXPECT_FALSE(HasUnsavedChanges());
    editor->key('S', true);
    EXPECT_TRUE(shown().empty()) << "the editor's own save is no outside change";
}

TEST_F(OutsideChangesTest, ClosingWithYesAsksBeforeWritingOverAChangedFile) {
    // A change between two looks is caught by the save of the unsaved-changes question's Yes.
    paint();
    ChangeOutside(Outside::RewrittenInPlace);
    messages.answerWith(IDYES);
    EXPECT_TRUE(editor->close());
    const auto asked = shown();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].first, UnsavedMessage);
    EXPECT_EQ(asked[1].first, OverwriteMessage);
    EXPECT_EQ(FileNow().cells[30 * 64 + 30], 3);
}

TEST_F(OutsideChangesTest, WhileActiveTheFileIsLookedAtAboutOnceASecond) {
    ChangeOutside(Outside::Renamed);
    editorState.lastFileLook = GetTickCount();
    OnAppCycle();
    EXPECT_FALSE(ShowsOtherVersion()) << "not before the second is over";
    editorState.lastFileLook = GetTickCount() - 1001;
    OnAppCycle();
    EXPECT_TRUE(ShowsOtherVersion());
    EXPECT_TRUE(shown().empty());
}

// Either mouse button held in the map (a stroke of either brush): no look until it is let go.
class WhileAButtonIsHeld : public OutsideChangesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(WhileAButtonIsHeld, NothingIsLookedAt) {
    const bool left = GetParam();
    editor->clickControl(NoPassButton);
    editor->mouseDown(CellX(30), CellY(30), left);
    ChangeOutside(Outside::Renamed);
    activate();
    EXPECT_FALSE(ShowsOtherVersion());
    editor->mouseUp(CellX(30), CellY(30), left);
    // Unsaved work from the stroke is asked about; without it, the file is read at once.
    const size_t questions = HasUnsavedCells() ? 1 : 0;
    messages.answerWith(IDNO);
    activate();
    EXPECT_EQ(shown().size(), questions);
    EXPECT_TRUE(ShowsOtherVersion());
}

INSTANTIATE_TEST_SUITE_P(Buttons, WhileAButtonIsHeld, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Left" : "Right");
                         });

// Removed, and back as it was (a checkout and back again): nothing is unsaved any more.
TEST_F(OutsideChangesTest, AFileBackAsItWasIsNoLongerGone) {
    const Bytes before = ReadFileBytes("M05.map");
    ChangeOutside(Outside::Removed);
    activate();
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_TRUE(HasUnsavedChanges());
    ASSERT_TRUE(support::WriteFileBytes("M05.map", before));
    activate();
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(HasUnsavedChanges());
}

TEST_F(OutsideChangesTest, AFileOfTheOtherSizeKeepsTheViewWhereItFitsAndUndoGivesTheSizeBack) {
    ASSERT_TRUE(WriteMap(6, UniformMap(96, 80, 1)));
    ConfirmMap(*editor, 6);
    ASSERT_EQ(editorState.mapWidth, 96);
    ScrollTo(20, 10);
    ASSERT_EQ(editorState.scrollX, 20);
    AreaMapRecord small = UniformMap(64, 64, 2);
    ASSERT_TRUE(support::WriteFileBytes("M06.map.new", WriteAreaMap(small)));
    std::filesystem::rename("M06.map.new", "M06.map");
    activate();
    EXPECT_EQ(editorState.mapWidth, 64);
    EXPECT_EQ(editorState.mapHeight, 64);
    EXPECT_EQ(editorState.scrollX, 0) << "a 64-cell map fits the view";
    EXPECT_EQ(GridCell(5, 5), 2);
    editor->key('Z', true);
    EXPECT_EQ(editorState.mapWidth, 96);
    EXPECT_EQ(editorState.mapHeight, 80);
    EXPECT_EQ(GridCell(70, 90), 1);
    EXPECT_TRUE(HasUnsavedChanges());
}

TEST_F(OutsideChangesTest, AChangedPictureIsShownAtTheSameLooks) {
    // Cells everyone may pass show the picture.
    ASSERT_TRUE(WriteMap(7, UniformMap(64, 64, 0)));
    ASSERT_TRUE(WritePicture("bmp/M07.bmp", 640, 640, [](int, int) { return RGB(10, 20, 30); }));
    ConfirmMap(*editor, 7);
    const COLORREF before = editor->pixel(CellX(20), CellY(20));
    ASSERT_TRUE(WritePicture("bmp/M07.bmp", 640, 640, [](int, int) { return RGB(200, 100, 50); }));
    // Written later, as another program would: the time of writing tells.
    std::filesystem::last_write_time("bmp/M07.bmp",
                                     std::filesystem::last_write_time("bmp/M07.bmp") + std::chrono::seconds(5));
    activate();
    EXPECT_TRUE(shown().empty()) << "pictures are not edited: nothing to ask";
    const COLORREF after = editor->pixel(CellX(20), CellY(20));
    EXPECT_EQ(before, RGB(10, 20, 30));
    EXPECT_EQ(after, RGB(200, 100, 50));
    ConfirmMap(*editor, 7);
    EXPECT_EQ(editor->pixel(CellX(20), CellY(20)), after) << "what a new load shows";
}

// Puts `bytes` in place of "M05.map" as git does (a new file renamed over it), written an hour
// ago: only the file's identity tells it from the version before.
void RenameInWrittenEarlier(const Bytes& bytes) {
    ASSERT_TRUE(support::WriteFileBytes("M05.map.new", bytes));
    std::filesystem::last_write_time("M05.map.new", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    std::filesystem::rename("M05.map.new", "M05.map");
}

AreaMapRecord ThirdVersion() {
    AreaMapRecord map = UniformMap(64, 64, 4);
    MapCell(map, 40, 40) = 7;
    return map;
}

// The question is open while a second version arrives: Yes takes the version the look read,
// and the second one is another change, shown at the next look and never taken for the first.
TEST_F(OutsideChangesTest, ASecondChangeWhileTheQuestionIsOpenIsShownAtTheNextLook) {
    RenameInWrittenEarlier(WriteAreaMap(OtherVersion()));
    // What a look does up to its question: the version it read.
    AreaMapRecord first;
    FileVersion version;
    ASSERT_EQ(editorState.mapFileWatch.look(first, version), FileLook::Changed);
    // While the box is open, the second version of the same size, also written earlier.
    RenameInWrittenEarlier(WriteAreaMap(ThirdVersion()));
    // Yes.
    ReadLoadedMapAgain(first, version);
    ASSERT_TRUE(ShowsOtherVersion());
    activate();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(GridCell(20, 20), 4) << "the second version is read at the next look";
    EXPECT_EQ(GridCell(40, 40), 7);
    editor->key('Z', true);
    EXPECT_TRUE(ShowsOtherVersion());
}

// Undoing a reload gives cells based on the version before it: a save over the version the
// file holds asks, as a save over a changed file does; redone, the cells stand on the file's
// version again and the save asks nothing. The start view travels with the cells.
struct UndoneReloadCase {
    const char* name;
    bool unsaved;  // the reload came after No (read it) to the question
};

class UndoneReload : public OutsideChangesTest, public ::testing::WithParamInterface<UndoneReloadCase> {};

TEST_P(UndoneReload, ASaveAsksBeforeWritingOverTheFilesVersion) {
    const UndoneReloadCase c = GetParam();
    if (c.unsaved) paint();
    AreaMapRecord other = OtherVersion();
    other.startX = 7;
    other.startY = 9;
    RenameInWrittenEarlier(WriteAreaMap(other));
    const Bytes theirs = ReadFileBytes("M05.map");
    messages.answerWith(IDNO);
    activate();
    ASSERT_TRUE(ShowsOtherVersion());
    EXPECT_EQ(editorState.startX, 7);
    EXPECT_EQ(editorState.startY, 9);
    shown();
    editor->key('Z', true);
    ASSERT_TRUE(ShowsOwnVersion(c.unsaved));
    EXPECT_EQ(editorState.startX, 0) << "the start view goes back with the cells";
    EXPECT_EQ(editorState.startY, 0);

    messages.answerWith(IDNO);
    editor->key('S', true);
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{{OverwriteMessage, "Yes No"}}));
    EXPECT_EQ(ReadFileBytes("M05.map"), theirs) << "No leaves the teammate's version";
    EXPECT_TRUE(HasUnsavedChanges());

    editor->key('Y', true);
    EXPECT_EQ(editorState.startX, 7);
    messages.answerWith(IDOK);
    editor->key('S', true);
    EXPECT_TRUE(shown().empty()) << "the cells stand on the file's version again";

    // A save writes the version the cells stand on: undone past that save and the reload, the
    // cells stand on the first version again, which the file no longer holds.
    editor->key('Z', true);
    messages.answerWith(IDYES);
    editor->key('S', true);
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{{OverwriteMessage, "Yes No"}}));
    EXPECT_EQ(FileNow().cells[20 * 64 + 20], 1) << "Yes writes the cells shown";
    EXPECT_EQ(FileNow().startX, 0);
    editor->key('S', true);
    EXPECT_TRUE(shown().empty()) << "what was just written is the cells' version";
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoneReload,
                         ::testing::Values(UndoneReloadCase{"Silent", false},
                                           UndoneReloadCase{"AfterTheQuestion", true}),
                         [](const ::testing::TestParamInfo<UndoneReloadCase>& info) {
                             return std::string(info.param.name);
                         });

// A checkout of a branch without the file and back: the file is there again in another
// version; after No to reading it, or before any look has seen it back, a save asks and writes
// over it.
class RemovedAndBack : public OutsideChangesTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RemovedAndBack, TheFileIsWrittenOver) {
    const bool lookedAtFirst = GetParam();
    paint();
    ChangeOutside(Outside::Removed);
    activate();
    EXPECT_EQ(shown().size(), 1u);
    ASSERT_TRUE(support::WriteFileBytes("M05.map", WriteAreaMap(OtherVersion())));
    if (lookedAtFirst) {
        messages.answerWith(IDCANCEL);
        activate();
        EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{{ChangedMessage, Buttons}}));
        EXPECT_TRUE(ShowsOwnVersion(true));
    }
    messages.answerWith(IDYES);
    editor->key('S', true);
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{{OverwriteMessage, "Yes No"}}));
    EXPECT_EQ(FileNow().cells[30 * 64 + 30], 3);
    EXPECT_EQ(FileNow().cells[20 * 64 + 20], 1);
    EXPECT_FALSE(HasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(Cases, RemovedAndBack, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "CancelToTheQuestion" : "SavedBeforeAnyLook");
                         });

// A No holds only while those unsaved cells stand against that version: saved over, and the
// file back at the declined version (a commit, a checkout of the other branch), it is shown.
TEST_F(OutsideChangesTest, ADeclinedVersionIsShownAgainWhenTheFileComesBackToItAfterASave) {
    paint();
    const Bytes declined = WriteAreaMap(OtherVersion());
    RenameInWrittenEarlier(declined);
    messages.answerWith(IDCANCEL);
    activate();
    EXPECT_EQ(shown().size(), 1u);
    messages.answerWith(IDYES);
    editor->key('S', true);
    EXPECT_EQ(shown().size(), 1u) << "asked before writing over it";
    ASSERT_FALSE(HasUnsavedChanges());
    // New unsaved work, and the file back at the version declined against the old work.
    editor->click(CellX(30), CellY(31));
    RenameInWrittenEarlier(declined);
    messages.answerWith(IDNO);
    activate();
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{{ChangedMessage, Buttons}}));
    EXPECT_TRUE(ShowsOtherVersion());
}

TEST_F(OutsideChangesTest, ADeclinedVersionIsReadOnceTheCellsAreUndoneToTheSavedOnes) {
    paint();
    RenameInWrittenEarlier(WriteAreaMap(OtherVersion()));
    messages.answerWith(IDCANCEL);
    activate();
    EXPECT_EQ(shown().size(), 1u);
    editor->key('Z', true);
    ASSERT_FALSE(HasUnsavedCells());
    activate();
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(ShowsOtherVersion()) << "no unsaved cells keep the file's version out";
}

// The tail is the file's own: what lies past the end of its own written part, in the version
// the save writes over; where that version holds no whole map, the tail of the last whole
// version read.
enum class TailCase { SmallerOverBigger, SmallerOverBiggerBeforeAnyLook, CutShortWrittenOver, WrittenAnew };

struct TailRow {
    const char* name;
    TailCase what;
};

class TheTail : public OutsideChangesTest, public ::testing::WithParamInterface<TailRow> {};

TEST_P(TheTail, IsTheFilesOwn) {
    const Bytes tail{'T', 'A', 'I', 'L', 0, 1, 2, 3};
    const auto withTail = [&tail](Bytes bytes) {
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };
    const auto theirTail = [](Bytes bytes) {
        const Bytes other{'O', 'T', 'H', 'E', 'R'};
        bytes.insert(bytes.end(), other.begin(), other.end());
        return bytes;
    };
    Bytes expected = tail;
    const Bytes start = withTail(WriteAreaMap(UniformMap(64, 64, 1)));
    ASSERT_TRUE(support::WriteFileBytes("M05.map", start));
    ConfirmMap(*editor, 5);
    paint();
    messages.answerWith(IDYES);
    switch (GetParam().what) {
    case TailCase::SmallerOverBigger: {
        // A bigger map's file, with a tail of its own; No to reading it, then a save over it.
        RenameInWrittenEarlier(withTail(WriteAreaMap(UniformMap(96, 80, 2))));
        messages.answerWith(IDNO);
        activate();
        messages.answerWith(IDYES);
        break;
    }
    case TailCase::SmallerOverBiggerBeforeAnyLook:
        // Saved over before any look has read it: the tail is the bigger file's own.
        RenameInWrittenEarlier(theirTail(WriteAreaMap(UniformMap(96, 80, 2))));
        expected = theirTail(Bytes{});
        break;
    case TailCase::CutShortWrittenOver:
        // Another program has written part of its version so far.
        ASSERT_TRUE(support::WriteFileBytes("M05.map", Bytes(start.begin(), start.begin() + 1000)));
        activate();
        break;
    case TailCase::WrittenAnew:
        ASSERT_TRUE(std::filesystem::remove("M05.map"));
        activate();
        break;
    }
    shown();
    editor->key('S', true);
    EXPECT_EQ(shown().size(), 1u) << "asked before writing";
    AreaMapRecord mine = UniformMap(64, 64, 1);
    MapCell(mine, 30, 30) = 3;
    Bytes written = WriteAreaMap(mine);
    written.insert(written.end(), expected.begin(), expected.end());
    EXPECT_TRUE(ReadFileBytes("M05.map") == written)
        << ReadFileBytes("M05.map").size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Cases, TheTail,
                         ::testing::Values(TailRow{"SmallerMapOverABiggerOnesFile", TailCase::SmallerOverBigger},
                                           TailRow{"SmallerMapOverABiggerOnesFileBeforeAnyLook",
                                                   TailCase::SmallerOverBiggerBeforeAnyLook},
                                           TailRow{"OverAFileCutShort", TailCase::CutShortWrittenOver},
                                           TailRow{"InAFileWrittenAnew", TailCase::WrittenAnew}),
                         [](const ::testing::TestParamInfo<TailRow>& info) { return std::string(info.param.name); });

// Yes to the question merges: what the user changed since the version their cells stand on is
// put on top of the other version, three-way, as `merge` does.
class MergedOutsideChange : public OutsideChangesTest {
protected:
    std::string Title() {
        char text[256] = {};
        GetWindowTextA(editor->window(), text, sizeof text);
        return text;
    }
    int conflictPixels(int32_t row, int32_t column) {
        const int left = (column - editorState.scrollX) * editorState.cellSize;
        const int top = (row - editorState.scrollY) * editorState.cellSize;
        return CountPixels(*editor, Rect(left, top, left + editorState.cellSize, top + editorState.cellSize),
                           ConflictFrameColour);
    }
};

TEST_F(MergedOutsideChange, TakesBothSidesAndCtrlSWritesThemOverTheOtherVersion) {
    paint();
    // The other program changed other cells, moved the start view and wrote a tail of its own.
    AreaMapRecord other = UniformMap(64, 64, 1);
    MapCell(other, 10, 10) = 3;
    MapCell(other, 40, 40) = 5;
    other.startX = 7;
    other.startY = 9;
    Bytes theirs = WriteAreaMap(other);
    const Bytes tail{'O', 'T', 'H', 'E', 'R'};
    theirs.insert(theirs.end(), tail.begin(), tail.end());
    RenameInWrittenEarlier(theirs);
    messages.answerWith(IDYES);
    activate();
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{{ChangedMessage, Buttons}}));
    EXPECT_EQ(GridCell(30, 30), 3);
    EXPECT_EQ(GridCell(10, 10), 3);
    EXPECT_EQ(GridCell(40, 40), 5);
    EXPECT_EQ(editorState.startX, 7);
    EXPECT_EQ(ConflictsLeft(), 0);
    EXPECT_TRUE(HasUnsavedChanges());
    EXPECT_EQ(ReadFileBytes("M05.map"), theirs) << "nothing is written before Ctrl+S";

    // Ctrl+Z: the other version as it came; again, the user's cells as they were.
    editor->key('Z', true);
    EXPECT_EQ(GridCell(30, 30), 1);
    EXPECT_EQ(GridCell(10, 10), 3);
    EXPECT_FALSE(HasUnsavedChanges());
    editor->key('Z', true);
    EXPECT_EQ(GridCell(30, 30), 3);
    EXPECT_EQ(GridCell(10, 10), 1);
    EXPECT_EQ(editorState.startX, 0);
    editor->key('Y', true);
    editor->key('Y', true);

    editor->key('S', true);
    EXPECT_TRUE(shown().empty()) << "the merge stands on the version the file holds";
    AreaMapRecord both = other;
    MapCell(both, 30, 30) = 3;
    Bytes expected = WriteAreaMap(both);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(ReadFileBytes("M05.map"), expected);
    EXPECT_FALSE(HasUnsavedChanges());
}

TEST_F(MergedOutsideChange, ACellBothChangedIsAConflictResolvedAsInTheMergeTool) {
    // An ordinary start, not git's merge tool.
    WCHAR name[] = {'e', 0};
    LPWSTR arguments[] = {name};
    ASSERT_EQ(TakeMergeArguments(1, arguments), MergeArguments::None);
    paint();
    // Every cell "no ground units": the user's (30, 30) was changed by both.
    ChangeOutside(Outside::Renamed);
    messages.answerWith(IDYES);
    activate();
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_TRUE(ShowsOtherVersion()) << "the other side's changes elsewhere";
    EXPECT_EQ(GridCell(30, 30), 3) << "a conflict holds the user's value";
    EXPECT_EQ(ConflictsLeft(), 1);
    EXPECT_NE(Title().find("konflikty: 1"), std::string::npos) << Title();
    EXPECT_GT(conflictPixels(30, 30), 0);
    EXPECT_EQ(conflictPixels(20, 20), 0);

    // T takes the other version's value, one undo step; O keeps the user's.
    editor->key('T');
    EXPECT_EQ(GridCell(30, 30), 2);
    EXPECT_EQ(ConflictsLeft(), 0);
    EXPECT_EQ(Title().find("konflikty"), std::string::npos) << Title();
    editor->key('Z', true);
    EXPECT_EQ(ConflictsLeft(), 1);
    editor->key('O');
    EXPECT_EQ(ConflictsLeft(), 0);
    EXPECT_EQ(GridCell(30, 30), 3);
    editor->key('Z', true);
    ASSERT_EQ(ConflictsLeft(), 1);

    // Saved with the conflict left, closing asks; the merge is no git merge: the exit code is 0.
    editor->key('S', true);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(FileNow().cells[30 * 64 + 30], 3);
    messages.answerWith(IDNO);
    EXPECT_FALSE(editor->close());
    EXPECT_EQ(shown(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"V mapě M05.map zbývá konfliktů: 1; mají vaše hodnoty. Chcete editor přesto zavřít?", "Yes No"}}));
    EXPECT_EQ(MergeExitCode(), 0);

    // Another load forgets the marks.
    ConfirmMap(*editor, 5);
    EXPECT_EQ(ConflictsLeft(), 0);
    EXPECT_FALSE(MergeSessionActive());
}

// Later versions: read, the marks of the merge before go; the next change is merged from the
// version read.
TEST_F(MergedOutsideChange, TheNextVersionIsMergedFromTheVersionReadLast) {
    paint();
    ChangeOutside(Outside::Renamed);
    messages.answerWith(IDYES);
    activate();
    ASSERT_EQ(ConflictsLeft(), 1);
    RenameInWrittenEarlier(WriteAreaMap(ThirdVersion()));
    messages.answerWith(IDNO);
    activate();
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(GridCell(40, 40), 7) << "No read the third version";
    EXPECT_FALSE(MergeSessionActive());
    EXPECT_EQ(ConflictsLeft(), 0);

    editor->click(CellX(30), CellY(31));
    AreaMapRecord fourth = ThirdVersion();
    MapCell(fourth, 50, 50) = 0;
    RenameInWrittenEarlier(WriteAreaMap(fourth));
    messages.answerWith(IDYES);
    activate();
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{{ChangedMessage, Buttons}}));
    EXPECT_EQ(GridCell(50, 50), 0);
    EXPECT_EQ(GridCell(31, 30), 3);
    EXPECT_EQ(GridCell(20, 20), 4);
    EXPECT_EQ(ConflictsLeft(), 0) << "the user's cell was the third version's";
}

// A conflict not resolved yet stays one (counted once) when the next version is merged, unless
// that version now agrees with the user's value.
struct NextVersionCase {
    const char* name;
    int32_t cell;  // the next version's (30, 30): the other side's 2 kept, the user's 3, another
    int32_t conflicts;
};

class ConflictLeftAtTheNextMerge : public MergedOutsideChange, public ::testing::WithParamInterface<NextVersionCase> {};

TEST_P(ConflictLeftAtTheNextMerge, StaysUnlessTheOtherSideAgrees) {
    const NextVersionCase c = GetParam();
    paint();
    ChangeOutside(Outside::Renamed);
    messages.answerWith(IDYES);
    activate();
    ASSERT_EQ(ConflictsLeft(), 1);
    AreaMapRecord next = OtherVersion();
    MapCell(next, 40, 40) = 0;
    MapCell(next, 30, 30) = c.cell;
    RenameInWrittenEarlier(WriteAreaMap(next));
    activate();
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(GridCell(40, 40), 0);
    EXPECT_EQ(GridCell(30, 30), 3);
    EXPECT_EQ(ConflictsLeft(), c.conflicts);
    editor->key('T');
    EXPECT_EQ(GridCell(30, 30), c.cell) << "T takes the newest version's value";
}

INSTANTIATE_TEST_SUITE_P(Cases, ConflictLeftAtTheNextMerge,
                         ::testing::Values(NextVersionCase{"OtherSideStillDiffers", 2, 1},
                                           NextVersionCase{"OtherSideAgrees", 3, 0},
                                           NextVersionCase{"OtherSideWantsAnother", 0, 1}),
                         [](const ::testing::TestParamInfo<NextVersionCase>& info) {
                             return std::string(info.param.name);
                         });

// Where the cells cannot be merged, the question offers reading and keeping, as before a merge
// was possible: the other version has another size, or the version the cells were painted on is
// no longer known.
enum class Unmergeable { OtherSize, BaseForgotten };

class UnmergeableOutsideChange : public OutsideChangesTest, public ::testing::WithParamInterface<Unmergeable> {};

TEST_P(UnmergeableOutsideChange, IsReadOrKept) {
    paint();
    if (GetParam() == Unmergeable::OtherSize) {
        RenameInWrittenEarlier(WriteAreaMap(UniformMap(96, 80, 2)));
    } else {
        editorState.versionCells.clear();
        ChangeOutside(Outside::Renamed);
    }
    messages.answerWith(IDYES);
    activate();
    EXPECT_EQ(shown(), (std::vector<std::pair<std::string, std::string>>{
                           {"Soubor M05.map změnil jiný program. Chcete jej načíst znovu? Své neuložené změny pak "
                            "vrátíte klávesami Ctrl+Z.",
                            "Yes No"}}));
    EXPECT_EQ(GridCell(30, 30), 2) << "Yes reads the other version";
    EXPECT_FALSE(HasUnsavedChanges());
    EXPECT_FALSE(MergeSessionActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnmergeableOutsideChange,
                         ::testing::Values(Unmergeable::OtherSize, Unmergeable::BaseForgotten),
                         [](const ::testing::TestParamInfo<Unmergeable>& info) {
                             return std::string(info.param == Unmergeable::OtherSize ? "OtherSize" : "BaseForgotten");
                         });

}  // namespace
