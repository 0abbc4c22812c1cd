// The overview: one entry a map with what was last read of its files (state, cells, the picture
// picked at its place's size), the sheet composed from the entries into a DIB section and
// copied into the view, and the pointing, keys and clicks that choose a map from it.
#include "editor/overview.h"
#include "shell/replacement_file.h"

#include "editor/editor_state.h"
#include "editor/layout.h"
#include "editor/map_loading.h"
#include "editor/messages.h"
#include "editor/overview_drawing.h"
#include "editor/texts.h"
#include "maps/map_folder_state.h"
#include "maps/recovery_store.h"
#include "maps/regions.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What was last read of one map's files, and its picture at the size of its place.
struct OverviewEntry {
    bool read = false;
    MapFolderEntry file;
    int32_t pictureWidth = 0;  // the cells the picture was picked for
    int32_t pictureHeight = 0;
    bool pictureRead = false;
    std::vector<uint32_t> picture;
    // Where a recovery copy of its area file would be, and whether one is there.
    fs::path recoveryFile;
    bool recovery = false;
    // Whether git said at the last showing that its area file differs from the last commit.
    bool gitChanged = false;
};

// What the loaded map's place was composed from.
struct LoadedLook {
    int32_t map = -1;
    bool unsaved = false;
    uint32_t otherVersion = 0;
    bool pockets = false;
    int32_t width = 0;
    int32_t height = 0;
    AreaGrid grid = {};
    bool operator==(const LoadedLook&) const = default;
};

struct Overview {
    bool shown = false;
    int32_t pointed = -1;
    std::array<OverviewEntry, OverviewMapCount> entries;
    std::array<uint32_t, OverviewMapCount> marks = {};
    // git's index as it was when git was last asked which area files differ from the last commit.
    bool gitAsked = false;
    fs::path gitIndex;
    FileStamp gitIndexStamp;
    std::vector<fs::path> inGit;
    // The loaded map's file as it is on disk: not what the editor has (FileLook).
    FileLook loadedFile = FileLook::Unchanged;
    // The composed sheet, and what its loaded map's place shows; the DIB section it is copied
    // into for drawing, kept from the first showing to the end.
    std::vector<uint32_t> sheetPixels;
    bool sheetCurrent = false;
    HBITMAP sheet = nullptr;
    uint32_t* sheetBits = nullptr;
    LoadedLook composedLoaded;
};
Overview overview;

// Where a recovery copy of the map file `areaFile` waits in the user's state folder to be
// offered when the map is loaded.
fs::path RecoveryFileOf(const fs::path& areaFile) {
    std::error_code error;
    const fs::path full = fs::absolute(areaFile, error);
    if (error) return {};
    const fs::path typed = full.lexically_normal();
    return RecoveryFileFor(fs::exists(typed, error) ? FinalPath(typed).lexically_normal() : typed);
}

// The names of the recovery copies waiting in the user's state folder, by one look at it.
std::vector<fs::path> WaitingRecoveryCopies() {
    std::vector<fs::path> names;
    std::error_code error;
    for (fs::directory_iterator entry(RecoveryFolder(), error), end; !error && entry != end; entry.increment(error))
        names.push_back(entry->path().filename());
    return names;
}

// Whether a copy of any editor of the map (the first one's name, or a further editor's beside it)
// is among those waiting.
bool RecoveryCopyWaiting(const fs::path& recoveryFile, const fs::path& areaFile, const std::vector<fs::path>& waiting) {
    if (recoveryFile.empty()) return false;
    const auto there = [&](const fs::path& name) {
        return std::find(waiting.begin(), waiting.end(), name.filename()) != waiting.end();
    };
    if (there(recoveryFile)) return true;
    std::error_code error;
    const fs::path typed = fs::absolute(areaFile, error).lexically_normal();
    if (error) return false;
    const fs::path full = fs::exists(typed, error) ? FinalPath(typed).lexically_normal() : typed;
    for (int slot = 1; slot < RecoverySlots; ++slot)
        if (there(RecoveryFileFor(full, RecoveryFolder(), slot))) return true;
    return false;
}

void PickPicture(int32_t map, OverviewEntry& entry, int32_t width, int32_t height) {
    if (entry.pictureRead && entry.pictureWidth == width && entry.pictureHeight == height) return;
    entry.picture = PickOverviewPicture(entry.file.picture, map, OverviewSheetSide, width, height);
    entry.pictureRead = true;
    entry.pictureWidth = width;
    entry.pictureHeight = height;
}

bool IsLoaded(int32_t map) { return editorState.mapLoaded && editorState.loadedMap == map; }

LoadedLook LoadedNow() {
    LoadedLook look;
    if (!editorState.mapLoaded || editorState.loadedMap < 0 || editorState.loadedMap >= OverviewMapCount)
        return look;
    look.map = editorState.loadedMap;
    look.unsaved = HasUnsavedChanges();
    look.otherVersion = overview.loadedFile != FileLook::Unchanged;
    look.width = editorState.mapWidth;
    look.height = editorState.mapHeight;
    look.grid = editorState.grid;
    static RegionMap regions;
    for (const UnitClass units : {UnitClass::Ground, UnitClass::Air}) {
        FindRegions(look.grid, look.width, look.height, units, regions);
        look.pockets = look.pockets || regions.pocketCount() > 0;
    }
    return look;
}

// Whether the loaded map is still as its place was composed, compared where it is.
bool LoadedAsComposed() {
    const LoadedLook& was = overview.composedLoaded;
    if (!editorState.mapLoaded || editorState.loadedMap < 0 || editorState.loadedMap >= OverviewMapCount)
        return was.map == -1;
    return was.map == editorState.loadedMap && was.width == editorState.mapWidth &&
           was.height == editorState.mapHeight && was.otherVersion == (overview.loadedFile != FileLook::Unchanged) &&
           was.grid == editorState.grid && was.unsaved == HasUnsavedChanges();
}

// Reads again the maps whose files changed since they were read, and looks for every map's
// recovery copy; the sheet is composed anew only when something it shows changed. git is asked
// (one call) which area files differ from the last commit only when an area file or git's index
// changed since it was last asked, and not at all outside a repository.
void ReadChangedMaps() {
    bool changed = false;
    bool areaFilesChanged = false;
    const std::vector<fs::path> waiting = WaitingRecoveryCopies();
    for (int32_t map = 0; map < OverviewMapCount; ++map) {
        OverviewEntry& entry = overview.entries[size_t(map)];
        if (!entry.read || MapFolderEntryChanged(entry.file, map)) {
            entry.file = ReadMapFolderEntry(map);
            entry.read = true;
            entry.pictureRead = false;
            entry.recoveryFile = RecoveryFileOf(entry.file.areaFile);
            changed = true;
            areaFilesChanged = true;
        }
        const bool recovery = !IsLoaded(map) && RecoveryCopyWaiting(entry.recoveryFile, entry.file.areaFile, waiting);
        changed = changed || recovery != entry.recovery;
        entry.recovery = recovery;
    }
    const fs::path gitIndex = GitIndexOf();
    const FileStamp gitIndexStamp = StampOf(gitIndex);
    if (!overview.gitAsked || areaFilesChanged || gitIndex != overview.gitIndex ||
        gitIndexStamp != overview.gitIndexStamp) {
        overview.inGit = gitIndex.empty() ? std::vector<fs::path>{} : AreaFilesChangedInGit();
        overview.gitAsked = true;
        overview.gitIndex = gitIndex;
        // Taken again after the call: git status itself rewrites the index when it refreshes it.
        overview.gitIndexStamp = StampOf(gitIndex);
    }
    for (int32_t map = 0; map < OverviewMapCount; ++map) {
        OverviewEntry& entry = overview.entries[size_t(map)];
        const bool gitChanged = NamedAmong(entry.file.areaFile, overview.inGit);
        changed = changed || gitChanged != entry.gitChanged;
        entry.gitChanged = gitChanged;
    }
    FileLook loadedFile = FileLook::Unchanged;
    if (editorState.mapLoaded) {
        AreaMapRecord record;
        FileVersion version;
        loadedFile = editorState.mapFileWatch.look(record, version);
    }
    changed = changed || loadedFile != overview.loadedFile;
    overview.loadedFile = loadedFile;
    if (changed) overview.sheetCurrent = false;
}

// The DIB section the sheet is drawn from, made when it is first drawn.
bool MakeSheetSection(HDC dc) {
    if (overview.sheet) return true;
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = OverviewSheetSide;
        info.bmiHeader.biHeight = -OverviewSheetSide;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        overview.sheet = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        overview.sheetBits = overview.sheet ? static_cast<uint32_t*>(bits) : nullptr;
        if (!overview.sheetBits) {
            if (overview.sheet) DeleteObject(overview.sheet);
            overview.sheet = nullptr;
            return false;
        }
    }
    if (overview.sheetCurrent) std::copy(overview.sheetPixels.begin(), overview.sheetPixels.end(), overview.sheetBits);
    return true;
}

void ReleaseSheetSection() {
    if (overview.sheet) DeleteObject(overview.sheet);
    overview.sheet = nullptr;
    overview.sheetBits = nullptr;
}

void ComposeSheet() {
    const LoadedLook loaded = LoadedNow();
    std::array<OverviewPlaceContent, OverviewMapCount> places;
    for (int32_t map = 0; map < OverviewMapCount; ++map) {
        OverviewEntry& entry = overview.entries[size_t(map)];
        OverviewPlaceContent& place = places[size_t(map)];
        uint32_t marks = 0;
        if (map == loaded.map) {
            place.mapWidth = loaded.width;
            place.mapHeight = loaded.height;
            place.cells.resize(size_t(loaded.width) * size_t(loaded.height));
            for (int32_t row = 0; row < loaded.height; ++row)
                for (int32_t column = 0; column < loaded.width; ++column)
                    place.cells[size_t(row) * loaded.width + column] = Cell(loaded.grid, row, column);
            marks |= LoadedMark;
            if (loaded.unsaved) marks |= UnsavedMark;
            if (loaded.otherVersion) marks |= OtherVersionMark;
            if (loaded.pockets) marks |= PocketsMark;
        } else if (entry.file.state == MapFileState::Readable) {
            place.mapWidth = entry.file.record.width;
            place.mapHeight = entry.file.record.height;
            place.cells = entry.file.record.cells;
            if (entry.file.pockets) marks |= PocketsMark;
        } else {
            GuessedOverviewSize(entry.file.picture, place.mapWidth, place.mapHeight);
            marks |= UnavailableMark;
        }
        if (entry.recovery) marks |= RecoveryMark;
        if (entry.gitChanged) marks |= GitChangedMark;
        PickPicture(map, entry, place.mapWidth, place.mapHeight);
        place.picture = entry.picture;
        place.marks = marks;
        overview.marks[size_t(map)] = marks;
    }
    overview.sheetPixels.resize(size_t(OverviewSheetSide) * OverviewSheetSide);
    DrawOverviewSheet(overview.sheetPixels.data(), OverviewSheetSide, places);
    if (overview.sheetBits)
        std::copy(overview.sheetPixels.begin(), overview.sheetPixels.end(), overview.sheetBits);
    overview.composedLoaded = loaded;
    overview.sheetCurrent = true;
}

// Loads map `map` as "Potvrdit" would, once the loaded map's unsaved changes are settled; the
// chooser shows its number. False when the user kept the unsaved changes.
bool LoadFromOverview(int32_t map) {
    if (!SettleUnsavedChanges()) return false;
    editorState.chosenMap = map;
    LoadChosenMap();
    HideOverview();
    return true;
}

std::string SizeAndState(int32_t map) {
    const OverviewEntry& entry = overview.entries[size_t(map)];
    const uint32_t marks = overview.marks[size_t(map)];
    char text[256];
    std::string result;
    if (marks & LoadedMark) {
        std::snprintf(text, sizeof text, OverviewSizeText, static_cast<int>(editorState.mapWidth),
                      static_cast<int>(editorState.mapHeight));
        result = text;
        result += OverviewLoadedText;
        if (marks & UnsavedMark) result += OverviewUnsavedText;
        if (overview.loadedFile == FileLook::Changed) result += OverviewOtherVersionText;
        if (overview.loadedFile == FileLook::Missing) result += OverviewFileGoneText;
        if (overview.loadedFile == FileLook::Unreadable) result += OverviewFileUnreadableNowText;
    } else {
        const std::string name = NameIn1250(entry.file.areaFile.filename());
        switch (entry.file.state) {
        case MapFileState::Readable:
            std::snprintf(text, sizeof text, OverviewSizeText, static_cast<int>(entry.file.record.width),
                          static_cast<int>(entry.file.record.height));
            break;
        case MapFileState::Missing:
            std::snprintf(text, sizeof text, OverviewMissingText, name.c_str());
            break;
        case MapFileState::Unreadable:
            std::snprintf(text, sizeof text, OverviewUnreadableText, name.c_str());
            break;
        case MapFileState::Damaged:
            if (entry.file.layout == AreaMapResult::TooShort)
                std::snprintf(text, sizeof text, OverviewTooShortText, name.c_str());
            else if (entry.file.layout == AreaMapResult::WidthOutOfRange)
                std::snprintf(text, sizeof text, OverviewBadWidthText, name.c_str(),
                              static_cast<int>(entry.file.record.width));
            else
                std::snprintf(text, sizeof text, OverviewBadHeightText, name.c_str(),
                              static_cast<int>(entry.file.record.height));
            break;
        }
        result = text;
    }
    if (marks & PocketsMark) result += OverviewPocketsText;
    if (marks & GitChangedMark) result += OverviewGitChangedText;
    if (marks & RecoveryMark) result += OverviewRecoveryText;
    return result;
}

}  // namespace

bool OverviewShown() { return overview.shown; }

void ShowOverview() {
    ReadChangedMaps();
    overview.shown = true;
    if (overview.pointed < 0)
        overview.pointed = editorState.mapLoaded ? editorState.loadedMap : editorState.chosenMap;
    overview.pointed = std::clamp(overview.pointed, 0, OverviewMapCount - 1);
}

void HideOverview() { overview.shown = false; }

bool OverviewHoldsSheet() { return overview.sheet != nullptr; }

void DrawOverview(HDC dc) {
    if (!MakeSheetSection(dc)) return;
    if (!overview.sheetCurrent || !LoadedAsComposed()) ComposeSheet();
    if (HDC memory = CreateCompatibleDC(dc)) {
        HGDIOBJ previous = SelectObject(memory, overview.sheet);
        BitBlt(dc, 0, 0, OverviewSheetSide, OverviewSheetSide, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    if (overview.pointed < 0) return;
    const RECT place = OverviewPlace(overview.pointed, OverviewSheetSide);
    const int32_t unit = OverviewUnit(OverviewSheetSide);
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    const RECT edges[] = {{place.left, place.top, place.right, place.top + unit},
                          {place.left, place.bottom - unit, place.right, place.bottom},
                          {place.left, place.top, place.left + unit, place.bottom},
                          {place.right - unit, place.top, place.right, place.bottom}};
    for (const RECT& edge : edges) FillRect(dc, &edge, brush);
    DeleteObject(brush);
}

std::string OverviewPointedText() {
    if (!overview.shown || overview.pointed < 0) return {};
    char text[32];
    std::snprintf(text, sizeof text, OverviewNumberText, static_cast<int>(overview.pointed));
    return text + SizeAndState(overview.pointed);
}

int32_t OverviewPointedMap() { return overview.shown ? overview.pointed : -1; }

bool PointOverviewAt(int x, int y) {
    if (!overview.shown || !OverView(x, y)) return false;
    const int32_t map = OverviewMapAt(x, y, OverviewSheetSide);
    if (map < 0 || map == overview.pointed) return false;
    overview.pointed = map;
    return true;
}

bool PressOverviewAt(int x, int y) {
    if (!overview.shown) return false;
    if (!OverView(x, y)) return y >= 0 && y < ViewPixels + 30 && x >= 0 && x < ViewPixels + 30;
    const int32_t map = OverviewMapAt(x, y, OverviewSheetSide);
    if (map >= 0) {
        overview.pointed = map;
        LoadFromOverview(map);
    }
    return true;
}

bool OverviewKey(int virtualKey) {
    if (!overview.shown) return false;
    int32_t step = 0;
    switch (virtualKey) {
    case VK_TAB:
    case VK_ESCAPE:
        HideOverview();
        return true;
    case VK_RETURN:
        if (overview.pointed >= 0) LoadFromOverview(overview.pointed);
        return true;
    case VK_LEFT:
        step = -1;
        break;
    case VK_RIGHT:
        step = 1;
        break;
    case VK_UP:
        step = -OverviewColumns;
        break;
    case VK_DOWN:
        step = OverviewColumns;
        break;
    default:
        return false;
    }
    const int32_t to = std::max(overview.pointed, 0) + step;
    if (to >= 0 && to < OverviewMapCount) overview.pointed = to;
    return true;
}

uint32_t OverviewMarksOf(int32_t map) {
    return map >= 0 && map < OverviewMapCount ? overview.marks[size_t(map)] : 0;
}

void ReleaseOverview() {
    ReleaseSheetSection();
    overview = Overview{};
}
