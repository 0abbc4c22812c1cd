// A PATH value as Windows keeps it: entries separated by semicolons, where a semicolon inside
// double quotes belongs to its entry. The installer's helper adds the program folder to such a
// value and takes it away again; everything else in the value stays as it was, character for
// character (unexpanded %...% entries, empty entries, quotes, a semicolon at the end).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vell::path_list {

// True when two entries name the same folder as Windows sees names: letters in either case,
// / and \ alike, surrounding quotes and backslashes at the end not counted ("C:\Tools\" is
// "c:\tools"; "C:\" stays the root, not "C:").
bool SameEntry(std::wstring_view a, std::wstring_view b);

// The value with `entry` at the end, or nothing when an entry names that folder already.
// A value ending in a semicolon gets the entry and then a semicolon, so that WithoutEntry gives
// it back exactly.
std::optional<std::wstring> WithEntry(std::wstring_view path, std::wstring_view entry);

// The value without the last entry that names the folder `entry`, and without one semicolon
// beside it (the one before it, or the one after it for the first entry); nothing when no
// entry names that folder.
std::optional<std::wstring> WithoutEntry(std::wstring_view path, std::wstring_view entry);

// True for a folder that can be an entry as it is: not empty, no semicolon, no quote.
bool UsableEntry(std::wstring_view entry);

}  // namespace vell::path_list
