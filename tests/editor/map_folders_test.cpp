// The folder a map was last loaded from is kept for the user (in the registry) and is where the
// editor starts when it is started without an argument in a folder without maps; while no map
// is shown and the working folder holds no area file, the view says how to reach the maps.
#include "editor/layout.h"
#include "editor/map_folders.h"
#include "shell/engine_hooks.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

using namespace editor_test;

bool Start(const std::u16string& line) { return OnAppCommandLine(reinterpret_cast<LPCWSTR>(line.c_str())); }

class MapFoldersTest : public support::EditorTest {
protected:
    void SetUp() override {
        top = fs::current_path();
        fs::create_directories(top / u"mapy \u010Cech");
        fs::create_directories(top / "empty");
        fs::create_directories(top / "own maps");
        ASSERT_TRUE(WriteMap(0, UniformMap(64, 64, 1)));
        fs::copy_file(MapFileName(0), top / u"mapy \u010Cech" / MapFileName(5));
        fs::copy_file(MapFileName(0), top / "own maps" / "m07.MAP");
        fs::remove(MapFileName(0));
    }
    void TearDown() override {
        support::EditorTest::TearDown();
        fs::current_path(top);
    }
    // Makes `folder` the one a map was last loaded from.
    static void Remember(const fs::path& folder) {
        const fs::path back = fs::current_path();
        fs::current_path(folder);
        ASSERT_TRUE(RememberMapFolder());
        fs::current_path(back);
    }

    fs::path top;
};

TEST_F(MapFoldersTest, AreaFilesAreFoundInAnyCaseAndOnlyWithTheirNames) {
    EXPECT_TRUE(FolderHoldsAreaFile(top / u"mapy \u010Cech"));
    EXPECT_TRUE(FolderHoldsAreaFile(top / "own maps"));
    EXPECT_FALSE(FolderHoldsAreaFile(top / "empty"));
    support::WriteFileBytes(top / "empty" / "M24.map", {1});
    support::WriteFileBytes(top / "empty" / "M5.map", {1});
    fs::create_directories(top / "empty" / "M03.map");
    EXPECT_FALSE(FolderHoldsAreaFile(top / "empty")) << "M24, M5 and a folder named M03.map are no area files";
}

TEST_F(MapFoldersTest, TheRememberedFolderComesBackWhole) {
    Remember(top / u"mapy \u010Cech");
    EXPECT_TRUE(fs::equivalent(RememberedMapFolder(), top / u"mapy \u010Cech"));
    Remember(top / "own maps");
    EXPECT_TRUE(fs::equivalent(RememberedMapFolder(), top / "own maps"));
}

TEST_F(MapFoldersTest, WithoutAnArgumentTheEditorStartsWhereMapsWereLastLoaded) {
    struct Case {
        const char* what;
        fs::path startIn;
        std::u16string commandLine;
        fs::path expected;
    };
    const Case cases[] = {
        {"no maps here: the remembered folder", top / "empty", u"vellmark-area-editor", top / u"mapy \u010Cech"},
        {"maps here: they win", top / "own maps", u"vellmark-area-editor", top / "own maps"},
        {"a folder given wins", top / "empty", u"vellmark-area-editor \"" + (top / "empty").u16string() + u"\"",
         top / "empty"},
    };
    Remember(top / u"mapy \u010Cech");
    for (const Case& c : cases) {
        fs::current_path(c.startIn);
        EXPECT_TRUE(Start(c.commandLine)) << c.what;
        EXPECT_TRUE(fs::equivalent(fs::current_path(), c.expected)) << c.what << ": in " << fs::current_path();
    }
    // A remembered folder that is gone leaves the editor where it was started, without a message.
    Remember(top / "own maps");
    fs::remove_all(top / "own maps");
    fs::current_path(top / "empty");
    EXPECT_TRUE(Start(u"vellmark-area-editor"));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), top / "empty"));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(MapFoldersTest, ALoadedMapRemembersItsFolderAFailedLoadDoesNot) {
    Remember(top / "empty");
    fs::current_path(top / u"mapy \u010Cech");
    startEditor();
    ConfirmMap(*editor, 6);  // no M06.map here
    messages.clear();
    EXPECT_TRUE(fs::equivalent(RememberedMapFolder(), top / "empty"));
    ConfirmMap(*editor, 5);
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_TRUE(fs::equivalent(RememberedMapFolder(), top / u"mapy \u010Cech"));
}

// The hint is dark text across the middle of the light green view; where there are maps, that
// band holds only the background and the grid.
TEST_F(MapFoldersTest, TheViewSaysHowToReachTheMapsOnlyWhileThereAreNone) {
    const Rect band{0, ViewPixels / 2 - 24, ViewPixels, ViewPixels / 2 + 24};
    fs::current_path(top / "empty");
    startEditor();
    EXPECT_GT(CountPixels(*editor, band, BarColour), 20) << "the hint in a folder without maps";
    ConfirmMap(*editor, 5);  // a failed load shows no map either
    messages.clear();
    EXPECT_GT(CountPixels(*editor, band, BarColour), 20) << "after a failed load";
    stopEditor();

    fs::current_path(top / u"mapy \u010Cech");
    startEditor();
    EXPECT_EQ(CountPixels(*editor, band, BarColour), 0) << "a folder with maps needs no hint";
}

}  // namespace
