/*
 * Feeds tables of PATH values to the four list functions and compares the results character for
 * character. SameEntry decides when two spellings name one folder. WithEntry and WithoutEntry use
 * an optional answer: a value is the new text to store, nullopt means there is nothing to change.
 * A third table runs both in turn and expects the starting text back, so the place where one puts
 * its semicolon binds the other. UsableEntry covers the folders that could not stand as a single
 * entry.
 */
#include "packaging/path_entry/path_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vell::path_list {
namespace {

// A value as a failure shows it: its length and its first characters (others than ASCII as ?).
std::string Shown(std::wstring_view text) {
  // The full length comes first, so two values alike in their first 60 characters still show a
  // difference in size.
  std::string shown = std::to_string(text.size()) + " characters: ";
  for (wchar_t c : text.substr(0, 60)) shown.push_back(c < 128 ? static_cast<char>(c) : '?');
  return shown;
}

const std::wstring kFolder = L"C:\\Program Files\\Vellmark Area Editor";

// A PATH as long as real ones get: many entries, unexpanded ones among them.
std::wstring LongPath() {
  // The tables need this value to lack kFolder and a closing semicolon: they expect nullopt when
  // removing from it and append ";" themselves.
  std::wstring path = L"%SystemRoot%\\system32;%SystemRoot%;%SystemRoot%\\System32\\Wbem";
  for (int i = 0; i < 120; ++i)
    path += L";C:\\Program Files\\Some Vendor " + std::to_wstring(i) + L"\\bin;%USERPROFILE%\\tools" + std::to_wstring(i);
  return path;
}

TEST(PathListTest, SameEntryComparesAsWindowsNames) {
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    bool same;
  };
  const Case cases[] = {
      {L"C:\\Tools", L"C:\\Tools", true},
      {L"C:\\Tools", L"c:\\TOOLS", true},
      {L"C:\\Tools\\", L"C:\\Tools", true},
      {L"C:\\Tools\\\\", L"C:\\Tools", true},
      {L"C:\\Tools/", L"c:/tools", true},
      {L"\"C:\\Tools\"", L"C:\\Tools", true},
      {L"C:\\Mapy \u010Cech", L"c:\\MAPY \u010Dech", true},         // Č č
      {L"C:\\\u017Dlut\u00E9", L"C:\\\u017Elut\u00C9", true},        // Ž ž, é É
      {L"C:\\\u0139\u0148", L"C:\\\u013A\u0147", true},              // Ĺ ĺ, ň Ň: the odd/even pairs
      {L"C:\\", L"c:\\", true},
      {L"C:\\", L"C:", false},                                       // the root is not the drive's current folder
      {L"C:\\Tools", L"C:\\Tools2", false},
      {L"C:\\Tools2", L"C:\\Tools", false},
      {L"C:\\Stra\u00DFe", L"C:\\STRASSE", false},
      {L"C:\\Tools", L"D:\\Tools", false},
      {L"%SystemRoot%", L"C:\\Windows", false},
      {L"", L"", false},
      {L"C:\\Tools", L"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameEntry(c.a, c.b), c.same) << Shown(c.a) << " / " << Shown(c.b);
    EXPECT_EQ(SameEntry(c.b, c.a), c.same);
  }
}

TEST(PathListTest, WithEntryAddsTheFolderOnceAtTheEnd) {
  struct Case {
    std::wstring path;
    std::optional<std::wstring> wanted;
  };
  const std::wstring f = kFolder;
  // A closing semicolon stays at the end, after the folder. Were "C:\A;" to become "C:\A;" + f, it
  // would match the result for "C:\A", and removal could not tell which to restore.
  const Case cases[] = {
      {L"", f},
      {L"C:\\A", L"C:\\A;" + f},
      {L"C:\\A;", L"C:\\A;" + f + L";"},
      {L";;", L";;" + f + L";"},
      {L"%SystemRoot%\\system32;%X%", L"%SystemRoot%\\system32;%X%;" + f},
      {L"C:\\Program Files\\Vellmark Area Editor2", L"C:\\Program Files\\Vellmark Area Editor2;" + f},
      // A semicolon in quotes is part of its entry, so the folder here is not an entry.
      {L"\"C:\\x;" + f + L"\"", L"\"C:\\x;" + f + L"\";" + f},
      {L"\"C:\\x;" + f + L";C:\\y\"", L"\"C:\\x;" + f + L";C:\\y\";" + f},
      {LongPath(), LongPath() + L";" + f},
      {f, std::nullopt},
      {L"C:\\A;" + f + L";C:\\B", std::nullopt},
      {L"C:\\A;c:\\program files\\vellmark area editor\\", std::nullopt},
      {L"C:/Program Files/Vellmark Area Editor;C:\\A", std::nullopt},
      {L"\"" + f + L"\";C:\\A", std::nullopt},
      {LongPath() + L";" + f + L";C:\\B", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<std::wstring> got = WithEntry(c.path, f);
    EXPECT_EQ(got, c.wanted) << Shown(c.path);
  }
}

TEST(PathListTest, WithoutEntryTakesAwayExactlyOneEntry) {
  struct Case {
    std::wstring path;
    std::optional<std::wstring> wanted;
  };
  const std::wstring f = kFolder;
  // One semicolon leaves with the folder, so the empty entry in "%X%;;" survives. An empty text as
  // the answer differs from nullopt: the first says the folder was the whole value, the second
  // that it was not found.
  const Case cases[] = {
      {f, L""},
      {L"C:\\A;" + f, L"C:\\A"},
      {f + L";C:\\A", L"C:\\A"},
      {L"C:\\A;" + f + L";C:\\B", L"C:\\A;C:\\B"},
      {L"C:\\A;" + f + L";", L"C:\\A;"},
      {L"C:\\A;C:\\PROGRAM FILES\\vellmark area editor\\;C:\\B", L"C:\\A;C:\\B"},
      // Only the last of two: the one the install put at the end.
      {f + L";C:\\A;" + f, f + L";C:\\A"},
      {L"%X%;;" + f + L";%Y%", L"%X%;;%Y%"},
      {LongPath() + L";" + f + L";C:\\Added Later", LongPath() + L";C:\\Added Later"},
      {L"C:\\A;C:\\Program Files\\Vellmark Area Editor2", std::nullopt},
      {L"\"C:\\x;" + f + L"\"", std::nullopt},
      {L"\"C:\\x;" + f + L";C:\\y\"", std::nullopt},
      {L"", std::nullopt},
      {LongPath(), std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<std::wstring> got = WithoutEntry(c.path, f);
    EXPECT_EQ(got, c.wanted) << Shown(c.path);
  }
}

TEST(PathListTest, AddingThenTakingAwayGivesTheValueBackExactly) {
  const std::wstring paths[] = {L"", L"C:\\A", L"C:\\A;", L";", L"%SystemRoot%;;\"C:\\q;r\";", LongPath(), LongPath() + L";"};
  for (const std::wstring& path : paths) {
    std::optional<std::wstring> added = WithEntry(path, kFolder);
    ASSERT_TRUE(added.has_value());
    EXPECT_EQ(WithoutEntry(*added, kFolder), path) << Shown(path);
  }
}

TEST(PathListTest, UsableEntryRefusesWhatWouldSplitOrBeNothing) {
  EXPECT_TRUE(UsableEntry(kFolder));
  EXPECT_TRUE(UsableEntry(L"C:\\Mapy \u010Cech"));
  EXPECT_FALSE(UsableEntry(L""));
  EXPECT_FALSE(UsableEntry(L"C:\\a;b"));
  EXPECT_FALSE(UsableEntry(L"C:\\\"a\""));
  // The count 6 keeps the zero and the b; without it the string would end at "C:\a", a usable
  // folder.
  EXPECT_FALSE(UsableEntry(std::wstring(L"C:\\a\0b", 6)));
}

}  // namespace
}  // namespace vell::path_list
