// The folder on the editor's command line: it becomes the working folder before anything is
// read; a folder that cannot be entered, or more than one argument, gives a message box and
// ends the start (the entry then exits with code 1); no argument changes nothing.
#include "shell/engine_hooks.h"
#include "tests/support/editor_messages.h"
#include "tests/support/message_box_catcher.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Command lines are handed straight to the editor's start hook, and its answer, the working folder
// and the caught message boxes are checked together. A true answer lets the start go on, with the
// folder entered if one was named; false means it was refused with one message. The fixture lays
// out a temporary folder with two subfolders and a file. The working folder belongs to the whole
// process, so a test that enters a folder has to go back before it tries another relative name.
bool Start(const std::u16string& commandLine) {
    // The cast relies on wchar_t being 16 bits wide on Windows, the same as char16_t.
    return OnAppCommandLine(reinterpret_cast<LPCWSTR>(commandLine.c_str()));
}

// Builds the expected text by putting the name in place of the two characters "%s". The message
// must contain them, or replace() throws.
std::string MissingFolder(const std::string& name) {
    std::string text = support::MissingFolderMessage;
    return text.replace(text.find("%s"), 2, name);
}

class WorkingFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty path the names below would be relative and land in whatever folder the
        // tests run from. A fatal failure here also keeps the test body from running.
        ASSERT_FALSE(folder.path().empty());
        fs::create_directory(folder.path() / u"maps");
        fs::create_directory(folder.path() / u"Mapy \u010Cech");
        support::WriteFileBytes(folder.path() / "M05.map", support::Bytes{1, 2, 3});
    }

    // The tests of refused starts compare this with folder.path() without setting it first, so
    // they depend on the temporary folder being the working folder when they begin.
    static fs::path Current() { return fs::current_path(); }

    support::TempFolder folder;
    support::MessageBoxCatcher messages;
};

TEST_F(WorkingFolder, AFolderThatExistsBecomesTheWorkingFolderWithoutAMessage) {
    const std::u16string absolute = (folder.path() / u"Mapy \u010Cech").u16string();
    struct Case {
        std::u16string commandLine;
        fs::path expected;
    };
    // The first two lines name only the program, quoted where its path has a space, so the folder
    // stays as it was. The others give a plain name, a quoted name with a space, an absolute path,
    // and a name with extra spaces around it.
    const Case cases[] = {
        {u"vellmark-area-editor.exe", folder.path()},
        {u"\"C:\\Program Files\\Vellmark\\vellmark-area-editor.exe\"", folder.path()},
        {u"vellmark-area-editor maps", folder.path() / u"maps"},
        {u"vellmark-area-editor \"Mapy \u010Cech\"", folder.path() / u"Mapy \u010Cech"},
        {u"vellmark-area-editor \"" + absolute + u"\"", folder.path() / u"Mapy \u010Cech"},
        {u"vellmark-area-editor   maps  ", folder.path() / u"maps"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Case& c = cases[i];
        // The previous case may have moved into a subfolder, where "maps" would not be found.
        fs::current_path(folder.path());
        EXPECT_TRUE(Start(c.commandLine));
        // equivalent() asks whether both paths lead to the same folder, so a different spelling of
        // the path does no harm.
        EXPECT_TRUE(fs::equivalent(Current(), c.expected));
    }
    EXPECT_TRUE(messages.boxes().empty());
}

TEST_F(WorkingFolder, AFolderThatCannotBeEnteredIsNamedInAMessageAndNothingChanges) {
    struct Case {
        std::u16string commandLine;
        std::string shownName;  // UTF-8, as the message box shows it
    };
    // The Czech letters exist in Windows-1250 and come through whole; the five Cyrillic ones give
    // five question marks.
    const Case cases[] = {
        {u"vellmark-area-editor missing", "missing"},
        {u"vellmark-area-editor \"Chyb\u011Bj\u00EDc\u00ED slo\u017Eka\"", "Chybějící složka"},
        {u"vellmark-area-editor M05", "M05"},
        {u"vellmark-area-editor \"\"", ""},
        // Letters that Windows-1250 lacks are shown as question marks.
        {u"vellmark-area-editor \u041A\u0430\u0440\u0442\u044B", "?????"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownName);
        // Each case expects exactly one box, so those of the case before must go.
        messages.clear();
        EXPECT_FALSE(Start(c.commandLine));
        EXPECT_TRUE(fs::equivalent(Current(), folder.path()));
        // Fatal, because the lines below read the first box.
        ASSERT_EQ(messages.boxes().size(), 1u);
        EXPECT_EQ(messages.boxes()[0].caption, "Editor");
        EXPECT_EQ(messages.boxes()[0].text, MissingFolder(c.shownName));
    }
}

TEST_F(WorkingFolder, MoreThanOneArgumentIsRefusedWithAHintAboutQuotes) {
    // Without quotes the space splits the name into two arguments, and the start is refused
    // although a folder with that full name exists.
    EXPECT_FALSE(Start(u"vellmark-area-editor Mapy \u010Cech"));
    EXPECT_TRUE(fs::equivalent(Current(), folder.path()));
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].caption, "Editor");
    EXPECT_EQ(messages.boxes()[0].text, support::TooManyFoldersMessage);
}

// An argument that starts as an option does is refused as an unknown option, unless a folder or
// file of that name is there.
TEST_F(WorkingFolder, AnUnknownOptionIsRefusedAsOneAndAFolderNamedLikeOneOpens) {
    for (const char16_t* option : {u"--bogus", u"-x", u"--"}) {
        const std::u16string name = option;
        // The options are plain ASCII, so narrowing each char16_t to char loses nothing.
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        messages.clear();
        EXPECT_FALSE(Start(u"vellmark-area-editor " + name));
        EXPECT_TRUE(fs::equivalent(Current(), folder.path()));
        ASSERT_EQ(messages.boxes().size(), 1u);
        // A fresh copy on each pass, since replace() overwrites the "%s" it finds.
        std::string text = support::UnknownOptionMessage;
        EXPECT_EQ(messages.boxes()[0].text, text.replace(text.find("%s"), 2, std::string(name.begin(), name.end())));
    }
    messages.clear();
    fs::create_directory(folder.path() / "-maps");
    EXPECT_TRUE(Start(u"vellmark-area-editor -maps"));
    EXPECT_TRUE(fs::equivalent(Current(), folder.path() / "-maps"));
    EXPECT_TRUE(messages.boxes().empty());
    // The start above moved into "-maps"; going back makes "-" be looked for in the temporary
    // folder.
    fs::current_path(folder.path());
    EXPECT_FALSE(Start(u"vellmark-area-editor -"));
    ASSERT_EQ(messages.boxes().size(), 1u);
    EXPECT_EQ(messages.boxes()[0].text, MissingFolder("-")) << "\"-\" alone is a name";
}

}  // namespace
