// The helper's registry side on a key of the test's own under HKEY_CURRENT_USER: the values
// compared byte for byte, with their types.
#include "packaging/path_entry/path_registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vell::path_registry {
namespace {

const std::wstring kFolder = L"C:\\Program Files\\Vellmark Area Editor";

// The type is part of the comparison, so a value with the right text stored under another type
// fails.
struct Raw {
  DWORD type = REG_NONE;
  std::vector<BYTE> bytes;
  bool operator==(const Raw&) const = default;
};

// The bytes are counted from size(), so zeros inside the text are kept. "C:\A" gives 10 bytes with
// its ending zero and 8 without, a wchar_t being two bytes on Windows.
std::vector<BYTE> Bytes(const std::wstring& text, bool terminated = true) {
  const BYTE* begin = reinterpret_cast<const BYTE*>(text.c_str());
  return std::vector<BYTE>(begin, begin + (text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t));
}

std::wstring LongPath() {
  std::wstring path = L"%SystemRoot%\\system32;%SystemRoot%;%SystemRoot%\\System32\\Wbem";
  for (int i = 0; i < 150; ++i)
    path += L";C:\\Program Files\\Some Vendor " + std::to_wstring(i) + L"\\bin;%USERPROFILE%\\tools" + std::to_wstring(i);
  return path;
}

class PathRegistryTest : public testing::Test {
 protected:
  void SetUp() override {
    subKey_ = L"Software\\Vellmark Area Editor tests\\path-" + std::to_wstring(GetCurrentProcessId());
    // The call creates the missing parent key too. Put and Get work through the open key_, while
    // Add and Remove reach the same key by its path, as the tested functions take a root and a
    // name.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, subKey_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                              nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    // Windows drops a deleted key only when its last handle is closed, so the handle goes first.
    // The next test in this process uses the same key name and must find no Path value in it.
    RegCloseKey(key_);
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Vellmark Area Editor tests");
  }

  void Put(DWORD type, const std::vector<BYTE>& bytes) {
    // A failed ASSERT here returns from Put only; the test that called it runs on, already marked
    // as failed.
    ASSERT_EQ(RegSetValueExW(key_, L"Path", 0, type, bytes.data(), static_cast<DWORD>(bytes.size())), ERROR_SUCCESS);
  }
  std::optional<Raw> Get() {
    Raw raw;
    DWORD size = 0;
    // The first query, without a buffer, gives the type and the size; the second fetches the
    // bytes. A missing value becomes nullopt, which is how a deleted value is told from one
    // holding empty text.
    if (RegQueryValueExW(key_, L"Path", nullptr, &raw.type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    raw.bytes.resize(size);
    if (RegQueryValueExW(key_, L"Path", nullptr, &raw.type, raw.bytes.data(), &size) != ERROR_SUCCESS) return std::nullopt;
    raw.bytes.resize(size);
    return raw;
  }
  Outcome Add() { return AddEntry(HKEY_CURRENT_USER, subKey_.c_str(), kFolder); }
  Outcome Remove(bool deleteWhenEmpty = false) {
    return RemoveEntry(HKEY_CURRENT_USER, subKey_.c_str(), kFolder, deleteWhenEmpty);
  }

  std::wstring subKey_;
  HKEY key_ = nullptr;
};

TEST_F(PathRegistryTest, ALongValueGetsTheFolderAndLosesItAgainWithItsType) {
  for (DWORD type : {DWORD{REG_EXPAND_SZ}, DWORD{REG_SZ}}) {
    SCOPED_TRACE(type);
    const std::wstring path = LongPath();
    // Guards the generator: with a short value the test would pass without trying a long one.
    ASSERT_GT(path.size(), 5000u);
    Put(type, Bytes(path));
    EXPECT_EQ(Add().change, Change::Changed);
    // The type has to survive, since readers expand %SystemRoot% only in a REG_EXPAND_SZ value.
    EXPECT_EQ(Get(), (Raw{type, Bytes(path + L";" + kFolder)}));
    // Never twice.
    EXPECT_EQ(Add().change, Change::Unchanged);
    EXPECT_EQ(Get(), (Raw{type, Bytes(path + L";" + kFolder)}));
    // Whatever else changed since stays; only the folder goes.
    Put(type, Bytes(L"C:\\First;" + path + L";" + kFolder + L";C:\\Added Later"));
    EXPECT_EQ(Remove().change, Change::Changed);
    EXPECT_EQ(Get(), (Raw{type, Bytes(L"C:\\First;" + path + L";C:\\Added Later")}));
    EXPECT_EQ(Remove().change, Change::Unchanged);
    EXPECT_EQ(Get(), (Raw{type, Bytes(L"C:\\First;" + path + L";C:\\Added Later")}));
  }
}

TEST_F(PathRegistryTest, AValueWithoutItsEndingZeroIsReadWhole) {
  // Stored as 16 bytes for 8 characters. A reader that took the last character for the ending zero
  // would lose the final %; the value written back has its zero.
  Put(REG_EXPAND_SZ, Bytes(L"C:\\A;%B%", false));
  EXPECT_EQ(Add().change, Change::Changed);
  EXPECT_EQ(Get(), (Raw{REG_EXPAND_SZ, Bytes(L"C:\\A;%B%;" + kFolder)}));
}

TEST_F(PathRegistryTest, NoValueIsMadeAndGoesAgainWhenTheInstallMadeIt) {
  EXPECT_EQ(Add().change, Change::Created);
  EXPECT_EQ(Get(), (Raw{REG_EXPAND_SZ, Bytes(kFolder)}));
  // Without leave to delete, the emptied value remains as a lone ending zero, two bytes long. The
  // folder is then put back so that the deleting form starts from the same content.
  EXPECT_EQ(Remove(false).change, Change::Changed);
  EXPECT_EQ(Get(), (Raw{REG_EXPAND_SZ, Bytes(L"")}));
  Put(REG_EXPAND_SZ, Bytes(kFolder));
  EXPECT_EQ(Remove(true).change, Change::Deleted);
  EXPECT_EQ(Get(), std::nullopt);
  // Something else in it since: the value stays.
  Put(REG_EXPAND_SZ, Bytes(kFolder + L";C:\\Later"));
  EXPECT_EQ(Remove(true).change, Change::Changed);
  EXPECT_EQ(Get(), (Raw{REG_EXPAND_SZ, Bytes(L"C:\\Later")}));
}

TEST_F(PathRegistryTest, AValueThatIsNoPlainTextIsLeftAlone) {
  struct Case {
    const char* what;
    DWORD type;
    std::vector<BYTE> bytes;
  };
  // Bytes adds one more zero to each text here. The list's 10 characters thus end in the two zeros
  // REG_MULTI_SZ calls for, and the 5 characters of the REG_SZ row end in two where one is
  // expected. The last row is 7 bytes, three and a half characters.
  const Case cases[] = {
      {"binary", REG_BINARY, Bytes(L"C:\\A")},
      {"number", REG_DWORD, {1, 0, 0, 0}},
      {"list of texts", REG_MULTI_SZ, Bytes(std::wstring(L"C:\\A\0C:\\B\0", 10))},
      {"zero inside", REG_EXPAND_SZ, Bytes(std::wstring(L"C:\\A\0C:\\B", 9))},
      {"two zeros at the end", REG_SZ, Bytes(std::wstring(L"C:\\A\0", 5))},
      {"odd length", REG_SZ, {'C', 0, ':', 0, '\\', 0, 'A'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put(c.type, c.bytes);
    Outcome added = Add();
    EXPECT_EQ(added.change, Change::Refused);
    EXPECT_FALSE(added.reason.empty());
    EXPECT_EQ(Get(), (Raw{c.type, c.bytes}));
    // Even with leave to delete an emptied value, a refusal must neither delete nor rewrite it.
    EXPECT_EQ(Remove(true).change, Change::Refused);
    EXPECT_EQ(Get(), (Raw{c.type, c.bytes}));
  }
}

TEST_F(PathRegistryTest, AFolderThatCannotBeAnEntryIsRefused) {
  Put(REG_SZ, Bytes(L"C:\\A"));
  // Written into the list, this folder would read back as two entries, "C:\x" and "y".
  EXPECT_EQ(AddEntry(HKEY_CURRENT_USER, subKey_.c_str(), L"C:\\x;y").change, Change::Refused);
  EXPECT_EQ(Get(), (Raw{REG_SZ, Bytes(L"C:\\A")}));
}

}  // namespace
}  // namespace vell::path_registry
