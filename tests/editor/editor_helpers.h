// Shared pieces of the editor's end-to-end tests: area files and map pictures written into the
// working folder, choosing a map with the chooser, and the screen's colours and cell places.
#pragma once

#include "maps/area_map_file.h"
#include "maps/area_map_format.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/texts.h"
#include "platform/win32.h"
#include "tests/support/bmp_file.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/held_keys.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace editor_test {

constexpr COLORREF Background = RGB(210, 255, 210);
constexpr COLORREF BarColour = RGB(45, 50, 46);
constexpr COLORREF GridColour = RGB(0, 0, 0);
constexpr COLORREF CrossColour = RGB(255, 0, 0);
constexpr COLORREF Grey1 = RGB(127, 127, 127);
constexpr COLORREF Grey2 = RGB(95, 95, 95);
constexpr COLORREF Grey3 = RGB(63, 63, 63);
constexpr COLORREF SkinOutline = RGB(26, 26, 26);
constexpr COLORREF TextWhite = RGB(255, 255, 255);
constexpr COLORREF TextBlack = RGB(0, 0, 0);

// Thumb drags over a 96 x 80 map (press, release) and the view's first column and row after
// each; the first is no drag. A smaller map's view stops at its last full screen.
struct ThumbDrag {
    int fromX, fromY, toX, toY;
    int32_t scrollX, scrollY;
};
inline constexpr ThumbDrag ThumbDrags[] = {{0, 0, 0, 0, 0, 0},
                                           {100, 655, 134, 655, 5, 0},
                                           {655, 100, 655, 124, 5, 3},
                                           {200, 655, 900, 655, 32, 3},
                                           {655, 200, 655, 900, 32, 16}};

inline std::string MapFileName(int32_t map) { return AreaMapFileName(map).string(); }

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
    support::BmpFields fields;
    fields.width = width;
    fields.height = height;
    std::vector<std::vector<COLORREF>> storedRows(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) {
        std::vector<COLORREF>& row = storedRows[static_cast<size_t>(height - 1 - y)];
        for (int32_t x = 0; x < width; ++x) row.push_back(colourAt(x, y));
    }
    fields.pixels = support::rows24(storedRows);
    std::error_code error;
    std::filesystem::create_directories(name.parent_path(), error);
    return support::WriteFileBytes(name, support::bmpFile(fields));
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

// Puts text on the clipboard through Win32, as another program does.
inline bool SetClipboardText(HWND window, const std::u16string& text) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
    if (!memory) return false;
    auto* units = static_cast<WCHAR*>(GlobalLock(memory));
    for (size_t i = 0; i < text.size(); ++i) units[i] = static_cast<WCHAR>(text[i]);
    units[text.size()] = 0;
    GlobalUnlock(memory);
    if (!OpenClipboard(window)) {
        GlobalFree(memory);
        return false;
    }
    const bool put = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!put) GlobalFree(memory);
    return put;
}

// How many pixels of the composed screen inside `area` have the colour.
inline int CountPixels(const support::EditorSession& editor, const Rect& area, COLORREF colour) {
    int count = 0;
    for (int32_t y = area.top(); y < area.bottom(); ++y)
        for (int32_t x = area.left(); x < area.right(); ++x) count += editor.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// Client x of a point inside view column `column` (with the view not scrolled).
inline int CellX(int32_t column) { return column * 10 + 5; }
inline int CellY(int32_t row) { return row * 10 + 5; }

// Cells of the grid as (row, column) pairs.
using Cells = std::set<std::pair<int32_t, int32_t>>;

// The cells of the loaded map that are not 0.
inline Cells PaintedCells() {
    Cells cells;
    for (int32_t row = 0; row < editorState.mapHeight; ++row)
        for (int32_t column = 0; column < editorState.mapWidth; ++column)
            if (GridCell(row, column) != 0) cells.insert({row, column});
    return cells;
}

// A test that paints: map 5, 64 x 64 cells of 0, loaded, and the brush "Nemůže nikdo" chosen;
// Ctrl and Shift are let go at the end.
class PaintingTestBase : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteMap(5, UniformMap(64, 64, 0)));
        startEditor();
        ConfirmMap(*editor, 5);
        ASSERT_TRUE(editorState.mapLoaded);
        editor->clickControl(NoPassButton);
    }
    void TearDown() override {
        support::SetHeldKeys(false, false);
        support::EditorTest::TearDown();
    }
};

}  // namespace editor_test
