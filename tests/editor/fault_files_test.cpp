// Hostile or unusable files met through the editor's controls, on any system and for any user:
// a folder where "M.jpg" or "M05.map" should be, and broken map pictures. The message each case
// calls for, and no file damaged.
#include "maps/area_map_format.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/editor_messages.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using support::Bytes;
using support::FileExists;
using support::MissingPictureMessage;
using support::ReadFileBytes;
using support::SaveFailedMessage;
using support::WriteFileBytes;

Bytes AreaFile() {
    AreaMapRecord map;
    map.width = 64;
    map.height = 64;
    map.cells.assign(64 * 64, 0);
    return WriteAreaMap(map);
}

void Put32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Every pixel of a good picture: palette entry 0x42.
constexpr COLORREF PictureColour = RGB(0x70, 0xC0, 0x10);

// A picture of 8 bits per pixel whose header claims `coloursUsed` palette entries and
// `headerSize` header bytes; the file holds 256 entries and 16 x 16 pixels.
Bytes Picture(uint32_t headerSize, uint32_t coloursUsed, int32_t width, int32_t height) {
    Bytes bytes(54 + 1024 + 256, 0x42);
    Put32(bytes, 54 + 4 * 0x42, 0x70C010);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    Put32(bytes, 10, 54 + 1024);
    Put32(bytes, 14, headerSize);
    Put32(bytes, 18, static_cast<uint32_t>(width));
    Put32(bytes, 22, static_cast<uint32_t>(height));
    Put32(bytes, 26, 1 | 8u << 16);
    Put32(bytes, 30, 0);
    Put32(bytes, 34, 256);
    Put32(bytes, 46, coloursUsed);
    return bytes;
}

class FileFaultTest : public support::EditorTest {};

TEST_F(FileFaultTest, PictureThatIsAFolderCountsAsMissing) {
    fs::create_directory("M.jpg");
    ASSERT_TRUE(WriteFileBytes("pref.srf", Bytes(20, 1)));
    const Bytes old(900, 7);
    ASSERT_TRUE(WriteFileBytes("M.srf", old));
    startEditor();

    editor->clickControl(ConvertButton);
    expectOneMessage(MissingPictureMessage);
    EXPECT_EQ(ReadFileBytes("M.srf"), old);
    EXPECT_EQ(support::TemporaryFiles(), 0);
    EXPECT_FALSE(widgetList.byId(ConvertDoneLabel)->visible());
}

// A folder is no area file: the missing-file message at once, as for no file at all.
TEST_F(FileFaultTest, AreaFileThatIsAFolderCountsAsMissing) {
    fs::create_directory("M05.map");
    ASSERT_TRUE(WriteFileBytes("M05.map/inside", AreaFile()));
    startEditor();
    editorState.chosenMap = 5;
    editor->clickControl(ConfirmButton);
    expectOneMessage(support::MissingMapMessage);
    EXPECT_FALSE(editorState.mapLoaded);
    EXPECT_EQ(editorState.mapWidth, 0);
    EXPECT_FALSE(widgetList.byId(SaveButton)->visible());
    EXPECT_EQ(ReadFileBytes("M05.map/inside"), AreaFile());
}

TEST_F(FileFaultTest, AreaFileReplacedByAFolderIsNotSaved) {
    ASSERT_TRUE(WriteFileBytes("M05.map", AreaFile()));
    startEditor();
    editorState.chosenMap = 5;
    editor->clickControl(ConfirmButton);
    ASSERT_TRUE(editorState.mapLoaded);
    fs::remove("M05.map");
    fs::create_directory("M05.map");

    // Asked first, as over any file another program changed; Yes, and the save fails.
    messages.answerWith(IDYES);
    editor->clickControl(SaveButton);
    ASSERT_EQ(messages.boxes().size(), 2u);
    EXPECT_EQ(messages.boxes()[0].text, support::OverwriteMessage5);
    EXPECT_EQ(messages.boxes()[1].text, SaveFailedMessage);
    EXPECT_TRUE(fs::is_directory("M05.map"));
    EXPECT_TRUE(fs::is_empty("M05.map"));
    EXPECT_TRUE(editorState.mapLoaded);
}

// Broken map pictures in "bmp": the editor starts, loads the map, draws its screen and saves,
// showing nothing of a picture it cannot take, while a good picture beside it shows.
TEST_F(FileFaultTest, BrokenMapPicturesAreSkipped) {
    struct Case {
        const char* what;
        Bytes file;
    };
    Bytes cut = Picture(40, 256, 16, 16);
    cut.resize(40);
    const Case cases[] = {
        {"more palette entries than a palette holds", Picture(40, 300, 16, 16)},
        {"far more palette entries", Picture(40, 0xFFFFFFF0u, 16, 16)},
        {"header shorter than its own fields", Picture(12, 256, 16, 16)},
        {"header claiming gigabytes", Picture(0xFFFFFFF0u, 256, 16, 16)},
        {"picture of gigabytes", Picture(40, 256, 60000, 60000)},
        {"cut inside the header", cut},
    };
    fs::create_directory("bmp");
    ASSERT_TRUE(WriteFileBytes("M05.map", AreaFile()));
    ASSERT_TRUE(WriteFileBytes("M06.map", AreaFile()));
    ASSERT_TRUE(WriteFileBytes("bmp/M06.bmp", Picture(40, 256, 16, 16)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileBytes("bmp/M05.bmp", c.file));
        startEditor();
        editorState.chosenMap = 5;
        editor->clickControl(ConfirmButton);
        ASSERT_TRUE(editorState.mapLoaded);
        editor->mouseMove(300, 300);
        EXPECT_NE(editor->pixel(5, 5), PictureColour);
        editor->clickControl(SaveButton);
        EXPECT_TRUE(messages.boxes().empty());
        EXPECT_EQ(ReadFileBytes("M05.map"), AreaFile());

        editorState.chosenMap = 6;
        editor->clickControl(ConfirmButton);
        EXPECT_EQ(editor->pixel(5, 5), PictureColour);
        stopEditor();
    }
}

}  // namespace
