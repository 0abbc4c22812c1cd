// When map pictures are read: a map's picture when "Potvrdit" loads the map, again on a later
// "Potvrdit" once its file has changed, so that a picture added or repainted while the editor
// runs shows on the next load; one that cannot be read leaves the plain light green view.
#include "editor/images.h"
#include "tests/editor/editor_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using namespace editor_test;

class PictureTimingTest : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 0)));
        ASSERT_TRUE(WriteMap(6, UniformMap(64, 64, 0)));
        fs::create_directory("bmp");
        startEditor();
    }

    static void paint(COLORREF colour) {
        ASSERT_TRUE(WritePicture("bmp/M05.bmp", 640, 640, [colour](int, int) { return colour; }));
    }
};

TEST_F(PictureTimingTest, APictureAddedOrRepaintedAfterStartShowsOnTheNextLoad) {
    ConfirmMap(*editor, 5);
    EXPECT_EQ(editor->pixel(CellX(20), CellY(20)), Background) << "no picture yet";

    paint(RGB(10, 20, 30));
    ConfirmMap(*editor, 5);
    EXPECT_EQ(editor->pixel(CellX(20), CellY(20)), RGB(10, 20, 30)) << "a picture that appeared after start";
    const Bitmap* read = MapImages[5].get();
    ConfirmMap(*editor, 5);
    EXPECT_EQ(MapImages[5].get(), read) << "an unchanged file is not read again";

    // Repainted: the same size, written a little later; the same map loaded again at once, so
    // only the time of writing tells the new picture from the old.
    paint(RGB(200, 100, 50));
    fs::last_write_time("bmp/M05.bmp", fs::last_write_time("bmp/M05.bmp") + std::chrono::seconds(5));
    ConfirmMap(*editor, 5);
    EXPECT_EQ(editor->pixel(CellX(20), CellY(20)), RGB(200, 100, 50)) << "the repainted picture";

    // Being written: cut short anywhere, in its headers or in its rows, the last whole picture
    // stays; once whole, the new one shows.
    const support::Bytes whole = support::ReadFileBytes("bmp/M05.bmp");
    paint(RGB(0, 90, 0));
    const support::Bytes next = support::ReadFileBytes("bmp/M05.bmp");
    for (const size_t kept : {size_t{0}, size_t{30}, size_t{54}, next.size() / 2, next.size() - 1}) {
        SCOPED_TRACE(kept);
        ASSERT_TRUE(support::WriteFileBytes("bmp/M05.bmp", support::Bytes(next.begin(), next.begin() + kept)));
        fs::last_write_time("bmp/M05.bmp", fs::last_write_time("bmp/M05.bmp") + std::chrono::seconds(10 + kept % 7));
        ConfirmMap(*editor, 5);
        EXPECT_EQ(editor->pixel(CellX(20), CellY(20)), RGB(200, 100, 50)) << "the last whole picture";
        EXPECT_EQ(editor->pixel(CellX(20), CellY(2)), RGB(200, 100, 50)) << "its rows near the top too";
    }
    ASSERT_TRUE(support::WriteFileBytes("bmp/M05.bmp", next));
    fs::last_write_time("bmp/M05.bmp", fs::last_write_time("bmp/M05.bmp") + std::chrono::seconds(30));
    ConfirmMap(*editor, 5);
    EXPECT_EQ(editor->pixel(CellX(20), CellY(20)), RGB(0, 90, 0)) << "the new picture, once whole";

    // Whole but no picture: it cannot be read, and the view shows the plain light green.
    {
        support::Bytes bytes = whole;
        bytes[0] = 'X';
        ASSERT_TRUE(support::WriteFileBytes("bmp/M05.bmp", bytes));
    }
    ConfirmMap(*editor, 5);
    EXPECT_EQ(editor->pixel(CellX(20), CellY(20)), Background);
    EXPECT_TRUE(messages.boxes().empty()) << "a picture that cannot be read gives no message";
}

}  // namespace
