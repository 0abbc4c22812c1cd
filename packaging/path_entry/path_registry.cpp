/*
 * Edits one registry value by reading it, computing the new text and writing it back. Adding and
 * removing share that path: open the key, Read, let path_list work out the text, then Write, which
 * reads the value again to compare. Each step that fails ends the operation with Refused and a
 * reason, and when path_list returns nothing the registry is not written at all. The only state is
 * the open key, which lives as long as the call; the broadcast is separate and left to the caller.
 */
#include "packaging/path_entry/path_registry.h"

#include <optional>
#include <vector>

#include "packaging/path_entry/path_list.h"

namespace vell::path_registry {
namespace {

constexpr const wchar_t* kValueName = L"Path";

// Owns one open key and closes it on every return path. Copying is barred because two owners would
// close the same handle twice.
class Key {
 public:
  Key() = default;
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (key_) RegCloseKey(key_);
  }
  // Overwrites the handle without closing an earlier one, so use it for one open per Key.
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

std::wstring ErrorText(const wchar_t* what, LSTATUS status) {
  return std::wstring(what) + L" (error " + std::to_wstring(status) + L")";
}

// `present` false means the registry has no such value, which differs from a value with empty
// text.
struct Value {
  bool present = false;
  DWORD type = REG_NONE;
  std::wstring text;
};

// The value whole, or a reason why it cannot be used as a PATH.
std::optional<Value> Read(HKEY key, std::wstring& reason) {
  Value value;
  std::vector<BYTE> data;
  DWORD size = 0;
  // With no buffer the call reports only type and size, in bytes.
  LSTATUS status = RegQueryValueExW(key, kValueName, nullptr, &value.type, nullptr, &size);
  if (status == ERROR_FILE_NOT_FOUND) return value;
  // The value can grow between the two calls: ask again with the size it has then.
  for (int attempt = 0; status == ERROR_SUCCESS || status == ERROR_MORE_DATA; ++attempt) {
    // Bounds the retries for a value that keeps growing; ERROR_MORE_DATA is then reported as the
    // failure.
    if (attempt == 8) break;
    // The spare character keeps the buffer from being empty for a value of 0 bytes.
    data.resize(size + sizeof(wchar_t));
    size = static_cast<DWORD>(data.size());
    status = RegQueryValueExW(key, kValueName, nullptr, &value.type, data.data(), &size);
    if (status == ERROR_SUCCESS) break;
  }
  if (status != ERROR_SUCCESS) {
    reason = ErrorText(L"PATH cannot be read", status);
    return std::nullopt;
  }
  if (value.type != REG_SZ && value.type != REG_EXPAND_SZ) {
    reason = L"PATH is not a text value (type " + std::to_wstring(value.type) + L")";
    return std::nullopt;
  }
  if (size % sizeof(wchar_t) != 0) {
    reason = L"PATH holds an odd number of bytes";
    return std::nullopt;
  }
  value.present = true;
  value.text.assign(reinterpret_cast<const wchar_t*>(data.data()), size / sizeof(wchar_t));
  // The stored data may or may not end in a zero character. With two-byte characters, "C:\A"
  // stored in 10 bytes gives 5 characters, and 4 after this.
  if (!value.text.empty() && value.text.back() == L'\0') value.text.pop_back();
  if (value.text.find(L'\0') != std::wstring::npos) {
    reason = L"PATH holds a zero character before its end";
    return std::nullopt;
  }
  return value;
}

// Returns nothing on success and the error text on failure, so a result that tests true means
// failure.
std::optional<std::wstring> Write(HKEY key, DWORD type, const std::wstring& text) {
  LSTATUS status = RegSetValueExW(key, kValueName, 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                  static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
  if (status != ERROR_SUCCESS) return ErrorText(L"PATH cannot be written", status);
  // What the registry holds now must be what was meant, or the caller must hear of it.
  std::wstring reason;
  std::optional<Value> back = Read(key, reason);
  if (!back) return L"PATH written, but it cannot be read back: " + reason;
  if (back->type != type || back->text != text) return std::wstring(L"PATH written, but it reads back otherwise");
  return std::nullopt;
}

bool Open(HKEY root, const wchar_t* subKey, bool create, Key& key, std::wstring& reason) {
  LSTATUS status = create ? RegCreateKeyExW(root, subKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr,
                                            key.out(), nullptr)
                          : RegOpenKeyExW(root, subKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.out());
  if (status == ERROR_SUCCESS) return true;
  reason = ErrorText(L"the environment's key cannot be opened for writing", status);
  return false;
}

}  // namespace

Outcome AddEntry(HKEY root, const wchar_t* subKey, std::wstring_view folder) {
  if (!path_list::UsableEntry(folder)) return {Change::Refused, L"the folder's name cannot be a PATH entry"};
  Key key;
  std::wstring reason;
  if (!Open(root, subKey, true, key, reason)) return {Change::Refused, reason};
  std::optional<Value> value = Read(key.get(), reason);
  if (!value) return {Change::Refused, reason};
  if (!value->present) {
    // A new value may hold %...% entries later, which Windows expands only in REG_EXPAND_SZ.
    if (auto failed = Write(key.get(), REG_EXPAND_SZ, std::wstring(folder))) return {Change::Refused, *failed};
    return {Change::Created, L""};
  }
  std::optional<std::wstring> added = path_list::WithEntry(value->text, folder);
  if (!added) return {Change::Unchanged, L""};
  if (auto failed = Write(key.get(), value->type, *added)) return {Change::Refused, *failed};
  return {Change::Changed, L""};
}

Outcome RemoveEntry(HKEY root, const wchar_t* subKey, std::wstring_view folder, bool deleteWhenEmpty) {
  Key key;
  std::wstring reason;
  // Not done through Open, since a missing key must be told apart from a failure: it means nothing
  // to remove.
  LSTATUS status = RegOpenKeyExW(root, subKey, 0, KEY_QUERY_VALUE | KEY_SET_VALUE, key.out());
  if (status == ERROR_FILE_NOT_FOUND) return {Change::Unchanged, L""};
  if (status != ERROR_SUCCESS) return {Change::Refused, ErrorText(L"the environment's key cannot be opened", status)};
  std::optional<Value> value = Read(key.get(), reason);
  if (!value) return {Change::Refused, reason};
  if (!value->present) return {Change::Unchanged, L""};
  std::optional<std::wstring> removed = path_list::WithoutEntry(value->text, folder);
  if (!removed) return {Change::Unchanged, L""};
  // Without `deleteWhenEmpty` an empty text is written and the value stays.
  if (removed->empty() && deleteWhenEmpty) {
    status = RegDeleteValueW(key.get(), kValueName);
    if (status != ERROR_SUCCESS) return {Change::Refused, ErrorText(L"PATH cannot be deleted", status)};
    return {Change::Deleted, L""};
  }
  if (auto failed = Write(key.get(), value->type, *removed)) return {Change::Refused, *failed};
  return {Change::Changed, L""};
}

void BroadcastEnvironmentChange() {
  DWORD_PTR result = 0;
  // The 5000 ms limit applies to each window in turn, and hung ones are skipped.
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"),
                      SMTO_ABORTIFHUNG, 5000, &result);
}

}  // namespace vell::path_registry
