#include "packaging/path_entry/path_list.h"

#include <vector>

namespace vell::path_list {
namespace {

// Upper case of the letters Windows folder names use here: ASCII, Latin-1 and Latin
// Extended-A (the Czech letters among them). Both builds fold alike, whatever the locale.
wchar_t Upper(wchar_t c) {
  if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 32);
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Pairs of upper and lower case: even/odd, but odd/even from U+0139 to U+0148 and from
    // U+0179 to U+017E; U+0130, U+0131, U+0138 and U+0149 have no pair here.
    bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x178 || c == 0x17F) return c;
    bool isLower = oddUpper ? (c % 2 == 0) : (c % 2 == 1);
    return isLower ? static_cast<wchar_t>(c - 1) : c;
  }
  return c;
}

// The entry as compared: no surrounding quotes, no backslashes at the end (but the root's).
std::wstring_view Trimmed(std::wstring_view entry) {
  if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"') entry = entry.substr(1, entry.size() - 2);
  while (entry.size() > 1 && (entry.back() == L'\\' || entry.back() == L'/') &&
         entry[entry.size() - 2] != L':')
    entry.remove_suffix(1);
  return entry;
}

struct Span {
  size_t begin;
  size_t end;
};

// Where each entry is; a semicolon inside quotes does not end one.
std::vector<Span> Entries(std::wstring_view path) {
  std::vector<Span> spans;
  size_t begin = 0;
  bool quoted = false;
  for (size_t i = 0; i < path.size(); ++i) {
    if (path[i] == L'"') {
      quoted = !quoted;
    } else if (path[i] == L';' && !quoted) {
      spans.push_back({begin, i});
      begin = i + 1;
    }
  }
  spans.push_back({begin, path.size()});
  return spans;
}

}  // namespace

bool SameEntry(std::wstring_view a, std::wstring_view b) {
  a = Trimmed(a);
  b = Trimmed(b);
  if (a.empty() || a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    wchar_t x = a[i] == L'/' ? L'\\' : Upper(a[i]);
    wchar_t y = b[i] == L'/' ? L'\\' : Upper(b[i]);
    if (x != y) return false;
  }
  return true;
}

bool UsableEntry(std::wstring_view entry) {
  return !entry.empty() && entry.find_first_of(L";\"") == std::wstring_view::npos &&
         entry.find(L'\0') == std::wstring_view::npos;
}

std::optional<std::wstring> WithEntry(std::wstring_view path, std::wstring_view entry) {
  for (const Span& span : Entries(path))
    if (SameEntry(path.substr(span.begin, span.end - span.begin), entry)) return std::nullopt;
  std::wstring result(path);
  if (result.empty()) {
    result = entry;
  } else if (result.back() == L';') {
    result.append(entry);
    result.push_back(L';');
  } else {
    result.push_back(L';');
    result.append(entry);
  }
  return result;
}

std::optional<std::wstring> WithoutEntry(std::wstring_view path, std::wstring_view entry) {
  std::vector<Span> spans = Entries(path);
  for (size_t i = spans.size(); i-- > 0;) {
    Span span = spans[i];
    if (!SameEntry(path.substr(span.begin, span.end - span.begin), entry)) continue;
    std::wstring result(path);
    if (i > 0) {
      result.erase(span.begin - 1, span.end - span.begin + 1);
    } else if (spans.size() > 1) {
      result.erase(span.begin, span.end - span.begin + 1);
    } else {
      result.clear();
    }
    return result;
  }
  return std::nullopt;
}

}  // namespace vell::path_list
