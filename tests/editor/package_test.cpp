// "Konvertuj soubor M.jpg na M.srf" as the user meets it: the waiting caption shown while the
// package is built, the success label, the message of each failure, the button back after a
// failure, and the loaded map's editing ended whatever the outcome.
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/editor_messages.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

using support::Bytes;
using support::ReadFileBytes;
using support::WriteFileBytes;

class PackageCommandTest : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFileBytes("pref.srf", Bytes{1, 2, 3}));
        ASSERT_TRUE(WriteFileBytes("M.jpg", Bytes{4, 5}));
        startEditor();
    }
};

TEST_F(PackageCommandTest, SuccessShowsTheLabelInTheButtonsPlaceForGood) {
    editorState.mapLoaded = true;
    editor->clickControl(ConvertButton);
    EXPECT_TRUE(messages.boxes().empty());
    EXPECT_EQ(ReadFileBytes("M.srf"), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_FALSE(editorState.mapLoaded);
    EXPECT_FALSE(ControlVisible(ConvertButton));
    EXPECT_TRUE(ControlVisible(ConvertDoneLabel));
    // The button's place now takes no package command: a click there reaches the label.
    editor->clickControl(ConvertDoneLabel);
    EXPECT_TRUE(ControlVisible(ConvertDoneLabel));
}

TEST_F(PackageCommandTest, EachFailureShowsItsMessageAndBringsTheButtonBack) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"M.jpg missing", [] { fs::remove("M.jpg"); }, support::MissingPictureMessage},
        {"pref.srf missing", [] { fs::remove("pref.srf"); }, support::MissingPrefixMessage},
        {"pref.srf empty", [] { WriteFileBytes("pref.srf", {}); }, support::EmptyPrefixMessage},
        {"M.srf a folder", [] { fs::create_directory("M.srf"); }, support::CannotReplaceMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        messages.clear();
        editorState.mapLoaded = true;
        editor->clickControl(ConvertButton);
        expectOneMessage(c.message);
        EXPECT_FALSE(editorState.mapLoaded) << "a failed build ends the editing of the map as well";
        EXPECT_TRUE(ControlVisible(ConvertButton));
        EXPECT_STREQ(widgetList.byId(ConvertButton)->text(), "Konvertuj soubor M.jpg na M.srf");
        EXPECT_FALSE(ControlVisible(ConvertDoneLabel));
        fs::remove_all("M.srf");
        ASSERT_TRUE(WriteFileBytes("pref.srf", Bytes{1, 2, 3}));
        ASSERT_TRUE(WriteFileBytes("M.jpg", Bytes{4, 5}));
    }
}

}  // namespace
