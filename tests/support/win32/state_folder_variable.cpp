// The state folder's variable on Windows: the local application data folder.
#include "tests/support/state_folder.h"

#include <windows.h>

#include <string>

namespace support {

void SetStateFolderVariable(const std::filesystem::path& folder) {
    SetEnvironmentVariableW(L"LOCALAPPDATA", folder.empty() ? nullptr : folder.wstring().c_str());
}

std::filesystem::path StateFolderVariable() {
    wchar_t value[32768];
    const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", value, 32768);
    return size > 0 && size < 32768 ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace support
