// The map's folder renamed away while the editor has the map (mv of the folder in a terminal):
// the system lets the editor's working folder go with it, but the map belongs where the user
// opened it. The editor says that the folder is no longer there and never writes the map into
// the folder's new name.
#include "maps/area_map_file.h"
#include "maps/area_map_format.h"
#include "editor/commands.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/map_loading.h"
#include "tests/editor/editor_helpers.h"
#include "tests/support/editor_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace editor_test;

class MovedFolderTest : public support::EditorTest {};

int32_t SavedCell(const fs::path& file, int32_t row, int32_t column) {
    AreaMapRecord map;
    const support::Bytes bytes = support::ReadFileBytes(file);
    if (ReadAreaMap(bytes.data(), bytes.size(), map) != AreaMapResult::Ok) return -1;
    return map.cells[static_cast<size_t>(row) * map.width + column];
}

TEST_F(MovedFolderTest, TheEditorSaysSoAndWritesOnlyWhereTheMapWasOpened) {
    ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 1)));
    startEditor();
    ConfirmMap(*editor, 5);
    ASSERT_TRUE(editorState.mapLoaded);
    editor->clickControl(NoPassButton);
    editor->click(CellX(30), CellY(30));
    const fs::path opened = fs::current_path();
    const fs::path moved = opened.string() + "-moved";
    fs::rename(opened, moved);
    const std::string gone = "Složka souboru " + (opened / "M05.map").string() +
                             " už není tam, kde byla: přejmenoval nebo přesunul ji jiný program. Mapa zůstává v "
                             "editoru a uloží se jen tam, odkud byla otevřena.";

    SendMessageA(editor->window(), WM_ACTIVATE, WA_ACTIVE, 0);
    OnAppCycle();
    expectOneMessage(gone.c_str());
    editor->key('S', true);
    expectOneMessage(gone.c_str());
    EXPECT_EQ(SavedCell(moved / "M05.map", 30, 30), 1) << "nothing written under the folder's new name";
    EXPECT_TRUE(HasUnsavedChanges());

    // Back where it was: the save writes there.
    fs::rename(moved, opened);
    editor->key('S', true);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(SavedCell(opened / "M05.map", 30, 30), 3);
    EXPECT_FALSE(HasUnsavedChanges());
}

}  // namespace
