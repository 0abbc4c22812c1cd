// The user's state folder on Windows: the local application data folder of the user's profile.
#include "platform/user_places.h"

#include <windows.h>

#include <string>

std::filesystem::path UserStateFolder() {
    const DWORD size = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
    if (size == 0) return {};
    std::wstring folder(size, L'\0');
    const DWORD written = GetEnvironmentVariableW(L"LOCALAPPDATA", folder.data(), size);
    if (written == 0 || written >= size) return {};
    folder.resize(written);
    return std::filesystem::path(folder);
}

bool SystemHasManualPages() { return false; }

const char* InstalledReadmeName() { return "README.txt"; }
