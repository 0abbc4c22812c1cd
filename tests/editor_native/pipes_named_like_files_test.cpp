// Named pipes where the editor reads files: the map pictures read at start, "M.jpg" and
// "pref.srf" read by the package command. The editor never waits on one, takes a picture pipe
// for a missing picture, and gives the message of a missing file for the package's sources.
// Native only: the pipes are made with this system's own means.
#include "editor/controls.h"
#include "editor/images.h"
#include "tests/editor/editor_helpers.h"
#include "tests/support/bmp_file.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/editor_messages.h"
#include "tests/support/fifo_trap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using namespace std::chrono_literals;
using support::Bytes;
using support::ReadFileBytes;
using support::WriteFileBytes;

constexpr auto AtOnce = 2000ms;  // far below the trap's patience

Bytes Picture() {
    support::BmpFields fields;
    fields.width = 640;
    fields.height = 640;
    fields.pixels.assign(640 * 3 * 640, 0x80);
    return support::bmpFile(fields);
}

class PipesNamedLikeFilesTest : public support::EditorTest {
protected:
    support::FifoTrap trap;
};

// At start "bmp\M.bmp" is read, a map's picture when its map is loaded: a pipe of either name
// counts as a missing picture at once.
TEST_F(PipesNamedLikeFilesTest, StartAndLoadsTakePicturePipesForMissingPictures) {
    fs::create_directory("bmp");
    ASSERT_TRUE(WriteFileBytes("bmp/M04.bmp", Picture()));
    for (int32_t map : {3, 4, 5}) ASSERT_TRUE(editor_test::WriteMap(map, editor_test::UniformMap(64, 64)));
    ASSERT_TRUE(trap.add("bmp/M.bmp"));
    ASSERT_TRUE(trap.add("bmp/M03.bmp"));
    ASSERT_TRUE(trap.add("bmp/m05.bmp"));  // found as "bmp\M05.bmp", as Windows would
    EXPECT_LT(support::Timed([&] { startEditor(); }), AtOnce) << "the editor's start waited on a pipe";
    ASSERT_TRUE(editor->started());
    EXPECT_EQ(UnnumberedMapImage->bitmapHandle(), nullptr);
    for (int32_t map : {3, 5, 4}) {
        SCOPED_TRACE(map);
        EXPECT_LT(support::Timed([&] { editor_test::ConfirmMap(*editor, map); }), AtOnce)
            << "the load waited on a pipe";
        EXPECT_EQ(MapImages[map]->bitmapHandle() != nullptr, map == 4);
    }
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(PipesNamedLikeFilesTest, PackageSourcePipesGiveTheMessageOfAMissingFile) {
    const Bytes oldPackage{7, 7, 7};
    ASSERT_TRUE(WriteFileBytes("M.srf", oldPackage));
    startEditor();
    struct Case {
        const char* pipe;
        const char* message;
    } const cases[] = {{"M.jpg", support::MissingPictureMessage}, {"pref.srf", support::MissingPrefixMessage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pipe);
        ASSERT_TRUE(WriteFileBytes("M.jpg", Bytes{4, 5}));
        ASSERT_TRUE(WriteFileBytes("pref.srf", Bytes{1, 2, 3}));
        fs::remove(c.pipe);
        ASSERT_TRUE(trap.add(c.pipe));
        messages.clear();
        EXPECT_LT(support::Timed([&] { editor->clickControl(ConvertButton); }), AtOnce)
            << "the package command waited on a pipe";
        expectOneMessage(c.message);
        EXPECT_EQ(ReadFileBytes("M.srf"), oldPackage);
        fs::remove(c.pipe);
    }
}

}  // namespace
