// What only the stand-in's own GDI can show: its live object count, safe failure on stale and
// foreign handles, window DCs, and DrawTextA taking its text as Windows-1250.
#include "platform/standin_test.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

HBITMAP makeDib(int width, int height, void** bits = nullptr) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height stores the rows from the top down, so the first pixel in memory is the top
    // left one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* ignored = nullptr;
    // Callers that don't need the pixels pass no pointer, and the address then goes into a local
    // that is dropped.
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits ? bits : &ignored, nullptr, 0);
}

TEST(GdiObjects, DrawingLeavesNoObjectBehind) {
    const int start = standin::test::liveGdiObjects();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HDC sourceDc = CreateCompatibleDC(screen);
    HBITMAP target = CreateCompatibleBitmap(screen, 32, 32);
    HBITMAP source = makeDib(8, 8);
    // The five are the screen DC, the two memory DCs and the two bitmaps; a DC from GetDC counts
    // too.
    EXPECT_EQ(standin::test::liveGdiObjects(), start + 5);
    HGDIOBJ keptTarget = SelectObject(dc, target);
    HGDIOBJ keptSource = SelectObject(sourceDc, source);
    for (int i = 0; i < 50; ++i) {
        HBRUSH brush = CreateSolidBrush(RGB(i, 0, 0));
        // The remainder keeps the left edge inside the bitmap: at i = 40 the rectangle starts at
        // column 8.
        RECT r{i % 32, 0, 32, 32};
        FillRect(dc, &r, brush);
        DeleteObject(brush);
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, i, 0));
        HGDIOBJ previous = SelectObject(dc, pen);
        MoveToEx(dc, 0, i % 32, nullptr);
        LineTo(dc, 31, 31 - i % 32);
        // The pen has to leave the DC before it is deleted, otherwise it would stay alive as long
        // as the DC holds it.
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
    BitBlt(dc, 3, 3, 8, 8, sourceDc, 0, 0, SRCCOPY);
    TransparentBlt(dc, 5, 5, 8, 8, sourceDc, 0, 0, 8, 8, RGB(255, 0, 255));
    RECT text{0, 0, 32, 32};
    // The text is split after \xE1 because d is a hexadecimal digit and would be taken into the
    // escape.
    DrawTextA(dc,
              "\x8E\xE1"
              "dn\xE1",
              -1, &text, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(standin::test::liveGdiObjects(), start + 5);

    // With the original bitmaps back in place, target and source are selected nowhere and go as
    // soon as they are deleted.
    SelectObject(dc, keptTarget);
    SelectObject(sourceDc, keptSource);
    EXPECT_TRUE(DeleteObject(target));
    EXPECT_TRUE(DeleteObject(source));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteDC(sourceDc));
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(standin::test::liveGdiObjects(), start);
}

// Large pixel blocks live outside the C heap; the count that leak checks add to the heap's figure
// follows them from creation to deletion.
TEST(GdiObjects, MappedPixelMemoryIsCountedUntilTheBitmapGoes) {
    const size_t start = standin::test::mappedPixelMemory();
    HBITMAP small = makeDib(16, 16);
    EXPECT_EQ(standin::test::mappedPixelMemory(), start) << "a small block comes from the heap";
    HBITMAP large = makeDib(950, 705);
    ASSERT_NE(large, nullptr);
    HDC screen = GetDC(nullptr);
    HBITMAP picture = CreateCompatibleBitmap(screen, 960, 800);
    ReleaseDC(nullptr, screen);
    ASSERT_NE(picture, nullptr);
    // At four bytes a pixel this is 2,679,000 + 3,072,000 = 5,751,000 bytes, with nothing added
    // for the small bitmap.
    EXPECT_EQ(standin::test::mappedPixelMemory(), start + size_t(950) * 705 * 4 + size_t(960) * 800 * 4);
    EXPECT_TRUE(DeleteObject(large));
    EXPECT_EQ(standin::test::mappedPixelMemory(), start + size_t(960) * 800 * 4);
    EXPECT_TRUE(DeleteObject(picture));
    EXPECT_TRUE(DeleteObject(small));
    EXPECT_EQ(standin::test::mappedPixelMemory(), start);
}

TEST(GdiObjects, AnObjectDeletedWhileSelectedGoesWithItsLastDc) {
    const int start = standin::test::liveGdiObjects();
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HBITMAP bitmap = makeDib(4, 4);
    // The brush sits in both DCs and the bitmap only in the first, so deleting the first DC ends
    // one of them and not the other.
    SelectObject(first, brush);
    SelectObject(second, brush);
    SelectObject(first, bitmap);
    // Deletion reports success at once, but the object lives on until the last DC holding it is
    // gone.
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(standin::test::liveGdiObjects(), start + 4) << "both still selected";

    EXPECT_TRUE(DeleteDC(first));
    EXPECT_EQ(standin::test::liveGdiObjects(), start + 2) << "the bitmap went with its DC, the brush stays";
    RECT r{0, 0, 1, 1};
    EXPECT_NE(FillRect(second, &r, brush), 0) << "the brush is still usable where it is selected";
    EXPECT_TRUE(DeleteDC(second));
    EXPECT_EQ(standin::test::liveGdiObjects(), start);
    HDC third = CreateCompatibleDC(nullptr);
    // The old handles are tried on a new DC to show that neither can be used again after its
    // object has gone.
    EXPECT_EQ(FillRect(third, &r, brush), 0) << "gone for good";
    EXPECT_EQ(SelectObject(third, bitmap), nullptr);
    DeleteDC(third);
}

TEST(GdiObjects, StaleAndForeignHandlesFailSafely) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = makeDib(4, 4);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HDC deadDc = CreateCompatibleDC(nullptr);
    DeleteDC(deadDc);
    HBITMAP deadBitmap = makeDib(2, 2);
    DeleteObject(deadBitmap);
    HBRUSH deadBrush = CreateSolidBrush(0);
    DeleteObject(deadBrush);
    // The address of a local variable stands for a handle that GDI did not give out.
    int notAnObject = 0;
    auto foreign = reinterpret_cast<HDC>(&notAnObject);
    HGDIOBJ kept = SelectObject(dc, bitmap);
    ASSERT_NE(kept, nullptr);
    // Taken after the dead objects are gone, so a call below that creates or frees something by
    // mistake changes the count.
    const int start = standin::test::liveGdiObjects();

    RECT r{0, 0, 4, 4};
    // Four kinds of bad DC: null, deleted, foreign, and a live brush passed as a DC, which must be
    // refused for its kind.
    for (HDC bad : {HDC(nullptr), deadDc, foreign, reinterpret_cast<HDC>(brush)}) {
        EXPECT_EQ(FillRect(bad, &r, brush), 0);
        EXPECT_EQ(SelectObject(bad, pen), nullptr);
        EXPECT_FALSE(MoveToEx(bad, 0, 0, nullptr));
        EXPECT_FALSE(LineTo(bad, 3, 3));
        EXPECT_FALSE(BitBlt(bad, 0, 0, 2, 2, dc, 0, 0, SRCCOPY));
        EXPECT_FALSE(BitBlt(dc, 0, 0, 2, 2, bad, 0, 0, SRCCOPY));
        EXPECT_FALSE(TransparentBlt(dc, 0, 0, 2, 2, bad, 0, 0, 2, 2, 0));
        EXPECT_EQ(GetPixel(bad, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetPixel(bad, 0, 0, 0), CLR_INVALID);
        EXPECT_EQ(SetBkMode(bad, TRANSPARENT), 0);
        EXPECT_EQ(SetTextColor(bad, 0), CLR_INVALID);
        EXPECT_EQ(DrawTextA(bad, "x", -1, &r, DT_SINGLELINE), 0);
        EXPECT_FALSE(DeleteDC(bad));
        // Null is a valid argument here and asks for a DC compatible with the screen, so the
        // foreign handle takes its place.
        EXPECT_EQ(CreateCompatibleDC(bad == nullptr ? foreign : bad), nullptr);
        EXPECT_EQ(CreateCompatibleBitmap(bad, 2, 2), nullptr);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        EXPECT_EQ(GetDIBits(bad, bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS), 0);
    }
    // The live DC is in this list because it is no object that can be selected, and DeleteObject
    // must not remove it.
    for (HGDIOBJ bad :
         {HGDIOBJ(nullptr), HGDIOBJ(deadBitmap), HGDIOBJ(deadBrush), HGDIOBJ(&notAnObject), HGDIOBJ(dc)}) {
        EXPECT_EQ(SelectObject(dc, bad), nullptr);
        EXPECT_FALSE(DeleteObject(bad));
        BITMAP info{};
        EXPECT_EQ(GetObjectA(bad, sizeof info, &info), 0);
        EXPECT_EQ(FillRect(dc, &r, reinterpret_cast<HBRUSH>(bad)), 0);
    }
    EXPECT_EQ(standin::test::liveGdiObjects(), start);
    // SelectObject returns what was selected before, so getting the bitmap back proves that no
    // refused call replaced it.
    EXPECT_EQ(SelectObject(dc, kept), bitmap) << "the DC kept its bitmap through it all";

    DeleteObject(bitmap);
    DeleteObject(brush);
    DeleteObject(pen);
    DeleteDC(dc);
}

class WindowDc : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "GdiStandinTest";
        ASSERT_NE(RegisterClassExA(&wc), 0);
        window =
            CreateWindowExA(0, "GdiStandinTest", "GDI", WS_POPUP, 0, 0, 40, 30, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override { standin::test::resetWindows(); }
    HWND window = nullptr;
};

// A window of the editor's size keeps its surface in mapped memory (made present in one call
// rather than a page fault at a time), counted like a picture's until the window goes.
TEST_F(WindowDc, ALargeWindowSurfaceIsMappedMemoryUntilTheWindowGoes) {
    // The fixture's own window already exists at this point, so the difference belongs to the
    // large one alone.
    const size_t start = standin::test::mappedPixelMemory();
    HWND large =
        CreateWindowExA(0, "GdiStandinTest", "GDI", WS_POPUP, 0, 0, 950, 705, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(standin::test::mappedPixelMemory(), start + size_t(950) * 705 * 4);
    EXPECT_TRUE(DestroyWindow(large));
    EXPECT_EQ(standin::test::mappedPixelMemory(), start);
}

TEST_F(WindowDc, DrawsOntoTheWindowAndCannotBeDeletedOrGivenABitmap) {
    const int start = standin::test::liveGdiObjects();
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    HBITMAP bitmap = makeDib(4, 4);
    // A window DC draws on the window's own surface, so it takes no bitmap, and it is given back
    // with ReleaseDC, not DeleteDC.
    EXPECT_EQ(SelectObject(dc, bitmap), nullptr);
    EXPECT_FALSE(DeleteDC(dc));

    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    // The right and bottom edges are excluded, so this fills columns 2, 3 and 4 of row 3.
    RECT r{2, 3, 5, 4};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    EXPECT_EQ(GetPixel(dc, 2, 3), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(dc, 40, 0), CLR_INVALID) << "the client area ends at 40";
    EXPECT_EQ(ReleaseDC(window, dc), 1);

    int width = 0, height = 0;
    std::vector<uint32_t> pixels = standin::test::windowPixels(window, &width, &height);
    ASSERT_EQ(width, 40);
    ASSERT_EQ(height, 30);
    // Row 3, column 2 is index 3 * 40 + 2 = 122. Indexes 122 and 124 are painted and 125 is just
    // outside; the mask drops the top byte, which holds no colour.
    EXPECT_EQ(pixels[3 * 40 + 2] & 0xFFFFFF, 0x0A141Eu);
    EXPECT_EQ(pixels[3 * 40 + 4] & 0xFFFFFF, 0x0A141Eu);
    EXPECT_NE(pixels[3 * 40 + 5] & 0xFFFFFF, 0x0A141Eu);
    DeleteObject(bitmap);
    EXPECT_EQ(standin::test::liveGdiObjects(), start);
}

TEST(DrawTextA, TakesItsTextAsWindows1250) {
    // The bytes match the wide text below: 0x8E is U+017D, 0xE1 is U+00E1, 0xEC is U+011B and 0x9E
    // is U+017E.
    const char* narrow = "\x8E\xE1"
                         "dn\xE1 budova ani v\xEC\x9E";
    const WCHAR wide[] = {0x17D, 0xE1, 'd', 'n', 0xE1, ' ', 'b', 'u',   'd',   'o', 'v',
                          'a',   ' ',  'a', 'n', 'i',  ' ', 'v', 0x11B, 0x17E, 0};
    void* bits = nullptr;
    HBITMAP bitmap = makeDib(200, 40, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ kept = SelectObject(dc, bitmap);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    // DT_CALCRECT draws nothing and shrinks the rectangle to the text, so right becomes the
    // measured width.
    RECT measuredNarrow{0, 0, 1000, 100}, measuredWide{0, 0, 1000, 100};
    EXPECT_EQ(DrawTextA(dc, narrow, -1, &measuredNarrow, DT_SINGLELINE | DT_CALCRECT),
              DrawTextW(dc, wide, -1, &measuredWide, DT_SINGLELINE | DT_CALCRECT));
    // Without this check, two texts that both measured nothing would pass as equal.
    EXPECT_GT(measuredNarrow.right, 0);
    EXPECT_EQ(measuredNarrow.right, measuredWide.right);

    auto* pixels = static_cast<uint32_t*>(bits);
    RECT r{0, 0, 200, 40};
    DrawTextW(dc, wide, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    // Both drawings use the same bitmap memory, so the first must be copied out before it is
    // painted over.
    std::vector<uint32_t> fromWide(pixels, pixels + 200 * 40);
    RECT black{0, 0, 200, 40};
    HBRUSH brush = CreateSolidBrush(0);
    // The background mode is transparent, so the first text would show through the second if it
    // weren't cleared.
    FillRect(dc, &black, brush);
    DeleteObject(brush);
    DrawTextA(dc, narrow, -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + 200 * 40), fromWide);

    SelectObject(dc, kept);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

}  // namespace
