// The editor's start and end hooks: the engine OnAppCreate makes, the start values and the
// offscreen surface once the window exists, and an end that releases only what exists.
#include "editor/editor_state.h"
#include "editor/images.h"
#include "shell/engine_hooks.h"
#include "shell/game_engine.h"
#include "tests/support/message_box_catcher.h"
#include "tests/support/temp_folder.h"
#include "widgets/widget_list.h"

#include <gtest/gtest.h>

namespace {

// Takes the editor through its life in the order OnAppCreate, createWindow, DestroyWindow,
// OnAppEnd, and also through shorter paths that leave steps out. After a step the tests read the
// shared globals: editorState, which owns the engine and the offscreen surface, the current
// engine, the skin images and the widget list. Since these globals outlive a test, the fixture
// resets them before and after it. The name below serves as both window class and window title.
constexpr const char* EditorName = "Vellmark - Area Editor";

class AppLifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        widgetList.clear();
        editorState = EditorState{};
    }

    void TearDown() override {
        // The first argument is the class name, so this finds a window that a failed test left
        // open.
        HWND window = FindWindowA(EditorName, nullptr);
        if (window != nullptr) DestroyWindow(window);
        // Destroying the window may already have released the engine, so this is checked after it.
        if (editorState.engine != nullptr) OnAppEnd();
        MSG message;
        // Takes out a leftover WM_QUIT, which would otherwise stay in this thread's queue for the
        // next test.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
        // Windows refuses to unregister a class that still has a window, so this follows
        // DestroyWindow.
        UnregisterClassA(EditorName, instance);
        widgetList.clear();
        editorState = EditorState{};
    }

    // Ends the window the way closing it does and takes the quit message it leaves.
    void destroyWindow(HWND window) {
        ASSERT_TRUE(DestroyWindow(window));
        MSG message = {};
        // Remembers a WM_QUIT while the loop goes on: PeekMessageA returns nonzero for it too,
        // unlike GetMessage, so the queue is emptied completely.
        bool quit = false;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) quit = quit || message.message == WM_QUIT;
        EXPECT_TRUE(quit);
    }

    support::TempFolder folder;
    support::MessageBoxCatcher messages;
    HINSTANCE instance = GetModuleHandleA(nullptr);
};

TEST_F(AppLifecycle, CreateMakesTheEngineWithTheEditorsSettings) {
    ASSERT_TRUE(OnAppCreate(instance));
    // Borrowed from editorState; the pointer dangles after OnAppEnd, so the checks after that call
    // read the globals instead.
    GameEngine* engine = editorState.engine.get();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(GameEngine::currentEngine(), engine);
    EXPECT_EQ(editorState.instance, instance);
    EXPECT_STREQ(engine->windowClassName(), EditorName);
    EXPECT_STREQ(engine->windowTitle(), EditorName);
    EXPECT_EQ(engine->iconResource(), 1000);
    EXPECT_EQ(engine->smallIconResource(), 1001);
    EXPECT_EQ(engine->clientWidth(), 950);
    EXPECT_EQ(engine->clientHeight(), 705);
    EXPECT_EQ(engine->frameDelayMs(), 25);
    EXPECT_TRUE(engine->isSleeping());
    // OnAppCreate makes the engine without a window; createWindow is a separate step.
    EXPECT_EQ(engine->windowHandle(), nullptr);

    OnAppEnd();
    EXPECT_EQ(editorState.engine, nullptr);
    EXPECT_EQ(GameEngine::currentEngine(), nullptr);
}

TEST_F(AppLifecycle, WindowCreationSetsTheStartValuesAndTheOffscreenSurface) {
    // Fills the state with values other than the expected ones, so that the checks below prove
    // that window creation set them and not that they were there from SetUp.
    for (int row = 0; row < 64; ++row)
        for (int column = 0; column < 64; ++column) GridCell(row, column) = 7;
    editorState.loadedMap = 3;
    editorState.chosenMap = 9;
    editorState.scrollX = 5;
    editorState.scrollY = 6;
    editorState.mapWidth = 96;
    editorState.mapHeight = 80;

    ASSERT_TRUE(OnAppCreate(instance));
    // SW_HIDE keeps the window off the screen. The start values and the surface must be ready when
    // this call returns, as no message loop runs before the checks.
    ASSERT_TRUE(editorState.engine->createWindow(SW_HIDE));
    HWND window = editorState.engine->windowHandle();
    ASSERT_NE(window, nullptr);

    // Counting gives one failure with a total instead of one for each wrong cell.
    int nonZero = 0;
    for (int32_t cell : editorState.grid) nonZero += cell != 0 ? 1 : 0;
    EXPECT_EQ(nonZero, 0);
    EXPECT_EQ(editorState.mapWidth, 64);
    EXPECT_EQ(editorState.mapHeight, 64);
    EXPECT_EQ(editorState.loadedMap, 24);
    EXPECT_EQ(editorState.chosenMap, 1);
    EXPECT_EQ(editorState.cellSize, 10);
    EXPECT_EQ(editorState.scrollX, 0);
    EXPECT_EQ(editorState.scrollY, 0);
    EXPECT_FALSE(editorState.mapLoaded);
    EXPECT_EQ(widgetList.size(), 21);

    RECT client = {};
    // The client area is measured because the whole window also includes its frame and title bar.
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, 950);
    EXPECT_EQ(client.bottom - client.top, 705);

    // The offscreen bitmap has the client size and is the surface of the offscreen context.
    ASSERT_NE(editorState.offscreenDc, nullptr);
    ASSERT_NE(editorState.offscreenBitmap, nullptr);
    BITMAP info = {};
    ASSERT_NE(GetObjectA(editorState.offscreenBitmap, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 950);
    EXPECT_EQ(info.bmHeight, 705);
    // GetPixel gives CLR_INVALID outside the selected bitmap. With 950 by 705 pixels the last
    // valid one is (949, 704), while x = 950 or y = 705 is just outside; a new memory context,
    // with its 1 by 1 bitmap, would fail here.
    EXPECT_NE(GetPixel(editorState.offscreenDc, 949, 704), CLR_INVALID);
    EXPECT_EQ(GetPixel(editorState.offscreenDc, 950, 704), CLR_INVALID);
    EXPECT_EQ(GetPixel(editorState.offscreenDc, 949, 705), CLR_INVALID);
    EXPECT_NE(SkinImages[PanelBackground], nullptr);

    // Closing the window must release everything by itself; the OnAppEnd further down then finds
    // nothing left and has to cope with that.
    destroyWindow(window);
    EXPECT_EQ(editorState.offscreenDc, nullptr);
    EXPECT_EQ(editorState.offscreenBitmap, nullptr);
    EXPECT_EQ(editorState.engine, nullptr);
    EXPECT_EQ(GameEngine::currentEngine(), nullptr);
    for (const auto& image : SkinImages) EXPECT_EQ(image, nullptr);
    EXPECT_EQ(UnnumberedMapImage, nullptr);

    OnAppEnd();
    EXPECT_EQ(editorState.engine, nullptr);
}

TEST_F(AppLifecycle, EndWithoutAStartReleasesNothingAndMayRunTwice) {
    // An engine that the editor does not own stays untouched.
    GameEngine other(instance, "Other", "Other", 1, 2, 3, 4);
    OnAppEnd();
    OnAppEnd();
    // OnAppEnd has to go by the engine editorState owns, not by the current one, which here is a
    // local object of the test.
    EXPECT_EQ(GameEngine::currentEngine(), &other);
    EXPECT_EQ(editorState.engine, nullptr);
    EXPECT_EQ(editorState.offscreenDc, nullptr);
    EXPECT_EQ(editorState.offscreenBitmap, nullptr);
    EXPECT_EQ(SkinImages[PanelBackground], nullptr);
}

TEST_F(AppLifecycle, EndAfterCreateWithoutAWindowReleasesTheEngineOnly) {
    ASSERT_TRUE(OnAppCreate(instance));
    OnAppEnd();
    EXPECT_EQ(editorState.engine, nullptr);
    EXPECT_EQ(GameEngine::currentEngine(), nullptr);
    // The offscreen context is made with the window, so on this path there is none to release.
    EXPECT_EQ(editorState.offscreenDc, nullptr);
    EXPECT_EQ(FindWindowA(EditorName, nullptr), nullptr);
    OnAppEnd();
    EXPECT_EQ(editorState.engine, nullptr);
}

}  // namespace
