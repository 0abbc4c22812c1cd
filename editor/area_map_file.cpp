// Loading the area file of the loaded map into the editor state and saving it back in place.
#include "editor/area_map_file.h"

#include "editor/area_map_format.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/input.h"
#include "graphics/cp1250_text.h"
#include "shell/game_engine.h"
#include "widgets/widget_list.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

const char* const MissingFileText =
    "Mapa se nenacetla! Ve slo\x9E" "ce s editorem je pot\xF8" "eba m\xEDt p\xF8\xEDslu\x9An\xFD 'M__.map' soubor.";
const char* const TooShortText =
    "Soubor %s je po\x9Akozen\xFD: je p\xF8\xEDli\x9A kr\xE1tk\xFD, chyb\xED v n\xECm rozm\xECry mapy.";
const char* const BadWidthText = "Soubor %s je po\x9Akozen\xFD: \x9A\xED\xF8ka mapy %d nen\xED v rozsahu %d a\x9E %d.";
const char* const BadHeightText = "Soubor %s je po\x9Akozen\xFD: v\xFD\x9Aka mapy %d nen\xED v rozsahu %d a\x9E %d.";
const char* const SaveFailedText = "Informace o \xFAvodn\xED obrazovce nelze ulo\x9Eit!";

struct FileName {
    char text[16];
};

FileName AreaFileName(int32_t map) {
    FileName name{};
    std::snprintf(name.text, sizeof name.text, "M%02d.map", static_cast<int>(map));
    return name;
}

void ShowMessage(const char* text) {
    HWND owner = editorState.engine ? editorState.engine->windowHandle() : nullptr;
    MessageBox1250(owner, text, "Editor", MB_OKCANCEL);
}

void SetControlsVisible(int32_t firstId, int32_t lastId, bool visible) {
    for (int32_t id = firstId; id <= lastId; ++id) {
        if (Widget* widget = widgetList.byId(id)) {
            widget->setVisible(visible);
        }
    }
}

// The state of a failed load: no map, no editing controls, the grid as it was.
void RefuseLoad(const char* message) {
    SetControlsVisible(AllPassButton, ConvertButton, false);
    editorState.mapWidth = 0;
    editorState.mapHeight = 0;
    ShowMessage(message);
}

// A read error ends the data like the end of the file would.
void ReadWholeFile(std::FILE* file, std::vector<uint8_t>& bytes) {
    uint8_t buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
}

// The message for an area file that does not fit the grid.
void RefuseDamaged(const FileName& name, AreaMapResult result, const AreaMapRecord& record) {
    char text[256];
    if (result == AreaMapResult::TooShort) {
        std::snprintf(text, sizeof text, TooShortText, name.text);
    } else if (result == AreaMapResult::WidthOutOfRange) {
        std::snprintf(text, sizeof text, BadWidthText, name.text, static_cast<int>(record.width),
                      static_cast<int>(AreaMapMinWidth), static_cast<int>(AreaMapMaxWidth));
    } else {
        std::snprintf(text, sizeof text, BadHeightText, name.text, static_cast<int>(record.height),
                      static_cast<int>(AreaMapMinHeight), static_cast<int>(AreaMapMaxHeight));
    }
    RefuseLoad(text);
}

// Writes `bytes` over the start of the open file and closes it, never leaving the file
// damaged: a file shorter than `bytes` is first grown by the missing part, so that a full disk
// fails before any old byte has changed; if a write fails after that, the old bytes are put
// back, and a grown file is cut back to its old length. False when the save failed.
bool WriteInPlace(std::FILE* file, const FileName& name, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> old(bytes.size());
    const size_t kept = std::fread(old.data(), 1, old.size(), file);
    old.resize(kept);
    if (std::ferror(file) || std::fseek(file, static_cast<long>(kept), SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    bool ok = kept == bytes.size() ||
              std::fwrite(bytes.data() + kept, 1, bytes.size() - kept, file) == bytes.size() - kept;
    ok = std::fflush(file) == 0 && ok;
    const bool grown = ok;
    if (ok) {
        ok = std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(bytes.data(), 1, kept, file) == kept;
        ok = std::fflush(file) == 0 && ok;
    }
    if (ok) {
        return std::fclose(file) == 0;
    }
    if (grown) {
        std::clearerr(file);
        if (std::fseek(file, 0, SEEK_SET) == 0) {
            std::fwrite(old.data(), 1, old.size(), file);
            std::fflush(file);
        }
    }
    std::fclose(file);
    if (kept < bytes.size()) {
        std::error_code error;
        std::filesystem::resize_file(name.text, kept, error);
    }
    return false;
}

}  // namespace

void LoadAreaMap() {
    editorState.mapLoaded = false;
    const FileName name = AreaFileName(editorState.loadedMap);
    editorState.startX = 0;
    editorState.startY = 0;

    std::FILE* file = std::fopen(name.text, "rb");
    if (!file) {
        RefuseLoad(MissingFileText);
        return;
    }
    std::vector<uint8_t> bytes;
    ReadWholeFile(file, bytes);
    std::fclose(file);

    AreaMapRecord record;
    const AreaMapResult result = ReadAreaMap(bytes.data(), bytes.size(), record);
    if (result != AreaMapResult::Ok) {
        RefuseDamaged(name, result, record);
        return;
    }

    editorState.mapLoaded = true;
    editorState.startX = record.startX;
    editorState.startY = record.startY;
    editorState.mapWidth = record.width;
    editorState.mapHeight = record.height;
    for (int32_t row = 0; row < record.height; ++row) {
        for (int32_t column = 0; column < record.width; ++column) {
            GridCell(row, column) = record.cells[static_cast<size_t>(row * record.width + column)];
        }
    }
    SetControlsVisible(AllPassButton, SaveButton, true);
    ResetThumbs();
}

void SaveAreaMap() {
    if (!editorState.mapLoaded) {
        return;
    }
    const int32_t width = editorState.mapWidth;
    const int32_t height = editorState.mapHeight;
    if (width < AreaMapMinWidth || width > AreaMapMaxWidth || height < AreaMapMinHeight ||
        height > AreaMapMaxHeight) {
        return;
    }
    const FileName name = AreaFileName(editorState.loadedMap);

    AreaMapRecord record;
    record.startX = editorState.startX;
    record.startY = editorState.startY;
    record.width = width;
    record.height = height;
    record.cells.reserve(static_cast<size_t>(width * height));
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t column = 0; column < width; ++column) {
            record.cells.push_back(GridCell(row, column));
        }
    }
    const std::vector<uint8_t> bytes = WriteAreaMap(record);

    // Updated in place: "rb+" neither creates nor shortens the file, and the bytes after the
    // written part stay as they were.
    std::FILE* file = std::fopen(name.text, "rb+");
    if (!file) {
        ShowMessage(SaveFailedText);
        return;
    }
    if (!WriteInPlace(file, name, bytes)) {
        ShowMessage(SaveFailedText);
    }
}
