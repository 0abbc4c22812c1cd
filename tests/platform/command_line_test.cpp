// The process services the editor's start uses: CommandLineToArgvW's splitting rules,
// WideCharToMultiByte into Windows-1250, and SetCurrentDirectoryW with Windows names. The same
// cases run against the stand-in and a real Win32.
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs CommandLineToArgvW and copies each argument into a string of its own before LocalFree,
// because the pointer array and the texts it points to live in one block that a single LocalFree
// releases. A null result gives an empty vector, which matches no case below, since each expects
// at least the program's name.
std::vector<std::u16string> Split(const std::u16string& line) {
    int count = -1;
    LPWSTR* arguments = CommandLineToArgvW(reinterpret_cast<LPCWSTR>(line.c_str()), &count);
    std::vector<std::u16string> out;
    if (arguments == nullptr) return out;
    for (int i = 0; i < count; ++i) out.emplace_back(reinterpret_cast<const char16_t*>(arguments[i]));
    EXPECT_EQ(LocalFree(arguments), nullptr);
    return out;
}

// Each line in the table is parsed on its own by Split and the whole list compared, so an extra,
// missing or wrongly joined argument fails the case.
TEST(CommandLineToArgvW, SplitsByTheWindowsRules) {
    struct Case {
        std::u16string line;
        std::vector<std::u16string> arguments;
    };
    // Before a quote, each pair of backslashes gives one, and an odd one left over makes the quote
    // literal. Thus three backslashes and a quote give one backslash and a quote, with no quoting
    // begun, so the next space still splits; four give two backslashes and the quote opens a
    // quoted part, which keeps its space.
    const Case cases[] = {
        {u"editor.exe", {u"editor.exe"}},
        {u"editor.exe maps", {u"editor.exe", u"maps"}},
        {u"editor.exe \t maps \t", {u"editor.exe", u"maps"}},
        {u"\"C:\\Program Files\\editor.exe\" maps", {u"C:\\Program Files\\editor.exe", u"maps"}},
        {u"editor.exe \"Mapy \u010Cech\" x", {u"editor.exe", u"Mapy \u010Cech", u"x"}},
        {u"editor.exe Mapy\" \"\u010Cech", {u"editor.exe", u"Mapy \u010Cech"}},
        {u"editor.exe \"\"", {u"editor.exe", u""}},
        // Backslashes are plain unless a double quote follows them.
        {u"editor.exe C:\\mapy\\ D:\\", {u"editor.exe", u"C:\\mapy\\", u"D:\\"}},
        {u"editor.exe a\\\\\\b d\"e f\"g h", {u"editor.exe", u"a\\\\\\b", u"de fg", u"h"}},
        {u"editor.exe a\\\\\\\"b c d", {u"editor.exe", u"a\\\"b", u"c", u"d"}},
        {u"editor.exe a\\\\\\\\\"b c\" d e", {u"editor.exe", u"a\\\\b c", u"d", u"e"}},
        {u"editor.exe \"C:\\Mapy\\\\\" x", {u"editor.exe", u"C:\\Mapy\\", u"x"}},
        // The program's name ends at the closing quote; backslashes in it are plain.
        {u"\"C:\\a\\\\\" b c", {u"C:\\a\\\\", u"b", u"c"}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(Split(cases[i].line), cases[i].arguments);
    }
}

TEST(CommandLineToArgvW, WithoutACountItFails) {
    EXPECT_EQ(CommandLineToArgvW(reinterpret_cast<LPCWSTR>(u"editor.exe x"), nullptr), nullptr);
}

// Converts in two calls: the first, without a buffer, returns the size, the second writes exactly
// that many bytes. The length of -1 makes both count the terminating zero, so the result holds it
// too. If the first call returns 0 the string is empty and usedDefault stays as the caller set it.
std::string Narrow1250(const std::u16string& text, BOOL* usedDefault) {
    const LPCWSTR wide = reinterpret_cast<LPCWSTR>(text.c_str());
    // Without WC_NO_BEST_FIT_CHARS a letter outside the code page could turn into a similar one
    // instead of the question mark the cases expect.
    const int size = WideCharToMultiByte(1250, WC_NO_BEST_FIT_CHARS, wide, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), 'x');
    if (size > 0) {
        EXPECT_EQ(WideCharToMultiByte(1250, WC_NO_BEST_FIT_CHARS, wide, -1, out.data(), size, nullptr, usedDefault),
                  size);
    }
    return out;
}

TEST(WideCharToMultiByte, WritesCzechLettersAsWindows1250AndMarksTheRest) {
    struct Case {
        std::u16string text;
        std::string bytes;  // with the terminating zero
        bool defaulted;
    };
    // The lengths are given because a string built from a bare literal would stop before the
    // terminating zero: "Mapy" is 4 letters and 5 bytes. The split literal keeps the d after \xE1
    // from being read as a further hex digit.
    const Case cases[] = {
        {u"Mapy", std::string("Mapy", 5), false},
        {u"\u017D\u00E1dn\u00E1 v\u011B\u017E",
         std::string("\x8E\xE1"
                     "dn\xE1 v\xEC\x9E",
                     10),
         false},
        {u"\u0160\u0161\u010C\u010D\u0158\u0159\u016E\u016F\u0164\u0165\u20AC",
         std::string("\x8A\x9A\xC8\xE8\xD8\xF8\xD9\xF9\x8D\x9D\x80", 12), false},
        {u"\u041A\u0430 1", std::string("?? 1", 5), true},
        {u"a\U0001F600b", std::string("a??b", 5), true},  // each half of the pair
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        // Neither TRUE nor FALSE, so a call that never writes the flag fails the cases that expect
        // false.
        BOOL defaulted = 7;
        EXPECT_EQ(Narrow1250(cases[i].text, &defaulted), cases[i].bytes);
        EXPECT_EQ(defaulted != FALSE, cases[i].defaulted);
    }
}

TEST(WideCharToMultiByte, ReportsTheSizeAndRefusesASmallBuffer) {
    const LPCWSTR text = reinterpret_cast<LPCWSTR>(u"abc");
    EXPECT_EQ(WideCharToMultiByte(1250, 0, text, -1, nullptr, 0, nullptr, nullptr), 4);
    // With an explicit length of 2 just two characters are counted and no terminating zero is
    // added, unlike the 4 for "abc" above.
    EXPECT_EQ(WideCharToMultiByte(1250, 0, text, 2, nullptr, 0, nullptr, nullptr), 2);
    char out[4] = {'x', 'x', 'x', 'x'};
    // Four bytes are needed and two are offered, so the result is 0 rather than a shortened count.
    EXPECT_EQ(WideCharToMultiByte(1250, 0, text, -1, out, 2, nullptr, nullptr), 0);
    EXPECT_EQ(WideCharToMultiByte(1250, 0, text, -1, out, 4, nullptr, nullptr), 4);
    EXPECT_EQ(std::string(out, 4), std::string("abc", 4));
}

// The current folder belongs to the whole process, so each test moves into a fresh tree named
// after itself and must be moved back afterwards.
class CurrentFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / (std::string("vell_current_folder_") + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder / u"Mapy \u010Cech" / u"bmp");
        fs::current_path(folder);
    }

    void TearDown() override {
        // Leave first: Windows does not delete a folder that is some process's current one.
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    static bool Enter(const std::u16string& name) {
        return SetCurrentDirectoryW(reinterpret_cast<LPCWSTR>(name.c_str())) != FALSE;
    }

    fs::path previous;
    fs::path folder;
};

// The steps build on each other: down two levels by a relative name, up one from there, then back
// to the root by its full path. ASSERT stops the test when a step fails, as later ones would start
// in the wrong place.
TEST_F(CurrentFolder, EntersAFolderByItsWindowsName) {
    ASSERT_TRUE(Enter(u"Mapy \u010Cech\\bmp"));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder / u"Mapy \u010Cech" / u"bmp"));
    ASSERT_TRUE(Enter(u".."));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder / u"Mapy \u010Cech"));
    ASSERT_TRUE(Enter(folder.u16string()));
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
}

TEST_F(CurrentFolder, RefusesWhatIsNotAFolderAndStaysWhereItWas) {
    {
        // The relative name lands in the test's folder because SetUp made it current.
        std::FILE* file = std::fopen("M05.map", "wb");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    for (const std::u16string name : {u"missing", u"M05.map", u"Mapy \u010Cech\\missing", u""}) {
        EXPECT_FALSE(Enter(name));
        // Checked after every refusal, so a name that fails halfway, such as an existing folder
        // followed by a missing one, must not leave the process inside the first part.
        EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    }
}

}  // namespace
