// Another program changes the loaded map's file while the editor has it (git checkout, a merge, a
// teammate on a shared folder): the editor sees it when its window becomes active and about once a
// second while it is, reads it again or asks, says once when it is gone, waits while it cannot be
// read, and asks before a save writes over another version or writes a removed file anew.
#include "tests/editor/editor_helpers.h"

#include "editor/map_loading.h"
#include "editor/scroll_model.h"
#include "shell/engine_hooks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

using namespace editor_test;
using support::Bytes;
using support::ReadFileBytes;

const char* const ChangedMessage =
    "Soubor M05.map změnil jiný program. Chcete jej načíst znovu? Své neuložené změny pak vrátíte klávesami Ctrl+Z.";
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
    messages.answerWith(IDYES);
    activate();
    using Shown = std::vector<std::pair<std::string, std::string>>;

    switch (c.change) {
    case Outside::Renamed:
    case Outside::RewrittenInPlace:
        // Read again at once, or after Yes to the question; either way one Ctrl+Z away from what
        // was shown, which is then unsaved.
        EXPECT_EQ(shown(), (c.unsaved ? Shown{{ChangedMessage, "Yes No"}} : Shown{}));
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
        EXPECT_EQ(shown(), (c.unsaved ? Shown{{ChangedMessage, "Yes No"}} : Shown{}));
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

TEST_F(OutsideChangesTest, NoKeepsTheUsersCellsAndASaveAsksBeforeWritingOverTheOtherVersion) {
    paint();
    ChangeOutside(Outside::Renamed);
    const Bytes other = ReadFileBytes("M05.map");
    messages.answerWith(IDNO);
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

TEST_F(OutsideChangesTest, NotWhileAButtonIsHeld) {
    editor->clickControl(NoPassButton);
    editor->mouseDown(CellX(30), CellY(30));
    ChangeOutside(Outside::Renamed);
    activate();
    EXPECT_FALSE(ShowsOtherVersion());
    editor->mouseUp(CellX(30), CellY(30));
    messages.answerWith(IDYES);
    activate();
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_TRUE(ShowsOtherVersion());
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

}  // namespace
