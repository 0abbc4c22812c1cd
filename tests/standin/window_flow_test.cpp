// The stand-in's window flow as only its test hooks can show it: the client size the program's
// frame arithmetic expects, activation flags on minimising, what the backend is asked to show,
// and a reset that leaves nothing behind.
#include "platform/standin_test.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace standin;

std::vector<MSG> heard;

// Records the message before handling it, so those passed on to the default procedure are kept
// too. Time and cursor point are stored as zero, since a window procedure does not receive them.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    heard.push_back(MSG{window, message, wParam, lParam, 0, {}});
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 200));
        // Larger than the windows made here, so the fill reaches every client pixel and relies on
        // clipping at the edges.
        RECT all{0, 0, 10000, 10000};
        FillRect(dc, &all, brush);
        // FillRect takes the brush without selecting it into the DC, so it can go at once. A brush
        // left behind would upset the tests that compare GDI counts.
        DeleteObject(brush);
        // Ends the paint cycle begun above; BeginPaint has marked the area valid, so WM_PAINT does
        // not keep coming back.
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowFlow : public ::testing::Test {
protected:
    // The reset comes first because registering a class name that still exists fails. The GDI
    // count is taken last, so that whatever registration creates belongs to the baseline and not
    // to a test.
    void SetUp() override {
        test::resetWindows();
        heard.clear();
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        // Win32 takes a system colour index plus one in place of a brush handle; the one keeps
        // index 0 apart from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = "VellFlow";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        gdiAtStart = test::liveGdiObjects();
    }

    void TearDown() override { test::resetWindows(); }

    // The main window as the program makes it: the outer size from the system metrics.
    HWND CreateMain(int clientWidth = 950, int clientHeight = 705) {
        // The frame counts on both sides, the caption once. With a frame 3 wide, a client width of
        // 950 gives an outer width of 956.
        int width = clientWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
        int height = clientHeight + 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION);
        return CreateWindowExA(0, "VellFlow", "Vellmark - Area Editor", WS_POPUPWINDOW | WS_DLGFRAME | WS_MINIMIZEBOX,
                               10, 10, width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }

    // Keeps the whole wParam in order of arrival: the low word holds the activation state, the
    // high word the minimised flag, and the tests compare both.
    static std::vector<WPARAM> Activations() {
        std::vector<WPARAM> found;
        for (const MSG& m : heard) {
            if (m.message == WM_ACTIVATE) {
                found.push_back(m.wParam);
            }
        }
        return found;
    }

    static uint32_t PixelAt(HWND window, int x, int y) {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels = test::windowPixels(window, &width, &height);
        // Pixels lie row by row from the top. A point beyond the right or bottom edge gives a
        // value with a non-zero top byte, which equals none of the colours expected here.
        return x < width && y < height ? pixels[static_cast<size_t>(y) * width + x] : 0xDEADBEEF;
    }

    int gdiAtStart = 0;
};

TEST_F(WindowFlow, TheClientAreaIsTheOuterSizeLessTheFrameTheMetricsDescribe) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
    HWND window = CreateMain();
    ASSERT_NE(window, nullptr);
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 950);
    EXPECT_EQ(client.bottom, 705);
    RECT outer{};
    ASSERT_TRUE(GetWindowRect(window, &outer));
    EXPECT_EQ(outer.left, 10);
    EXPECT_EQ(outer.right - outer.left, 950 + 2 * GetSystemMetrics(SM_CXDLGFRAME));

    HWND popup = CreateWindowExA(0, "VellFlow", "", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(GetClientRect(popup, &client));
    EXPECT_EQ(client.right, 64) << "a bare pop-up has no frame";
    EXPECT_EQ(client.bottom, 48);
    int width = 0;
    int height = 0;
    // Read before the window is shown or painted, so the surface must have its size from creation
    // on.
    test::windowPixels(window, &width, &height);
    EXPECT_EQ(width, 950) << "the backend shows a surface of the client size";
    EXPECT_EQ(height, 705);
}

TEST_F(WindowFlow, ShowingActivatesSynchronouslyAndMinimisingDeactivatesWithTheFlag) {
    HWND window = CreateMain();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(test::windowShown(window));
    ShowWindow(window, SW_SHOWDEFAULT);
    EXPECT_TRUE(test::windowShown(window));
    // No message loop runs between the call and this check, so WM_ACTIVATE must be sent directly,
    // not left in the queue.
    ASSERT_EQ(Activations(), std::vector<WPARAM>{WA_ACTIVE});
    EXPECT_EQ(GetActiveWindow(), window);

    heard.clear();
    ShowWindow(window, SW_MINIMIZE);
    // Low word 0 for inactive, high word 1 for minimised: 0x10000 in all. Hiding the window,
    // further down, gives a plain 0.
    EXPECT_EQ(Activations(), std::vector<WPARAM>{MAKEWPARAM(WA_INACTIVE, 1)});
    EXPECT_EQ(GetActiveWindow(), nullptr);

    heard.clear();
    ShowWindow(window, SW_RESTORE);
    EXPECT_EQ(Activations(), std::vector<WPARAM>{WA_ACTIVE});
    EXPECT_EQ(GetActiveWindow(), window);

    heard.clear();
    ShowWindow(window, SW_HIDE);
    EXPECT_FALSE(test::windowShown(window));
    EXPECT_EQ(Activations(), std::vector<WPARAM>{WA_INACTIVE});
}

TEST_F(WindowFlow, UpdatePaintsTheNewWindowAndTheBackendShowsIt) {
    HWND window = CreateMain(40, 30);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOW);
    // Compared as a difference, so that a present made by showing the window does not matter.
    // UpdateWindow sends WM_PAINT past the queue, and the finished paint adds exactly one.
    int before = test::presentCount(window);
    UpdateWindow(window);
    EXPECT_EQ(test::presentCount(window), before + 1);
    // RGB(0, 0, 200) is 0xC80000 as a COLORREF, with blue in the high byte; the backend's pixels
    // hold red there, so the same blue reads 0x0000C8.
    EXPECT_EQ(PixelAt(window, 0, 0), 0x0000C8u);
    EXPECT_EQ(PixelAt(window, 39, 29), 0x0000C8u);
}

TEST_F(WindowFlow, AWindowDcShowsItsDrawingWhenReleasedAndOnlyThen) {
    HWND window = CreateMain(20, 20);
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{0, 0, 5, 5};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    EXPECT_EQ(test::presentCount(window), 0);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(test::presentCount(window), 1);
    EXPECT_EQ(PixelAt(window, 4, 4), 0xFF0000u);
    // FillRect leaves out the right and bottom edges: 0 to 4 are red, and 5 still has the white of
    // the untouched surface.
    EXPECT_EQ(PixelAt(window, 5, 5), 0xFFFFFFu);

    HDC idle = GetDC(window);
    EXPECT_EQ(ReleaseDC(window, idle), 1);
    EXPECT_EQ(test::presentCount(window), 1) << "nothing drawn, nothing to show";
    EXPECT_EQ(ReleaseDC(window, idle), 0) << "a DC is released once";
    EXPECT_EQ(test::liveGdiObjects(), gdiAtStart);
}

TEST_F(WindowFlow, DrawingLeftUnreleasedIsShownBeforeTheQueueIsRead) {
    HWND window = CreateMain(20, 20);
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    RECT r{0, 0, 20, 20};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    MSG msg;
    // Even a peek that removes nothing must first show pending drawing; otherwise a program that
    // keeps its DC would see no output.
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(test::presentCount(window), 1);
    EXPECT_EQ(PixelAt(window, 10, 10), 0x00FF00u);
    ReleaseDC(window, dc);
}

TEST_F(WindowFlow, DestroyingAWindowReleasesItsForgottenDcs) {
    HWND window = CreateMain(20, 20);
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    PAINTSTRUCT paint;
    // Two DCs are now open, one from GetDC and one from a paint without its EndPaint; destroying
    // the window must free both.
    ASSERT_NE(BeginPaint(window, &paint), nullptr);
    EXPECT_GT(test::liveGdiObjects(), gdiAtStart);
    DestroyWindow(window);
    EXPECT_EQ(test::liveGdiObjects(), gdiAtStart);
    EXPECT_EQ(ReleaseDC(window, dc), 0);
}

TEST_F(WindowFlow, TheScreenDcDrawsNowhereVisible) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    EXPECT_NE(memory, nullptr);
    EXPECT_NE(bitmap, nullptr);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(test::liveGdiObjects(), gdiAtStart);
}

TEST_F(WindowFlow, ResetDestroysEverythingWithoutCallingProcedures) {
    HWND window = CreateMain();
    ASSERT_NE(window, nullptr);
    // The handle is dropped on purpose: the DC, the posted message and the quit request are all
    // left for the reset to clear away.
    GetDC(window);
    PostMessageA(window, WM_USER, 0, 0);
    PostQuitMessage(5);
    heard.clear();

    test::resetWindows();
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(IsWindow(window));
    MSG msg;
    // A pending quit would also make PeekMessage return true, so this covers both the posted
    // message and the quit.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(test::liveGdiObjects(), gdiAtStart);

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = "VellFlow";
    EXPECT_NE(RegisterClassExA(&wc), 0) << "the class went with the reset";
}

TEST_F(WindowFlow, AProcedureIsRequiredForAClass) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpszClassName = "VellNoProcedure";
    // Registration returns 0, so the name stays unknown and creating a window of that class fails
    // as well.
    EXPECT_EQ(RegisterClassExA(&wc), 0);
    EXPECT_EQ(CreateWindowExA(0, "VellNoProcedure", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST_F(WindowFlow, FindWindowMatchesClassAndTitle) {
    HWND window = CreateMain();
    ASSERT_NE(window, nullptr);
    // A null class or title matches anything; when both are given, both must match.
    EXPECT_EQ(FindWindowA("VellFlow", nullptr), window);
    EXPECT_EQ(FindWindowA(nullptr, "Vellmark - Area Editor"), window);
    EXPECT_EQ(FindWindowA("VellFlow", "Another"), nullptr);
    EXPECT_EQ(FindWindowA("VellNoSuchClass", nullptr), nullptr);
}

}  // namespace
