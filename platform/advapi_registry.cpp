// The stand-in's registry: the current user's keys under HKEY_CURRENT_USER, kept as folders in
// "$XDG_CONFIG_HOME/<program>" (by default ~/.config/<program>), a key's path below it with its
// backslashes as folder separators; each value is one file named for the value, holding its type
// (4 bytes, little-endian) and then its data. RegCreateKeyExW, RegSetValueExW, RegQueryValueExW
// and RegCloseKey answer as Windows does (sizes in bytes, ERROR_MORE_DATA for a short buffer,
// ERROR_FILE_NOT_FOUND for a value that is not there).
#include "standin_internal.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct OpenKey {
    fs::path folder;
};

std::set<OpenKey*>& openKeys() {
    static std::set<OpenKey*> keys;
    return keys;
}

OpenKey* keyOf(HKEY key) {
    auto* open = reinterpret_cast<OpenKey*>(key);
    return openKeys().count(open) != 0 ? open : nullptr;
}

std::u16string textOf(LPCWSTR text) {
    std::u16string out;
    for (const WCHAR* at = text; at != nullptr && *at != 0; ++at) out.push_back(static_cast<char16_t>(*at));
    return out;
}

fs::path userRoot() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = fs::path(home != nullptr ? home : "/") / ".config";
    }
    return base / program_invocation_short_name;
}

// A key's path below its parent: folders for the parts between backslashes; "." and ".." are no
// key names here and are refused.
bool appendKeyPath(fs::path& folder, const std::u16string& subKey) {
    std::u16string part;
    for (size_t i = 0; i <= subKey.size(); ++i) {
        if (i < subKey.size() && subKey[i] != u'\\') {
            part.push_back(subKey[i]);
            continue;
        }
        if (part == u"." || part == u"..") return false;
        if (!part.empty()) folder /= fs::path(part);
        part.clear();
    }
    return true;
}

fs::path valueFile(const OpenKey& key, LPCWSTR name) {
    const std::u16string valueName = textOf(name);
    // The unnamed (default) value of a key.
    return key.folder / (valueName.empty() ? fs::path(u"(default)") : fs::path(valueName + u".value"));
}

}  // namespace

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPVOID, PHKEY result,
                        LPDWORD disposition) {
    if (result == nullptr) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    fs::path folder;
    if (key == HKEY_CURRENT_USER) {
        folder = userRoot();
    } else if (OpenKey* parent = keyOf(key)) {
        folder = parent->folder;
    } else {
        return ERROR_INVALID_HANDLE;
    }
    if (!appendKeyPath(folder, textOf(subKey))) return ERROR_INVALID_PARAMETER;
    std::error_code error;
    const bool existed = fs::is_directory(folder, error);
    if (!existed && !fs::create_directories(folder, error) && !fs::is_directory(folder, error))
        return ERROR_ACCESS_DENIED;
    if (disposition != nullptr) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
    auto* open = new OpenKey{folder};
    openKeys().insert(open);
    *result = reinterpret_cast<HKEY>(open);
    return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR name, DWORD, DWORD type, const BYTE* data, DWORD size) {
    OpenKey* open = keyOf(key);
    if (open == nullptr) return ERROR_INVALID_HANDLE;
    if (data == nullptr && size > 0) return ERROR_INVALID_PARAMETER;
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((type >> (8 * i)) & 0xFF);
    bytes.append(reinterpret_cast<const char*>(data), size);
    const fs::path file = valueFile(*open, name);
    const fs::path written = file.string() + ".new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
            return ERROR_ACCESS_DENIED;
    }
    std::error_code error;
    fs::rename(written, file, error);
    return error ? ERROR_ACCESS_DENIED : ERROR_SUCCESS;
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR name, LPDWORD, LPDWORD type, BYTE* data, LPDWORD size) {
    OpenKey* open = keyOf(key);
    if (open == nullptr) return ERROR_INVALID_HANDLE;
    if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
    std::ifstream in(valueFile(*open, name), std::ios::binary);
    if (!in) return ERROR_FILE_NOT_FOUND;
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() < 4) return ERROR_FILE_NOT_FOUND;
    if (type != nullptr) {
        *type = 0;
        for (int i = 0; i < 4; ++i) *type |= DWORD{static_cast<unsigned char>(bytes[static_cast<size_t>(i)])} << (8 * i);
    }
    const DWORD length = static_cast<DWORD>(bytes.size() - 4);
    if (size == nullptr) return ERROR_SUCCESS;
    const DWORD room = *size;
    *size = length;
    if (data == nullptr) return ERROR_SUCCESS;
    if (room < length) return ERROR_MORE_DATA;
    std::copy(bytes.begin() + 4, bytes.end(), data);
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    OpenKey* open = keyOf(key);
    if (open == nullptr) return ERROR_INVALID_HANDLE;
    openKeys().erase(open);
    delete open;
    return ERROR_SUCCESS;
}
