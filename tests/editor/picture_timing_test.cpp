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

    // A header that gives a smaller image size than its rows take: the loader reads only that
    // much, so a file that ends there is whole, and the rows it holds show.
    paint(RGB(0, 0, 90));
    {
        support::Bytes bytes = support::ReadFileBytes("bmp/M05.bmp");
        const uint32_t pixelsAt = bytes[10] | bytes[11] << 8 | bytes[12] << 16 | uint32_t{bytes[13]} << 24;
        const uint32_t half = static_cast<uint32_t>(bytes.size() - pixelsAt) / 2;
        for (int i = 0; i < 4; ++i) bytes[34 + i] = static_cast<uint8_t>(half >> (8 * i));
        bytes.resize(pixelsAt + half);
        ASSERT_TRUE(support::WriteFileBytes("bmp/M05.bmp", bytes));
        fs::last_write_time("bmp/M05.bmp", fs::last_write_time("bmp/M05.bmp") + std::chrono::seconds(40));
    }
    ConfirmMap(*editor, 5);
    EXPECT_EQ(editor->pixel(CellX(20), CellY(60)), RGB(0, 0, 90)) << "the rows the header's image size gives";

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
