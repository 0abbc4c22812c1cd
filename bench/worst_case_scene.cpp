// The worst-case editor screen for the frame benchmarks, and the memset/memcpy floor that the
// composition of that screen is measured against.
#include "bench/worst_case_scene.h"

#include "bench/start_editor.h"

#include "maps/area_map_format.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "shell/engine_hooks.h"
#include "shell/game_engine.h"
#include "widgets/widget_list.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace bench {
namespace {

// Builds the scene in three steps, each needing the one before: a scratch folder with a generated
// map and picture becomes the current folder, the editor starts there, and synthetic input brings
// its screen to the wanted state. The editor works through the globals editorState and widgetList,
// so the destructor resets both before another scene is built. Benchmarks then drive the window
// through the message queue. FrameFloor stands apart from the editor and only fills and copies
// buffers of its own.
constexpr int MapColumns = 96;
constexpr int MapRows = 80;
constexpr int CellPixels = 10;
// arrangeScreen walks the control ids from the first to the last inclusive, so this pair must
// enclose every widget that is to be forced visible.
constexpr int FirstControl = HScrollTrack;
constexpr int LastControl = ConvertDoneLabel;

bool WriteBytes(const fs::path& name, const void* data, size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    return bool(out);
}

// Least significant byte first, as .bmp headers need: 54 is stored as 36 00 00 00 in hexadecimal.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(value >> (8 * i));
}

// A 24-bit bottom-up .bmp of the map's picture: ten pixels per cell, a pattern of gentle colours.
std::vector<uint8_t> MapPicture(int width, int height) {
    // Rows are padded to a multiple of 4 bytes: 960 pixels take 2880 bytes and need no padding,
    // while 3 pixels would take 9 and be padded to 12.
    const size_t stride = (size_t(width) * 3 + 3) / 4 * 4;
    const size_t pixelBytes = stride * size_t(height);
    std::vector<uint8_t> bytes(54 + pixelBytes, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, uint32_t(bytes.size()));
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, uint32_t(width));
    Put32(bytes, 22, uint32_t(height));
    bytes[26] = 1;
    bytes[28] = 24;
    Put32(bytes, 34, uint32_t(pixelBytes));
    for (int y = 0; y < height; ++y) {
        // Bottom-up order: y = 0, the top of the picture, goes to the last row of the file.
        uint8_t* row = bytes.data() + 54 + stride * size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            // Bytes go blue, green, red. The green term switches between 90 and 130 from cell to
            // cell, which gives a checkerboard.
            row[3 * x] = uint8_t(40 + (x * 7 + y * 3) % 90);
            row[3 * x + 1] = uint8_t(90 + (x / CellPixels + y / CellPixels) % 2 * 40);
            row[3 * x + 2] = uint8_t(60 + (x ^ y) % 50);
        }
    }
    return bytes;
}

void SendMouse(HWND window, UINT message, int x, int y, WPARAM buttons) {
    SendMessageA(window, message, buttons, MAKELPARAM(x, y));
}

}  // namespace

// A failed step leaves its message in failure_ and ok_ unset. The constructor still returns
// normally, so the destructor runs and clears up whatever was made.
WorstCaseScene::WorstCaseScene(int cellSize, int cellValue) : cellValue_(cellValue) {
    if (!prepareFolder()) return;
    if (!startEditor()) return;
    if (!arrangeScreen(cellSize)) return;
    ok_ = true;
    failure_ = "";
}

WorstCaseScene::~WorstCaseScene() {
    if (window_ && IsWindow(window_)) DestroyWindow(window_);
    MSG message;
    // Drops what is still queued, so that no message of this scene reaches the next one on the
    // same thread.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
    // Has to follow DestroyWindow: a class cannot be unregistered while one of its windows exists.
    if (!className_.empty()) UnregisterClassA(className_.c_str(), GetModuleHandleA(nullptr));
    widgetList.clear();
    editorState = EditorState{};
    std::error_code error;
    // Leaves the scratch folder before deleting it, because Windows refuses to remove a process's
    // current folder.
    if (!previous_.empty()) fs::current_path(previous_, error);
    if (!folder_.empty()) fs::remove_all(folder_, error);
}

bool WorstCaseScene::prepareFolder() {
    std::error_code error;
    previous_ = fs::current_path(error);
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    fs::path candidate = fs::temp_directory_path(error) / ("vell-bench-" + std::to_string(stamp % 1000000007));
    // create_directories also returns false when the folder already exists, so a name collision
    // counts as failure. folder_ is still empty then, and the destructor deletes nothing that this
    // scene did not make.
    if (error || !fs::create_directories(candidate / "bmp", error)) {
        failure_ = "cannot make a scratch folder";
        return false;
    }
    folder_ = candidate;
    fs::current_path(folder_, error);
    if (error) {
        failure_ = "cannot enter the scratch folder";
        return false;
    }

    AreaMapRecord record;
    record.width = MapColumns;
    record.height = MapRows;
    record.cells.assign(size_t(MapColumns) * MapRows, cellValue_);
    const std::vector<uint8_t> map = WriteAreaMap(record);
    const std::vector<uint8_t> picture = MapPicture(MapColumns * CellPixels, MapRows * CellPixels);
    if (!WriteBytes("M01.map", map.data(), map.size()) ||
        !WriteBytes(fs::path("bmp") / "M01.bmp", picture.data(), picture.size())) {
        failure_ = "cannot write the map files";
        return false;
    }
    return true;
}

bool WorstCaseScene::startEditor() {
    window_ = StartEditor(SW_SHOWNORMAL);
    if (!window_) {
        failure_ = "the engine or its window was not created";
        return false;
    }
    // Kept now because the destructor needs the name after the window is gone.
    className_ = GameEngine::currentEngine()->windowClassName();
    drainQueue();
    return true;
}

// Loads map 1 with "Potvrdit", drags both thumbs to the far ends of their tracks, zooms with
// Ctrl and the wheel at the view's far corner, shows every widget and rests the mouse on
// "Ulozit vse".
bool WorstCaseScene::arrangeScreen(int cellSize) {
    // A reference to the live global, not a copy: SendMessageA returns only after the window
    // procedure has run, so each check below sees the effect of the input just sent.
    const EditorState& s = editorState;
    const Widget* confirm = widgetList.byId(ConfirmButton);
    if (!confirm || s.chosenMap != 1) {
        failure_ = "unexpected start state";
        return false;
    }
    const Rect c = confirm->rect();
    SendMouse(window_, WM_LBUTTONDOWN, (c.left() + c.right()) / 2, (c.top() + c.bottom()) / 2, MK_LBUTTON);
    SendMouse(window_, WM_LBUTTONUP, (c.left() + c.right()) / 2, (c.top() + c.bottom()) / 2, 0);
    if (!s.mapLoaded || s.mapWidth != MapColumns || s.mapHeight != MapRows) {
        failure_ = "the 96 x 80 map did not load";
        return false;
    }

    SendMouse(window_, WM_LBUTTONDOWN, 20, 655, MK_LBUTTON);
    SendMouse(window_, WM_MOUSEMOVE, 700, 655, MK_LBUTTON);
    SendMouse(window_, WM_LBUTTONUP, 700, 655, 0);
    SendMouse(window_, WM_LBUTTONDOWN, 655, 20, MK_LBUTTON);
    SendMouse(window_, WM_MOUSEMOVE, 655, 700, MK_LBUTTON);
    SendMouse(window_, WM_LBUTTONUP, 655, 700, 0);
    // At 10 pixels a cell the 640-pixel view holds 64 cells, so the far corner is scroll 32, 16.
    if (s.scrollX != MapColumns - 64 || s.scrollY != MapRows - 64) {
        failure_ = "the view did not reach the far corner";
        return false;
    }
    // One wheel notch per round, towards the wanted size. The guard ends the loop after four
    // notches if that size is never reached.
    for (int guard = 0; s.cellSize != cellSize && guard < 4; ++guard) {
        POINT corner{639, 639};
        // WM_MOUSEWHEEL carries screen coordinates, unlike the button and move messages.
        ClientToScreen(window_, &corner);
        SendMessageA(window_, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, WORD(s.cellSize < cellSize ? 120 : -120)),
                     MAKELPARAM(corner.x, corner.y));
    }
    // At 20 pixels 32 cells fit, so the scroll must be 64, 48. At 5 pixels 128 would fit, more
    // than the map has, and max holds the scroll at 0, 0.
    const int viewCells = 640 / cellSize;
    if (s.cellSize != cellSize || s.scrollX != std::max(0, MapColumns - viewCells) ||
        s.scrollY != std::max(0, MapRows - viewCells)) {
        failure_ = "the zoom did not keep the far corner in view";
        return false;
    }

    for (int id = FirstControl; id <= LastControl; ++id)
        if (Widget* widget = widgetList.byId(id)) widget->setVisible(true);
    const Widget* save = widgetList.byId(SaveButton);
    if (!save) {
        failure_ = "no save button";
        return false;
    }
    const Rect r = save->rect();
    SendMouse(window_, WM_MOUSEMOVE, (r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2, 0);
    // Makes sure that none of the clicks and drags above painted a cell, which would change the
    // scene being measured.
    for (int i = 0; i < MapColumns * MapRows; ++i)
        if (s.grid[i] != cellValue_) {
            failure_ = "a cell lost its value";
            return false;
        }
    return true;
}

// Only queues the message; nothing happens until drainQueue, so the timed path includes the queue.
void WorstCaseScene::postMouse(UINT message, int x, int y, WPARAM buttons) {
    PostMessageA(window_, message, buttons, MAKELPARAM(x, y));
}

void WorstCaseScene::postKey(int virtualKey) {
    PostMessageA(window_, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), 1);
    // The top two bits mark the key as previously down and now released, as a real WM_KEYUP does.
    PostMessageA(window_, WM_KEYUP, static_cast<WPARAM>(virtualKey), 0xC0000001);
}

void WorstCaseScene::drainQueue() {
    MSG message;
    // Runs until the queue is empty, so it also handles messages posted during dispatch, such as
    // the WM_CHAR from TranslateMessage.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

FrameFloor::FrameFloor(int cellSize)
    : surface_(size_t(950) * 705), window_(size_t(950) * 705), picture_(size_t(960) * 800, 0x00406080u),
      panel_(size_t(270) * 695, 0x00292F2Au) {
    // Below 10 pixels a cell the whole map is smaller than the view: at 5 it covers 480 x 400, and
    // only that much is copied.
    if (cellSize < 10) {
        pictureWidth_ = MapColumns * cellSize;
        pictureHeight_ = MapRows * cellSize;
    }
}

void FrameFloor::run() {
    constexpr int Width = 950, Height = 705;
    std::memset(surface_.data(), fill_, surface_.size() * sizeof(unsigned));
    // Starts at column 320, row 160 of the picture, the far corner the scene scrolls to (32 and 16
    // cells of 10 pixels). A 640 x 640 copy from there ends exactly at the picture's 960 x 800
    // edge.
    for (int y = 0; y < pictureHeight_; ++y)
        std::memcpy(&surface_[size_t(y) * Width], &picture_[size_t(160 + y) * 960 + 320],
                    size_t(pictureWidth_) * sizeof(unsigned));
    for (int y = 0; y < 695; ++y)
        std::memcpy(&surface_[size_t(y) * Width + 670], &panel_[size_t(y) * 270], 270 * sizeof(unsigned));
    // Stands for presenting: the whole composed surface is copied once more.
    std::memcpy(window_.data(), surface_.data(), size_t(Width) * Height * sizeof(unsigned));
    // Gives the next run another background value, so successive runs do not write identical data.
    ++fill_;
}

}  // namespace bench
