// Area files in a folder, and the last folder a map was loaded from, kept per user in the
// registry (REG_SZ, the folder's full name).
#include "editor/map_folders.h"

#include "editor/editor_state.h"
#include "platform/win32.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char16_t* SettingsKey = u"Software\\Vellmark\\Area Editor";
constexpr const char16_t* LastMapFolderValue = u"LastMapFolder";

// The answer of the last NoteWorkingFolder, false before the first; asking for it does not scan
// the folder.
bool workingFolderHoldsAreaFile = false;

std::basic_string<WCHAR> Wide(const std::u16string& text) { return {text.begin(), text.end()}; }

// Creates the key if it is not there yet, so even a mere read of the folder may create it. The
// caller closes the key; null means it could not be opened.
HKEY OpenSettings() {
    HKEY key = nullptr;
    const std::basic_string<WCHAR> name = Wide(SettingsKey);
    if (RegCreateKeyExW(HKEY_CURRENT_USER, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

}  // namespace

int32_t AreaFileNumberOfName(const fs::path& name) {
    const std::u16string text = name.filename().u16string();
    // The fixed length makes the indexes 0 to 6 below valid.
    if (text.size() != 7) return -1;
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; };
    if (lower(text[0]) != u'm' || text[3] != u'.' || lower(text[4]) != u'm' || lower(text[5]) != u'a' ||
        lower(text[6]) != u'p')
        return -1;
    if (text[1] < u'0' || text[1] > u'9' || text[2] < u'0' || text[2] > u'9') return -1;
    // "M17.map" gives 1 * 10 + 7 = 17; a number above LastMap is refused.
    const int32_t number = (text[1] - u'0') * 10 + (text[2] - u'0');
    return number <= LastMap ? number : -1;
}

bool FolderHoldsAreaFile(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    // A folder that is absent or cannot be listed counts as holding no area file.
    if (error) return false;
    for (const fs::directory_entry& entry : entries) {
        if (AreaFileNumberOfName(entry.path()) < 0) continue;
        // A directory that bears an area file's name does not count, and the search goes on.
        if (entry.is_regular_file(error)) return true;
    }
    return false;
}

bool RememberMapFolder() {
    std::error_code error;
    // The folder kept is the process's current one, so the editor must already have entered the
    // map's folder.
    const fs::path folder = fs::current_path(error);
    if (error) return false;
    HKEY key = OpenSettings();
    if (key == nullptr) return false;
    const std::basic_string<WCHAR> text = Wide(folder.u16string());
    const std::basic_string<WCHAR> value = Wide(LastMapFolderValue);
    // The registry wants the size in bytes with the terminator: ten characters of two bytes each
    // give (10 + 1) * 2 = 22.
    const bool kept = RegSetValueExW(key, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                     static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR))) == ERROR_SUCCESS;
    RegCloseKey(key);
    return kept;
}

fs::path RememberedMapFolder() {
    HKEY key = OpenSettings();
    if (key == nullptr) return {};
    const std::basic_string<WCHAR> value = Wide(LastMapFolderValue);
    DWORD type = 0;
    DWORD size = 0;
    std::basic_string<WCHAR> text;
    // The first query passes no buffer and only learns type and size. A missing value, another
    // type or less than one character leaves the text empty.
    if (RegQueryValueExW(key, value.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ &&
        size >= sizeof(WCHAR)) {
        text.resize(size / sizeof(WCHAR));
        if (RegQueryValueExW(key, value.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) !=
            ERROR_SUCCESS)
            text.clear();
        // The second query sets size anew, so the text is cut to what was really read. After a
        // failed query this may put zeros back into the cleared text; the loop below strips them,
        // and the result is still an empty path.
        text.resize(size / sizeof(WCHAR));
    }
    RegCloseKey(key);
    // A string value may or may not end with its terminator.
    while (!text.empty() && text.back() == 0) text.pop_back();
    return fs::path(std::u16string(text.begin(), text.end()));
}

bool WorkingFolderHoldsAreaFile() { return workingFolderHoldsAreaFile; }

// The answer holds for the moment of the call, so this must run again after the working folder
// changes.
void NoteWorkingFolder() { workingFolderHoldsAreaFile = FolderHoldsAreaFile("."); }
