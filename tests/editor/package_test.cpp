// The surface package "M.srf": its bytes, the success label, and the failures that must leave
// an existing package as it was.
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "package/surface_package.h"
#include "tests/support/editor_messages.h"
#include "tests/support/editor_fixture.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

using support::Bytes;
using support::FileExists;
using support::ReadFileBytes;
using support::WriteFileBytes;
using support::MissingPictureMessage;
using support::MissingPrefixMessage;
using support::EmptyPrefixMessage;
using support::CannotReplaceMessage;


Bytes Pattern(size_t length, uint8_t seed) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<uint8_t>(seed + i * 31 + i / 256);
    }
    return bytes;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PackageTest : public support::EditorTest {
protected:
    void SetUp() override {
        prefix = Pattern(10, 1);
        picture = Pattern(500000, 7);
        ASSERT_TRUE(WriteFileBytes("pref.srf", prefix));
        ASSERT_TRUE(WriteFileBytes("M.jpg", picture));
        startEditor();
    }

    // Builds with a loaded map, which the build always unloads.
    bool build() {
        editorState.mapLoaded = true;
        const bool built = BuildSurfacePackage();
        EXPECT_FALSE(editorState.mapLoaded);
        return built;
    }

    void expectOneMessage(const std::string& text) {
        const auto boxes = messages.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, text);
        EXPECT_EQ(boxes[0].caption, "Editor");
    }

    Bytes prefix;
    Bytes picture;
};

TEST_F(PackageTest, ConvertButtonWritesPrefixThenPicture) {
    // A longer old package is replaced, not partly overwritten.
    ASSERT_TRUE(WriteFileBytes("M.srf", Pattern(600000, 99)));
    editor->clickControl(ConvertButton);
    EXPECT_TRUE(messages.boxes().empty());
    const Bytes package = ReadFileBytes("M.srf");
    EXPECT_EQ(package.size(), 500010u);
    EXPECT_EQ(package, Concat(prefix, picture));
    EXPECT_FALSE(widgetList.byId(ConvertButton)->visible());
    EXPECT_TRUE(widgetList.byId(ConvertDoneLabel)->visible());
    EXPECT_FALSE(FileExists("M.srf.tmp"));
}

TEST_F(PackageTest, BuildingTwiceGivesTheSameBytes) {
    ASSERT_TRUE(WriteFileBytes("M.jpg", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g', '\r', '\n'}));
    ASSERT_TRUE(build());
    const Bytes first = ReadFileBytes("M.srf");
    ASSERT_TRUE(build());
    EXPECT_EQ(ReadFileBytes("M.srf"), first);
    EXPECT_EQ(first, Concat(prefix, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g', '\r', '\n'}));
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(PackageTest, MissingPictureKeepsTheOldPackage) {
    fs::remove("M.jpg");
    const Bytes old = Pattern(1234, 5);
    ASSERT_TRUE(WriteFileBytes("M.srf", old));
    EXPECT_FALSE(build());
    expectOneMessage(MissingPictureMessage);
    EXPECT_EQ(ReadFileBytes("M.srf"), old);

    messages.clear();
    fs::remove("M.srf");
    editor->clickControl(ConvertButton);
    expectOneMessage(MissingPictureMessage);
    EXPECT_FALSE(FileExists("M.srf"));
    EXPECT_FALSE(widgetList.byId(ConvertDoneLabel)->visible());
}

TEST_F(PackageTest, FailuresLeaveTheOldPackageAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"pref.srf missing", [] { fs::remove("pref.srf"); }, MissingPrefixMessage},
        {"pref.srf empty", [] { WriteFileBytes("pref.srf", {}); }, EmptyPrefixMessage},
        {"pref.srf a folder", [] { fs::remove("pref.srf"); fs::create_directory("pref.srf"); }, MissingPrefixMessage},
    };
    const Bytes old = Pattern(777, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes("M.srf", old));
        c.arrange();
        messages.clear();
        EXPECT_FALSE(build());
        expectOneMessage(c.message);
        EXPECT_EQ(ReadFileBytes("M.srf"), old);
        EXPECT_FALSE(FileExists("M.srf.tmp"));
        fs::remove_all("pref.srf");
        ASSERT_TRUE(WriteFileBytes("pref.srf", prefix));
    }
}

TEST_F(PackageTest, PackageThatIsAFolderIsNotReplaced) {
    fs::create_directory("M.srf");
    ASSERT_TRUE(WriteFileBytes("M.srf/inside", Bytes{1, 2, 3}));
    EXPECT_FALSE(build());
    expectOneMessage(CannotReplaceMessage);
    EXPECT_TRUE(fs::is_directory("M.srf"));
    EXPECT_EQ(ReadFileBytes("M.srf/inside"), (Bytes{1, 2, 3}));
    EXPECT_FALSE(FileExists("M.srf.tmp"));
}

TEST_F(PackageTest, ReadOnlyPackageIsNotReplaced) {
    const Bytes old = Pattern(4321, 8);
    ASSERT_TRUE(WriteFileBytes("M.srf", old));
    support::SetReadOnly("M.srf", true);
    if (support::ReadOnlyIsIgnored("M.srf")) {
        GTEST_SKIP() << "file modes are not enforced for this user";
    }
    EXPECT_FALSE(build());
    expectOneMessage(CannotReplaceMessage);
    EXPECT_EQ(ReadFileBytes("M.srf"), old);
    EXPECT_FALSE(FileExists("M.srf.tmp"));
}

TEST_F(PackageTest, TemporaryNameTakenByAFolderFailsCleanly) {
    const Bytes old = Pattern(999, 4);
    ASSERT_TRUE(WriteFileBytes("M.srf", old));
    // The temporary package cannot be made where a folder of its name stands.
    fs::create_directory("M.srf.tmp");
    EXPECT_FALSE(build());
    expectOneMessage("Soubor M.srf nelze vytvořit! Zápis do složky s editorem se nezdařil.");
    EXPECT_EQ(ReadFileBytes("M.srf"), old);
    EXPECT_TRUE(fs::is_directory("M.srf.tmp"));
}

}  // namespace
