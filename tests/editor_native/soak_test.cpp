// A long run of random input through the editor's window procedure over a small workspace with
// good, damaged and hostile files: no crash, no GDI object or heap growth, and every area file
// that the editor saved still reads. The run is seeded and so repeatable; how long it runs is
// bounded by time (VELL_SOAK_SECONDS), at least 30,000 events and at most 100,000.
#include "maps/area_map_format.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "editor/overview.h"
#include "editor/images.h"
#include "editor/screen.h"
#include "platform/standin_test.h"
#include "shell/engine_hooks.h"
#include "tests/support/bmp_file.h"
#include "tests/support/editor_fixture.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define VELL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELL_ASAN 1
#endif
#endif
#ifdef VELL_ASAN
// The sanitizer runtime's count of the bytes the program holds (its own allocator bypasses
// the C library's, whose statistics then stay flat).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fs = std::filesystem;

namespace {

using support::Bytes;
using support::ReadFileBytes;
using support::WriteFileBytes;

// The run ends after EventCount events or, once at least MinEvents have run, at the first restart
// after its time is spent: a slower build (the sanitizers') runs fewer events, not longer.
constexpr int EventCount = 100000;
constexpr int MinEvents = 30000;
constexpr int DefaultSeconds = 75;
constexpr int SettleEvents = 10000;
// The editor is closed and started again this often, so the package (whose button hides for
// good once a map is confirmed) is built more than once, and start and end run repeatedly.
constexpr int RestartEvents = 10000;
constexpr int ClientWidth = 950;
constexpr int ClientHeight = 705;
constexpr uint32_t DefaultSeed = 20240611;
// Heap that may come and go between the settle mark and the end: message texts, captions,
// file buffers of the last load. A leak of one buffer per event would exceed it many times.
constexpr long long HeapTolerance = 1 << 20;

long long HeapInUse() {
    // Pictures and surfaces keep their pixels in memory the GDI maps itself, outside the heap.
    const auto pixels = static_cast<long long>(standin::test::mappedPixelMemory());
#ifdef VELL_ASAN
    return pixels + static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#else
    // Blocks in the heap's arenas and those mapped on their own: the allocator moves large
    // blocks between the two as its mapping threshold adapts.
    const struct mallinfo2 info = mallinfo2();
    return pixels + static_cast<long long>(info.uordblks + info.hblkhd);
#endif
}

// The heap with no map picture held: the one in use comes and goes with the map loaded (a
// 960 x 800 picture alone is over 2 MiB), so both measurements drop it first.
long long HeapWithoutMapPicture() {
    HDC dc = GetDC(nullptr);
    ReadMapPicture(NoMapLoaded, dc);
    ReleaseDC(nullptr, dc);
    PresentScreen();
    return HeapInUse();
}

AreaMapRecord Map(int32_t width, int32_t height, uint32_t seed) {
    AreaMapRecord map;
    map.width = width;
    map.height = height;
    map.startX = static_cast<int32_t>(seed % 40);
    map.startY = static_cast<int32_t>(seed % 17);
    std::mt19937 random(seed);
    for (int32_t i = 0; i < width * height; ++i) {
        map.cells.push_back(static_cast<int32_t>(random() % 8));
    }
    return map;
}

// A 24-bit picture of one shade; `coloursUsed` above 256 makes a hostile file.
Bytes Picture(int32_t width, int32_t height, uint32_t coloursUsed, uint8_t shade) {
    support::BmpFields fields;
    fields.width = width;
    fields.height = height;
    fields.coloursUsed = coloursUsed;
    fields.palette.assign(coloursUsed, RGB(shade, shade, shade));
    fields.pixels.assign(
        static_cast<size_t>((static_cast<uint32_t>(width) * 3 + 3) / 4 * 4) * static_cast<size_t>(height), shade);
    return support::bmpFile(fields);
}

class SoakTest : public support::EditorTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFileBytes("M00.map", WriteAreaMap(Map(64, 64, 1))));
        ASSERT_TRUE(WriteFileBytes("M01.map", WriteAreaMap(Map(96, 80, 2))));
        Bytes cut = WriteAreaMap(Map(64, 64, 3));
        cut.resize(AreaMapHeaderSize + AreaMapCellRecordSize * 64 * 20 + 9);
        ASSERT_TRUE(WriteFileBytes("M02.map", cut));
        Bytes longer = WriteAreaMap(Map(96, 80, 4));
        longer.insert(longer.end(), 777, 0x5A);
        ASSERT_TRUE(WriteFileBytes("M03.map", longer));
        damaged = WriteAreaMap(Map(64, 64, 5));
        damaged[13] = 200;
        ASSERT_TRUE(WriteFileBytes("M04.map", damaged));
        ASSERT_TRUE(WriteFileBytes("M05.map", Bytes(10, 4)));

        fs::create_directory("bmp");
        ASSERT_TRUE(WriteFileBytes("bmp/M00.bmp", Picture(640, 640, 0, 0x40)));
        ASSERT_TRUE(WriteFileBytes("bmp/M01.bmp", Picture(960, 800, 0, 0x80)));
        ASSERT_TRUE(WriteFileBytes("bmp/M02.bmp", Picture(64, 48, 300, 0x20)));
        Bytes cutPicture = Picture(640, 640, 0, 0x60);
        cutPicture.resize(5000);
        ASSERT_TRUE(WriteFileBytes("bmp/M03.bmp", cutPicture));
        ASSERT_TRUE(WriteFileBytes("bmp/M.bmp", Picture(640, 640, 0, 0x30)));

        prefix = Bytes(1000, 0x11);
        picture = Bytes(20000, 0xD8);
        ASSERT_TRUE(WriteFileBytes("pref.srf", prefix));
        ASSERT_TRUE(WriteFileBytes("M.jpg", picture));
    }

    Bytes damaged;
    Bytes prefix;
    Bytes picture;
};

// One random step of a user: mostly moves and drags, often a click on a control, sometimes an
// arrow key held for a frame or a repaint. Random numbers are drawn in a fixed order, so a seed
// gives the same run with any compiler.
class RandomUser {
public:
    RandomUser(std::unique_ptr<support::EditorSession>& editor, uint32_t seed) : session(editor), random(seed) {}

    int loads = 0;     // "Potvrdit" clicks that loaded a map
    int saves = 0;     // "Ulozit vse" clicks with a map loaded
    int packages = 0;  // "Konvertuj" clicks that built the package

    void step() {
        const uint32_t kind = random() % 100;
        if (kind < 45) {
            const int x = Coordinate(ClientWidth);
            const int y = Coordinate(ClientHeight);
            editor().mouseMove(x, y);
        } else if (kind < 60) {
            const bool left = random() % 4 != 0;
            const int x = Coordinate(ClientWidth);
            const int y = Coordinate(ClientHeight);
            if (random() % 2) {
                editor().mouseDown(x, y, left);
            } else {
                editor().mouseUp(x, y, left);
            }
        } else if (kind < 85) {
            ClickControl();
        } else if (kind < 92) {
            Keys();
        } else if (kind < 97) {
            KeyPress();
        } else if (kind < 98) {
            // Another program takes the focus, and the mouse with it.
            SendMessageA(editor().window(), WM_CANCELMODE, 0, 0);
        } else {
            InvalidateRect(editor().window(), nullptr, FALSE);
            UpdateWindow(editor().window());
        }
    }

private:
    // Mostly inside the client area, sometimes just outside it, now and then far outside (a
    // press keeps the mouse, so its moves arrive from anywhere on the screen).
    int Coordinate(int size) {
        const int margin = random() % 10 == 0 ? 400 : 20;
        return static_cast<int>(random() % static_cast<uint32_t>(size + 2 * margin)) - margin;
    }

    // A press somewhere inside a control, released there or after a drag elsewhere.
    void ClickControl() {
        const int32_t id = static_cast<int32_t>(random() % 20) + 1;
        const Widget* widget = widgetList.byId(id);
        if (!widget) {
            return;
        }
        const Rect rect = widget->rect();
        const int width = rect.right() - rect.left();
        const int height = rect.bottom() - rect.top();
        const int x = rect.left() + (width > 2 ? 1 + static_cast<int>(random() % static_cast<uint32_t>(width - 1)) : 0);
        const int y =
            rect.top() + (height > 2 ? 1 + static_cast<int>(random() % static_cast<uint32_t>(height - 1)) : 0);
        const bool couldSave = id == SaveButton && widget->visible() && editorState.mapLoaded;
        const bool couldBuild = id == ConvertButton && widget->visible();
        editor().mouseDown(x, y);
        if (id == ConfirmButton && editorState.mapLoaded) {
            ++loads;
        }
        saves += couldSave ? 1 : 0;
        packages += couldBuild && widgetList.byId(ConvertDoneLabel)->visible() ? 1 : 0;
        if (random() % 5 == 0) {
            const int dx = static_cast<int>(random() % 200) - 100;
            const int dy = static_cast<int>(random() % 200) - 100;
            editor().mouseMove(x + dx, y + dy);
        }
        editor().mouseUp(x, y);
    }

    void Keys() {
        const int keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN};
        const int key = keys[random() % 4];
        standin::test::setKeyDown(key, random() % 3 != 0);
        OnKeys();
        if (random() % 4 == 0) {
            standin::test::releaseAllKeys();
        }
    }

    // A key pressed with or without Ctrl and Shift: undo, redo, save, brushes, brush sizes.
    void KeyPress() {
        const int keys[] = {'Z', 'Y', 'S', '1', '2', '3', '4', '5', VK_OEM_4, VK_OEM_6, VK_ADD, VK_SUBTRACT, 'Q'};
        const int key = keys[random() % 13];
        const bool ctrl = random() % 2 != 0;
        const bool shift = random() % 4 == 0;
        const int repeat = random() % 8 == 0 ? 5 : 1;
        if (key == 'S' && ctrl && editorState.mapLoaded && Visible(SaveButton)) {
            ++saves;
        }
        editor().key(key, ctrl, shift, repeat);
    }

    static bool Visible(int32_t id) {
        const Widget* widget = widgetList.byId(id);
        return widget != nullptr && widget->visible();
    }

    support::EditorSession& editor() { return *session; }

    std::unique_ptr<support::EditorSession>& session;
    std::mt19937 random;
};

// VELL_SOAK_SECONDS sets the time; 0 stops at MinEvents.
std::chrono::seconds TimeBudget() {
    const char* text = std::getenv("VELL_SOAK_SECONDS");
    return std::chrono::seconds(text ? std::strtol(text, nullptr, 10) : DefaultSeconds);
}

uint32_t Seed() {
    const char* text = std::getenv("VELL_SOAK_SEED");
    return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : DefaultSeed;
}

TEST_F(SoakTest, RandomInputLeaksNothingAndLeavesEveryFileReadable) {
    const uint32_t seed = Seed();
    RecordProperty("seed", std::to_string(seed));
    const int objectsBeforeStart = standin::test::liveGdiObjects();
    startEditor();
    const int objectsAtStart = standin::test::liveGdiObjects();
    RandomUser user(editor, seed);

    long long heapAtSettle = 0;
    const auto end = std::chrono::steady_clock::now() + TimeBudget();
    int events = 0;
    for (int event = 1; event <= EventCount; ++event) {
        events = event;
        user.step();
        if (event % 1000 == 0) {
            for (const support::CaughtMessageBox& box : messages.boxes()) {
                ASSERT_EQ(box.caption, "Editor") << "event " << event;
            }
            messages.clear();
            // Besides what start made: the loaded map's picture, and zoomed in or out its copy at
            // that cell size; once the overview was shown, its sheet.
            const int picture = editorState.loadedMap < NoMapLoaded ? 1 : 0;
            const int scaledCopy = picture && editorState.cellSize != 10 ? 1 : 0;
            const int sheet = OverviewHoldsSheet() ? 1 : 0;
            ASSERT_LE(standin::test::liveGdiObjects(), objectsAtStart + picture + scaledCopy + sheet)
                << "after event " << event << ", seed " << seed;
        }
        if (event % RestartEvents == 0 && event >= MinEvents && std::chrono::steady_clock::now() >= end) break;
        if (event % RestartEvents == 0 && event < EventCount) {
            standin::test::releaseAllKeys();
            stopEditor();
            ASSERT_EQ(standin::test::liveGdiObjects(), objectsBeforeStart) << "after event " << event;
            startEditor();
            ASSERT_EQ(standin::test::liveGdiObjects(), objectsAtStart);
        }
        if (event == SettleEvents) {
            heapAtSettle = HeapWithoutMapPicture();
        }
    }
    standin::test::releaseAllKeys();
    messages.clear();
    const long long heapAtEnd = HeapWithoutMapPicture();
    EXPECT_LE(heapAtEnd - heapAtSettle, HeapTolerance) << "heap at event " << SettleEvents << ": " << heapAtSettle
                                                       << ", at the end: " << heapAtEnd << ", seed " << seed;

    stopEditor();
    EXPECT_EQ(standin::test::liveGdiObjects(), objectsBeforeStart);
    // The run must have reached the file operations it is meant to stress: about four loads and
    // saves in every thousand events.
    EXPECT_GT(user.loads, events / 1000);
    EXPECT_GT(user.saves, events / 5000);
    EXPECT_GE(user.packages, 1);
    std::printf("seed %u: %d events, %d loads, %d saves, %d packages built\n", seed, events, user.loads, user.saves,
                user.packages);

    for (const char* name : {"M00.map", "M01.map", "M02.map", "M03.map"}) {
        SCOPED_TRACE(name);
        const Bytes bytes = ReadFileBytes(name);
        AreaMapRecord record;
        EXPECT_EQ(ReadAreaMap(bytes.data(), bytes.size(), record), AreaMapResult::Ok);
    }
    EXPECT_EQ(ReadFileBytes("M03.map").size(), AreaMapWrittenSize(96, 80) + 777);
    EXPECT_EQ(ReadFileBytes("M04.map"), damaged);
    EXPECT_EQ(ReadFileBytes("M05.map"), Bytes(10, 4));
    if (support::FileExists("M.srf")) {
        Bytes expected = prefix;
        expected.insert(expected.end(), picture.begin(), picture.end());
        EXPECT_EQ(ReadFileBytes("M.srf"), expected);
    }
}

}  // namespace
