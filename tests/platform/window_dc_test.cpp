// Window device contexts, checked against the stand-in and a real Win32 alike: default handling
// erases with the class brush, a window DC's drawing stays in the window, BeginPaint reports the
// invalid rectangle, and a DC is released once.
#include "platform/win32.h"

#include <gtest/gtest.h>

namespace {

// These tests put up a 50 by 40 popup window with a dark blue class brush and check its pixels and
// its paint rectangle. The window procedure answers WM_PAINT itself and leaves the rectangle it
// was given in this global, while default handling does the rest, erasing included. UpdateWindow
// calls the procedure directly, so a test can read the rectangle as soon as it returns.
RECT lastPaint{};

LRESULT CALLBACK PaintRecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint also validates the window; without it WM_PAINT would keep coming back.
        BeginPaint(window, &paint);
        lastPaint = paint.rcPaint;
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class WindowDc : public ::testing::Test {
protected:
    void SetUp() override {
        background = CreateSolidBrush(RGB(0, 0, 128));
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = PaintRecordingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hbrBackground = background;
        wc.lpszClassName = "VellWindowDcTest";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        window = CreateWindowExA(0, "VellWindowDcTest", "", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        // Painting now leaves nothing invalid, so a test later sees only the area it invalidates
        // itself.
        UpdateWindow(window);
    }

    void TearDown() override {
        // The window goes before its class, because a class cannot be unregistered while a window
        // still uses it.
        DestroyWindow(window);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {}
        UnregisterClassA("VellWindowDcTest", GetModuleHandleA(nullptr));
        DeleteObject(background);
    }

    HBRUSH background = nullptr;
    HWND window = nullptr;
};

TEST_F(WindowDc, AShownWindowIsErasedWithItsClassBrush) {
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 128));
    EXPECT_EQ(GetPixel(dc, 49, 39), RGB(0, 0, 128));
    EXPECT_EQ(ReleaseDC(window, dc), 1);
}

TEST_F(WindowDc, DrawingThroughAWindowDcStaysInTheWindow) {
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    RECT r{0, 0, 10, 10};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(ReleaseDC(window, dc), 0) << "a DC is released once";

    HDC again = GetDC(window);
    ASSERT_NE(again, nullptr);
    // FillRect leaves out the right and bottom edges: (9, 9) is the last pixel painted and (10,
    // 10) still shows the class brush.
    EXPECT_EQ(GetPixel(again, 9, 9), RGB(1, 2, 3));
    EXPECT_EQ(GetPixel(again, 10, 10), RGB(0, 0, 128));
    ReleaseDC(window, again);
}

TEST_F(WindowDc, BeginPaintReportsTheInvalidRectangle) {
    RECT part{5, 6, 15, 16};
    ASSERT_TRUE(InvalidateRect(window, &part, FALSE));
    // Cleared so that the rectangle from the first paint cannot be taken for the new one.
    lastPaint = RECT{};
    UpdateWindow(window);
    EXPECT_EQ(lastPaint.left, 5);
    EXPECT_EQ(lastPaint.top, 6);
    EXPECT_EQ(lastPaint.right, 15);
    EXPECT_EQ(lastPaint.bottom, 16);

    RECT beyond{40, 30, 500, 500};
    InvalidateRect(window, &beyond, FALSE);
    UpdateWindow(window);
    EXPECT_EQ(lastPaint.right, 50) << "clipped to the client area";
    EXPECT_EQ(lastPaint.bottom, 40);
}

}  // namespace
