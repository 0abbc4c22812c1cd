// Files the user may not read or write: a read-only area file, an unreadable "M.jpg" or
// "pref.srf", an "M.srf" or a folder that cannot be written. Run as an ordinary user (a child
// process that gives up root, since root ignores file modes): the message each case calls for,
// and every file as it was.
#include "maps/area_map_format.h"
#include "editor/commands.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "platform/standin_test.h"
#include "tests/editor_native/fault_support.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/editor_messages.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using support::Bytes;
using support::CannotReplaceMessage;
using support::FileExists;
using support::MissingPictureMessage;
using support::MissingPrefixMessage;
using support::Pattern;
using support::ReadFileBytes;
using support::SaveFailedMessage;
using support::WriteFailedMessage;
using support::WriteFileBytes;

// The one message box shown since the last clear, or what was shown instead.
std::string OneMessage(const char* expected) {
    const auto& boxes = standin::test::messageBoxes();
    if (boxes.size() != 1) {
        return "expected one message box, got " + std::to_string(boxes.size());
    }
    if (boxes[0].text != expected || boxes[0].caption != "Editor") {
        return "unexpected message: " + boxes[0].caption + ": " + boxes[0].text;
    }
    return {};
}

class AccessFaultTest : public support::EditorTest {
protected:
    void SetUp() override {
        // The ordinary user must be able to enter the working folder and read the sources.
        fs::permissions(folder.path(), fs::perms::all, fs::perm_options::replace);
        ASSERT_TRUE(WriteFileBytes("pref.srf", prefix));
        ASSERT_TRUE(WriteFileBytes("M.jpg", picture));
        ASSERT_TRUE(WriteFileBytes("M.srf", oldPackage));
    }

    static void Mode(const char* name, fs::perms perms) { fs::permissions(name, perms, fs::perm_options::replace); }

    // Builds the package as the ordinary user; the message it must show, and the old package
    // kept with no temporary file left behind.
    std::string BuildFails(const char* message) {
        return faults::AsOrdinaryUser([&]() -> std::string {
            standin::test::clearMessageBoxes();
            OnCommand(ConvertButton);
            std::string problem = OneMessage(message);
            if (widgetList.byId(ConvertDoneLabel)->visible()) {
                problem += " the success label is shown";
            }
            return problem;
        });
    }

    void expectPackageUnchanged() {
        fs::permissions("M.srf", fs::perms::owner_read, fs::perm_options::add);
        EXPECT_EQ(ReadFileBytes("M.srf"), oldPackage);
        EXPECT_EQ(support::TemporaryFiles(), 0);
    }

    const Bytes prefix = Pattern(64, 1);
    const Bytes picture = Pattern(5000, 2);
    const Bytes oldPackage = Pattern(700, 3);
};

TEST_F(AccessFaultTest, ReadOnlyAreaFileIsNotWrittenForAnOrdinaryUser) {
    AreaMapRecord map;
    map.width = 96;
    map.height = 80;
    map.cells.assign(96 * 80, 2);
    Bytes original = WriteAreaMap(map);
    original.push_back(0x99);
    ASSERT_TRUE(WriteFileBytes("M05.map", original));
    Mode("M05.map", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    startEditor();
    editorState.chosenMap = 5;
    editor->clickControl(ConfirmButton);
    ASSERT_TRUE(editorState.mapLoaded);
    editor->clickControl(ClearAllButton);

    EXPECT_EQ(faults::AsOrdinaryUser([] {
                  standin::test::clearMessageBoxes();
                  OnCommand(SaveButton);
                  return OneMessage(SaveFailedMessage);
              }),
              "");
    EXPECT_EQ(ReadFileBytes("M05.map"), original);
}

TEST_F(AccessFaultTest, UnreadablePictureOrPrefixStopsThePackage) {
    struct Case {
        const char* file;
        const char* message;
    };
    for (const Case& c : {Case{"M.jpg", MissingPictureMessage}, Case{"pref.srf", MissingPrefixMessage}}) {
        SCOPED_TRACE(c.file);
        Mode(c.file, fs::perms::none);
        startEditor();
        EXPECT_EQ(BuildFails(c.message), "");
        stopEditor();
        expectPackageUnchanged();
        Mode(c.file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    }
}

TEST_F(AccessFaultTest, ReadOnlyPackageIsNotReplacedForAnOrdinaryUser) {
    Mode("M.srf", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    startEditor();
    EXPECT_EQ(BuildFails(CannotReplaceMessage), "");
    expectPackageUnchanged();
}

TEST_F(AccessFaultTest, FolderWithoutWriteAccessKeepsTheOldPackage) {
    // The package itself may be written, but no new file can be made beside it.
    Mode("M.srf", fs::perms::all);
    const fs::perms readAndEnter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder.path(), readAndEnter, fs::perm_options::replace);
    startEditor();
    const std::string problem = BuildFails(WriteFailedMessage);
    fs::permissions(folder.path(), fs::perms::all, fs::perm_options::replace);
    EXPECT_EQ(problem, "");
    expectPackageUnchanged();
}

}  // namespace
