// The editor's working folder: the editor reads and writes its files relative to the current
// folder, so a folder named on the command line becomes the current folder before anything is
// read. An area file named there, or a file or folder dropped on the window, opens as "Potvrdit"
// would: its folder becomes the working folder and its map is loaded. Without an argument the
// folder stays, unless it holds no area file: then the editor starts in the folder from which a
// map was last loaded.
#include "editor/working_folder.h"

#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/images.h"
#include "editor/layout.h"
#include "editor/map_folders.h"
#include "editor/map_loading.h"
#include "editor/merge_session.h"
#include "editor/messages.h"
#include "editor/program_info.h"
#include "editor/scroll_model.h"
#include "editor/texts.h"
#include "shell/console_text.h"
#include "shell/engine_hooks.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The map number the command line's area file asked for; -1 when it named none.
int32_t mapGivenAtStart = -1;

std::basic_string<WCHAR> WideOf(const fs::path& path) {
    const std::u16string name = path.u16string();
    return std::basic_string<WCHAR>(name.begin(), name.end());
}

// A message of the form with one %s, filled with a name.
void ShowWithName(const char* form, const std::string& name) {
    std::vector<char> text(std::string(form).size() + name.size() + 1);
    std::snprintf(text.data(), text.size(), form, name.c_str());
    ShowMessage(text.data());
}

// What a path given to the editor names: a folder to work in, or a file (an existing one, or a
// name ending in ".map", which may be missing: loading it then says so as "Potvrdit" would).
bool NamesAFile(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status)) return false;
    if (fs::exists(status)) return true;
    std::u16string extension = path.extension().u16string();
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    return extension == u".map";
}

// A name for a line on the console, in UTF-8.
std::string ConsoleName(const fs::path& path) {
    try {
        const std::u8string name = path.u8string();
        return std::string(name.begin(), name.end());
    } catch (...) {
        return "?";
    }
}

// Why the editor ends at its start, on the console it was started from (after the message box).
void SayOnConsole(const std::string& line) { WriteStandardError(("vellmark-area-editor: " + line + "\n").c_str()); }

// Makes `folder` the working folder; says so and answers false when it cannot be entered. At the
// start the console hears it too.
bool EnterFolder(const fs::path& folder, bool atStart = false) {
    if (SetCurrentDirectoryW(WideOf(folder).c_str())) return true;
    ShowWithName(MissingFolderText, NameIn1250(folder));
    if (atStart) SayOnConsole("the folder '" + ConsoleName(folder) + "' cannot be opened; the editor ends.");
    return false;
}

// The folder of a file given to the editor: the working folder where the name has none.
bool EnterFolderOf(const fs::path& file, bool atStart = false) {
    return file.parent_path().empty() || EnterFolder(file.parent_path(), atStart);
}

// The names dropped with the one opened, but its map's own picture, which is no second drop.
bool OthersBesideItsPicture(const fs::path& opened, const LPCWSTR* others, UINT otherCount) {
    const int32_t number = AreaFileNumberOfName(opened);
    for (UINT i = 0; i < otherCount; ++i) {
        if (others == nullptr || others[i] == nullptr) continue;
        const fs::path other{std::basic_string<WCHAR>(others[i])};
        std::u16string name = other.filename().u16string();
        for (char16_t& c : name)
            if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
        char16_t picture[] = u"MNN.BMP";
        picture[1] = char16_t(u'0' + (number / 10));
        picture[2] = char16_t(u'0' + (number % 10));
        if (number < 0 || name != picture) return true;
    }
    return false;
}

// A new working folder: no map loaded, its pictures read as at start, the controls as at start.
void StartInFolder() {
    EditorState& s = editorState;
    s.history.clear();
    s.mapLoaded = false;
    s.mapFileGone = false;
    s.mapFileWatch.forget();
    s.loadedMap = NoMapLoaded;
    s.mapWidth = StartMapCells;
    s.mapHeight = StartMapCells;
    for (int32_t row = 0; row < StartMapCells; ++row)
        for (int32_t column = 0; column < StartMapCells; ++column) GridCell(row, column) = 0;
    HideMapControls();
    SetControlCaption(ConvertButton, ConvertCaption);
    SetControlVisible(ConvertButton, true);
    SetControlVisible(ConvertDoneLabel, false);
    ResetThumbs();
    NoteWorkingFolder();
    HWND window = s.engine ? s.engine->windowHandle() : nullptr;
    if (HDC dc = GetDC(window)) {
        ReadFolderPictures(dc);
        ReleaseDC(window, dc);
    }
}

// Started without an argument in a folder without maps (from a menu, in Documents or the home
// folder), the editor starts in the folder from which a map was last loaded, if it still opens.
void StartWhereMapsWereLoaded() {
    if (FolderHoldsAreaFile(".")) return;
    const fs::path remembered = RememberedMapFolder();
    if (!remembered.empty()) SetCurrentDirectoryW(WideOf(remembered).c_str());
}

}  // namespace

bool OnAppCommandLine(LPCWSTR commandLine) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine, &count);
    // A command line that cannot even be split (no memory) names no folder to enter.
    if (arguments == nullptr) return true;
    if (const MergeArguments merge = TakeMergeArguments(count, arguments); merge != MergeArguments::None) {
        LocalFree(arguments);
        return merge == MergeArguments::Taken;
    }
    bool entered = true;
    if (count < 2) {
        StartWhereMapsWereLoaded();
    } else if (count > 2) {
        ShowMessage(TooManyFoldersText);
        SayOnConsole("more than one argument was given; the editor opens one folder or map file, and ends.");
        entered = false;
    } else if (count == 2) {
        const fs::path given{std::basic_string<WCHAR>(arguments[1])};
        const std::u16string argument = given.u16string();
        std::error_code error;
        if (LooksLikeAnOption(argument) && !fs::exists(fs::symlink_status(given, error))) {
            ShowWithName(UnknownOptionText, NameIn1250(given));
            SayOnConsole("unknown option '" + ConsoleName(given) + "'.");
            WriteStandardError(HelpText().c_str());
            entered = false;
        } else if (!NamesAFile(given)) {
            entered = EnterFolder(given, true);
        } else {
            entered = EnterFolderOf(given, true);
            const int32_t number = AreaFileNumberOfName(given);
            // A file that is no area file is named in a message, and the editor starts in its
            // folder with no map.
            if (entered && number < 0) ShowWithName(NotAnAreaFileText, NameIn1250(given.filename()));
            mapGivenAtStart = entered ? number : -1;
        }
    }
    LocalFree(arguments);
    return entered;
}

void OpenMapGivenAtStart() {
    NoteWorkingFolder();
    if (mapGivenAtStart < 0) return;
    editorState.chosenMap = mapGivenAtStart;
    mapGivenAtStart = -1;
    LoadChosenMap();
}

// A folder dropped on the window becomes the working folder; an area file's folder does, and its
// map is loaded. Unsaved changes are settled first; a file that is no area file changes nothing.
bool OpenDroppedPath(LPCWSTR path, const LPCWSTR* others, UINT otherCount) {
    if (path == nullptr) return false;
    const fs::path given{std::basic_string<WCHAR>(path)};
    // Once the unsaved changes are settled and the first is opened: the others are not.
    const auto tellOthers = [&] {
        if (OthersBesideItsPicture(given, others, otherCount))
            ShowWithName(OneDropAtATimeText, NameIn1250(given.filename()));
    };
    if (!NamesAFile(given)) {
        if (!SettleUnsavedChanges() || !EnterFolder(given)) return false;
        tellOthers();
        StartInFolder();
        return true;
    }
    const int32_t number = AreaFileNumberOfName(given);
    if (number < 0) {
        ShowWithName(NotAnAreaFileText, NameIn1250(given.filename()));
        return false;
    }
    if (!SettleUnsavedChanges()) return false;
    std::error_code error;
    const fs::path folder = given.parent_path();
    const bool sameFolder = folder.empty() || fs::equivalent(folder, fs::current_path(error), error);
    if (!sameFolder) {
        if (!EnterFolderOf(given)) return false;
        StartInFolder();
    }
    tellOthers();
    editorState.chosenMap = number;
    LoadChosenMap();
    return true;
}
