// Shared pieces of the editor's end-to-end tests: area files and map pictures written into the
// working folder, choosing a map with the chooser, and the screen's colours and cell places.
#pragma once

#include "editor/area_map_format.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "platform/win32.h"
#include "tests/support/editor_fixture.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace editor_test {

constexpr COLORREF Background = RGB(210, 255, 210);
constexpr COLORREF BarColour = RGB(45, 50, 46);
constexpr COLORREF GridColour = RGB(0, 0, 0);
constexpr COLORREF CrossColour = RGB(255, 0, 0);
constexpr COLORREF Grey1 = RGB(127, 127, 127);
constexpr COLORREF Grey2 = RGB(95, 95, 95);
constexpr COLORREF Grey3 = RGB(63, 63, 63);

inline std::string MapFileName(int32_t map) {
    char name[16];
    std::snprintf(name, sizeof name, "M%02d.map", map);
    return name;
}

inline AreaMapRecord UniformMap(int32_t width, int32_t height, int32_t value = 0) {
    AreaMapRecord map;
    map.width = width;
    map.height = height;
    map.cells.assign(static_cast<size_t>(width) * height, value);
    return map;
}

inline int32_t& MapCell(AreaMapRecord& map, int32_t row, int32_t column) {
    return map.cells[static_cast<size_t>(row) * map.width + column];
}

inline bool WriteMap(int32_t number, const AreaMapRecord& map) {
    return support::WriteFileBytes(MapFileName(number), WriteAreaMap(map));
}

// A 24-bit bottom-up .bmp of the given size, each pixel's colour given as COLORREF.
inline bool WritePicture(const std::filesystem::path& name, int32_t width, int32_t height,
                         const std::function<COLORREF(int32_t, int32_t)>& colourAt) {
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
    const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(height);
    support::Bytes bytes(54 + pixelBytes, 0);
    auto put32 = [&bytes](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, pixelBytes);
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = bytes.data() + 54 + static_cast<size_t>(height - 1 - y) * rowBytes;
        for (int32_t x = 0; x < width; ++x) {
            const COLORREF colour = colourAt(x, y);
            row[x * 3 + 0] = GetBValue(colour);
            row[x * 3 + 1] = GetGValue(colour);
            row[x * 3 + 2] = GetRValue(colour);
        }
    }
    std::error_code error;
    std::filesystem::create_directories(name.parent_path(), error);
    return support::WriteFileBytes(name, bytes);
}

inline bool Visible(int32_t id) {
    const Widget* widget = widgetList.byId(id);
    return widget && widget->visible();
}

inline Rect ControlRect(int32_t id) {
    const Widget* widget = widgetList.byId(id);
    return widget ? widget->rect() : Rect();
}

// Moves the chooser to `map` with "<" and ">" and clicks "Potvrdit", as the user does.
inline void ConfirmMap(support::EditorSession& editor, int32_t map) {
    for (int guard = 0; editorState.chosenMap < map && guard < 30; ++guard) editor.clickControl(NextMapButton);
    for (int guard = 0; editorState.chosenMap > map && guard < 30; ++guard) editor.clickControl(PrevMapButton);
    editor.clickControl(ConfirmButton);
}

// Client x of a point inside view column `column` (with the view not scrolled).
inline int CellX(int32_t column) { return column * 10 + 5; }
inline int CellY(int32_t row) { return row * 10 + 5; }

}  // namespace editor_test
