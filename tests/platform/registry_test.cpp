// The current user's registry as the editor uses it: a key made (or opened) below
// HKEY_CURRENT_USER\Software, a string value written and read back, its size asked first, a
// buffer too short and a value that is not there answered as Windows answers them.
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::basic_string<WCHAR> Wide(const std::u16string& text) { return {text.begin(), text.end()}; }

TEST(Registry, AStringValueIsKeptAndReadBackAsWindowsAnswers) {
    const std::basic_string<WCHAR> keyName = Wide(u"Software\\Vellmark test\\Registry \u010Dten\u00ED");
    const std::basic_string<WCHAR> valueName = Wide(u"Folder");
    const std::basic_string<WCHAR> text = Wide(u"C:\\Hry\\Vellmark\\mapy \u010Cech");
    const DWORD bytes = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));

    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_TRUE(disposition == REG_CREATED_NEW_KEY || disposition == REG_OPENED_EXISTING_KEY);
    ASSERT_EQ(RegSetValueExW(key, valueName.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()), bytes),
              ERROR_SUCCESS);
    ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);

    // Opened again: the key is there now.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    DWORD type = REG_NONE;
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(size, bytes);

    std::basic_string<WCHAR> back(text.size() + 1, WCHAR{'x'});
    size = 4;
    EXPECT_EQ(RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(back.data()), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, bytes) << "a short buffer is told the size it needs";
    size = bytes;
    EXPECT_EQ(RegQueryValueExW(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(back.data()), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(size, bytes);
    EXPECT_EQ(back, text + WCHAR{0});

    const std::basic_string<WCHAR> missing = Wide(u"Not there");
    size = bytes;
    EXPECT_EQ(RegQueryValueExW(key, missing.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(back.data()), &size),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

}  // namespace
