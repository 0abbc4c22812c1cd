// Opening a map by giving its file to the editor: as the command line's argument or dropped on
// the window, an area file's folder becomes the working folder and its map is loaded as
// "Potvrdit" would (pictures from that folder); a dropped folder becomes the working folder with
// no map; another name gets a message naming the expected form. The title tells which map is
// loaded and whether it differs from its file.
#include "editor/working_folder.h"
#include "shell/engine_hooks.h"
#include "tests/editor/editor_helpers.h"
#include "tests/support/drop_files.h"
#include "tests/support/editor_messages.h"

#include <gtest/gtest.h>

#include <string>

namespace fs = std::filesystem;

namespace {

using namespace editor_test;

constexpr COLORREF MapsPicture = RGB(20, 40, 200);
constexpr COLORREF OtherPicture = RGB(200, 40, 20);
constexpr const char* NotAnAreaFile =
    "Soubor '%s' nelze otevřít! Editor otevírá soubory map s názvy M00.map až M23.map.";

std::string WithName(const char* form, const std::string& name) {
    std::string text = form;
    return text.replace(text.find("%s"), 2, name);
}

bool StartWith(const fs::path& argument) {
    const std::u16string line = u"vellmark-area-editor \"" + argument.u16string() + u"\"";
    return OnAppCommandLine(reinterpret_cast<LPCWSTR>(line.c_str()));
}

std::string Title(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

class OpenMapTest : public support::EditorTest {
protected:
    void SetUp() override {
        top = fs::current_path();
        // A map folder with maps 5 and 7 and a picture for map 5, and another folder with map 7.
        for (const char* name : {"maps", "other"}) fs::create_directories(top / name / "bmp");
        ASSERT_TRUE(WriteMap(0, UniformMap(64, 64, 1)));
        fs::copy_file(MapFileName(0), top / "maps" / MapFileName(5));
        fs::copy_file(MapFileName(0), top / "maps" / MapFileName(7));
        ASSERT_TRUE(WriteMap(0, UniformMap(96, 80, 2)));
        fs::copy_file(MapFileName(0), top / "other" / MapFileName(7));
        ASSERT_TRUE(WritePicture(top / "maps" / "bmp" / "M05.bmp", 640, 640, [](int, int) { return MapsPicture; }));
        ASSERT_TRUE(WritePicture(top / "other" / "bmp" / "M07.bmp", 960, 800, [](int, int) { return OtherPicture; }));
    }
    void TearDown() override {
        support::EditorTest::TearDown();
        fs::current_path(top);
    }

    fs::path top;
};

TEST_F(OpenMapTest, AnAreaFileOnTheCommandLineIsLoadedFromItsFolder) {
    ASSERT_TRUE(StartWith(top / "maps" / "M05.map"));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), top / "maps"));
    startEditor();
    EXPECT_TRUE(messages.boxes().empty());
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_EQ(editorState.loadedMap, 5);
    EXPECT_EQ(editorState.chosenMap, 5) << "the chooser shows its number";
    EXPECT_EQ(GridCell(10, 10), 1);
    EXPECT_EQ(editor->pixel(3, 3), Grey1);
    EXPECT_TRUE(Visible(SaveButton));
    EXPECT_FALSE(Visible(ConvertButton)) << "as after Potvrdit";
    EXPECT_EQ(Title(editor->window()), "M05.map - Vellmark - Area Editor");
}

TEST_F(OpenMapTest, AMissingAreaFileSaysSoAsPotvrditWouldAndAnotherNameNamesTheForm) {
    ASSERT_TRUE(StartWith(top / "maps" / "M06.map"));
    startEditor();
    expectOneMessage(support::MissingMapMessage);
    EXPECT_FALSE(editorState.mapLoaded);
    EXPECT_EQ(editorState.chosenMap, 6);
    stopEditor();

    for (const char* name : {"M24.map", "mapa.map", "M05.bmp", "M5.map"}) {
        SCOPED_TRACE(name);
        fs::current_path(top);
        if (std::string(name) == "M05.bmp") {
            ASSERT_TRUE(support::WriteFileBytes(top / "other" / name, {1}));
        }
        EXPECT_TRUE(StartWith(top / "other" / name));
        expectOneMessage(WithName(NotAnAreaFile, name).c_str());
        EXPECT_TRUE(fs::equivalent(fs::current_path(), top / "other")) << "the editor starts in its folder";
        startEditor();
        EXPECT_FALSE(editorState.mapLoaded);
        EXPECT_TRUE(messages.boxes().empty());
        stopEditor();
    }
}

TEST_F(OpenMapTest, ADroppedAreaFileOrFolderOpensAfterTheQuestion) {
    fs::current_path(top / "maps");
    startEditor();
    ConfirmMap(*editor, 5);
    ASSERT_TRUE(editorState.mapLoaded);
    editor->clickControl(NoPassButton);
    editor->click(CellX(30), CellY(30));
    EXPECT_EQ(Title(editor->window()), "*M05.map - Vellmark - Area Editor");

    // A map of another folder: Cancel keeps everything, No opens it with that folder's pictures.
    messages.answerWith(IDCANCEL);
    support::DropPath(editor->window(), top / "other" / "M07.map");
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].buttons, "Yes No Cancel");
    EXPECT_EQ(editorState.loadedMap, 5);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), top / "maps"));
    messages.clear();
    messages.answerWith(IDNO);
    support::DropPath(editor->window(), top / "other" / "M07.map");
    EXPECT_EQ(messages.boxes().size(), 1u);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), top / "other"));
    ASSERT_TRUE(editorState.mapLoaded);
    EXPECT_EQ(editorState.loadedMap, 7);
    EXPECT_EQ(editorState.mapWidth, 96);
    EXPECT_EQ(editor->pixel(CellX(40), CellY(40)), Grey2);
    editor->clickControl(AllPassButton);
    editor->click(CellX(40), CellY(40));
    EXPECT_EQ(editor->pixel(CellX(40), CellY(40)), OtherPicture) << "the picture comes from the new folder";
    EXPECT_EQ(Title(editor->window()), "*M07.map - Vellmark - Area Editor");

    // A wrong name: a message, nothing else; no question first.
    messages.clear();
    support::DropPath(editor->window(), top / "other" / "notes.map");
    expectOneMessage(WithName(NotAnAreaFile, "notes.map").c_str());
    EXPECT_EQ(editorState.loadedMap, 7);

    // A folder: after the question it becomes the working folder, with no map loaded.
    messages.answerWith(IDNO);
    support::DropPath(editor->window(), top / "maps");
    EXPECT_EQ(messages.boxes().size(), 1u);
    EXPECT_TRUE(fs::equivalent(fs::current_path(), top / "maps"));
    EXPECT_FALSE(editorState.mapLoaded);
    EXPECT_EQ(editorState.loadedMap, NoMapLoaded);
    EXPECT_FALSE(Visible(SaveButton));
    EXPECT_TRUE(Visible(ConvertButton)) << "as at start";
    EXPECT_EQ(Title(editor->window()), "Vellmark - Area Editor");
    messages.clear();
    editorState.chosenMap = 5;
    editor->clickControl(ConfirmButton);
    EXPECT_TRUE(messages.boxes().empty()) << "nothing unsaved any more";
    EXPECT_EQ(editor->pixel(CellX(40), CellY(40)), Grey1);
    editor->clickControl(AllPassButton);
    editor->click(CellX(40), CellY(40));
    EXPECT_EQ(editor->pixel(CellX(40), CellY(40)), MapsPicture) << "pictures are read from the dropped folder";

    // A missing area file of the working folder: the question, then the message Potvrdit gives.
    messages.clear();
    messages.answerWith(IDNO);
    support::DropPath(editor->window(), top / "maps" / "M09.map");
    const auto boxes = messages.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, support::MissingMapMessage);
}

// The title follows loading, painting, saving and undoing back to the saved cells.
TEST_F(OpenMapTest, TheTitleSaysWhichMapIsLoadedAndWhetherItIsSaved) {
    fs::current_path(top / "maps");
    startEditor();
    EXPECT_EQ(Title(editor->window()), "Vellmark - Area Editor");
    ConfirmMap(*editor, 5);
    EXPECT_EQ(Title(editor->window()), "M05.map - Vellmark - Area Editor");
    editor->clickControl(NoPassButton);
    editor->click(CellX(30), CellY(30));
    EXPECT_EQ(Title(editor->window()), "*M05.map - Vellmark - Area Editor");
    editor->key('S', true);
    EXPECT_EQ(Title(editor->window()), "M05.map - Vellmark - Area Editor") << "Ctrl+S";
    editor->click(CellX(31), CellY(30));
    EXPECT_EQ(Title(editor->window()), "*M05.map - Vellmark - Area Editor");
    editor->key('Z', true);
    EXPECT_EQ(Title(editor->window()), "M05.map - Vellmark - Area Editor") << "undone back to the saved cells";
    ConfirmMap(*editor, 6);
    EXPECT_EQ(Title(editor->window()), "Vellmark - Area Editor") << "a failed load";
}

}  // namespace
