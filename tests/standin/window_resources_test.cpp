// Resources in the stand-in: a table registered here stands for the one the build embeds, and
// the resource calls must hand out its bytes as Windows does (a bitmap starts with its info
// header); window icons come from group-icon resources holding whole .ico files.
#include "platform/standin_resources.h"
#include "platform/standin_test.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace standin;

// Builds small bitmap and icon files byte by byte, registers them as resources and checks that the
// Win32 calls find, load and decode them. The writers put the low byte first, as both formats
// require. One table holds the files together with entries pointing into them, and it is
// registered on first use and shared by the tests. Icons are checked through a window: its class
// loads the icon, and a hook returns the pixels the backend shows.
void Put16(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

// Low half first, so 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<unsigned char>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// A 24-bit bottom-up .bmp file of 2 x 2 pixels: top row red, blue; bottom row green, white.
std::vector<unsigned char> SmallBmpFile() {
    std::vector<unsigned char> f;
    Put16(f, 0x4D42);
    // File header, info header and pixels: 14 + 40 + 16 = 70 bytes. The pixels start at 54,
    // straight after the headers, as 24-bit images need no palette.
    Put32(f, 14 + 40 + 16);
    Put32(f, 0);
    Put32(f, 54);
    Put32(f, 40);
    Put32(f, 2);
    // A positive height means the bottom row is stored first.
    Put32(f, 2);
    Put16(f, 1);
    Put16(f, 24);
    Put32(f, BI_RGB);
    // Two pixels take 6 bytes, and rows are padded to a multiple of 4, so two rows of 8 bytes.
    Put32(f, 16);
    Put32(f, 0);
    Put32(f, 0);
    Put32(f, 0);
    Put32(f, 0);
    // Each pixel is stored blue, green, red: 0, 0, 255 is red.
    const unsigned char rows[] = {0, 255, 0,   255, 255, 255, 0, 0,   // bottom: green, white, padding
                                  0, 0,   255, 255, 0,   0,   0, 0};  // top: red, blue, padding
    f.insert(f.end(), std::begin(rows), std::end(rows));
    return f;
}

// An .ico file with one image; `pixel(x, y)` gives the colour (a palette index for 4 bits,
// 0xAARRGGBB for 32 bits) and `clear(x, y)` the AND mask bit, rows counted from the top.
template <typename Pixel, typename Clear>
std::vector<unsigned char> MakeIco(int size, int bits, const std::vector<uint32_t>& palette, Pixel pixel, Clear clear) {
    // The image is built before the directory, because the directory entry needs its finished
    // size.
    std::vector<unsigned char> image;
    Put32(image, 40);
    Put32(image, size);
    // An icon's header counts the colour rows and the mask rows together, hence twice the height.
    Put32(image, size * 2);
    Put16(image, 1);
    Put16(image, bits);
    Put32(image, BI_RGB);
    Put32(image, 0);
    Put32(image, 0);
    Put32(image, 0);
    Put32(image, bits <= 8 ? static_cast<uint32_t>(palette.size()) : 0);
    Put32(image, 0);
    for (uint32_t colour : palette) {
        // Written low byte first, 0xRRGGBB becomes blue, green, red and a zero, the layout of a
        // palette entry.
        Put32(image, colour & 0xFFFFFF);
    }
    // Rows are rounded up to 32 bits. For 16 pixels at 4 bits: (64 + 31) / 32 * 4 = 8 bytes; the
    // one-bit mask row takes (16 + 31) / 32 * 4 = 4.
    size_t xorStride = (static_cast<size_t>(size) * bits + 31) / 32 * 4;
    size_t andStride = (static_cast<size_t>(size) + 31) / 32 * 4;
    for (int y = size - 1; y >= 0; --y) {
        std::vector<unsigned char> row(xorStride, 0);
        for (int x = 0; x < size; ++x) {
            uint32_t value = pixel(x, y);
            if (bits == 4) {
                // Two pixels share a byte, the left one in the high half: x = 3 goes to the low
                // half of byte 1. Values must stay within 0 to 15, or they would spill into the
                // neighbour.
                row[x / 2] |= static_cast<unsigned char>(x % 2 == 0 ? value << 4 : value);
            } else {
                // Depths other than 4 are written as 4 bytes a pixel, so 32 is the only other
                // depth this helper supports.
                std::memcpy(&row[static_cast<size_t>(x) * 4], &value, 4);
            }
        }
        image.insert(image.end(), row.begin(), row.end());
    }
    for (int y = size - 1; y >= 0; --y) {
        std::vector<unsigned char> row(andStride, 0);
        for (int x = 0; x < size; ++x) {
            if (clear(x, y)) {
                // The leftmost pixel is the top bit, so x = 10 sets 0x20 in byte 1. A set bit
                // makes the pixel transparent.
                row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
            }
        }
        image.insert(image.end(), row.begin(), row.end());
    }
    std::vector<unsigned char> ico;
    Put16(ico, 0);
    Put16(ico, 1);
    Put16(ico, 1);
    ico.push_back(static_cast<unsigned char>(size));
    ico.push_back(static_cast<unsigned char>(size));
    ico.push_back(bits == 4 ? 16 : 0);
    ico.push_back(0);
    Put16(ico, 1);
    Put16(ico, bits);
    Put32(ico, static_cast<uint32_t>(image.size()));
    // The image follows the 6-byte header and the single 16-byte entry: 6 + 16 = 22.
    Put32(ico, 22);
    ico.insert(ico.end(), image.begin(), image.end());
    return ico;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector; the test of the editor's icon checks for
    // that first.
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

// The resources of this test, registered once like the build's embedded table.
struct Table {
    // The entries hold raw pointers into these vectors, so the vectors must not be changed after
    // the constructor has run.
    std::vector<unsigned char> bmpFile = SmallBmpFile();
    // A chequered pattern of black and grey with one red pixel at (3, 2), which shows whether rows
    // are flipped correctly. The top row and left column are masked out.
    std::vector<unsigned char> sixteenColours = MakeIco(
        16, 4, {0x000000, 0xC0C0C0, 0xFF0000},
        [](int x, int y) { return static_cast<uint32_t>(x == 3 && y == 2 ? 2 : (x + y) % 2); },
        [](int x, int y) { return x == 0 || y == 0; });
    // The mask marks every pixel transparent, so the colours survive only if the alpha channel is
    // used instead.
    std::vector<unsigned char> withAlpha = MakeIco(
        32, 32, {}, [](int x, int) { return x < 16 ? 0x8000FF00u : 0xFF0000FFu; }, [](int, int) { return true; });
    // Announces one 16 x 16 image but ends after 8 bytes, inside the directory entry.
    std::vector<unsigned char> broken = {0, 0, 1, 0, 1, 0, 16, 16};
    std::vector<unsigned char> editorIcon = ReadFile(VELL_SOURCE_DIR "/resources/icon_1000.ico");
    std::vector<EmbeddedResource> entries;

    Table() {
        // Type 2 is a bitmap and 14 a group icon. The bitmap is registered without its 14-byte
        // file header, as a Windows resource holds it.
        entries = {{2, 7001, bmpFile.data() + 14, bmpFile.size() - 14},
                   {14, 7002, sixteenColours.data(), sixteenColours.size()},
                   {14, 7003, withAlpha.data(), withAlpha.size()},
                   {14, 7004, broken.data(), broken.size()},
                   {14, 7005, editorIcon.data(), editorIcon.size()}};
        registerResources(entries.data(), entries.size());
    }
};

const Table& table() {
    // Built on the first call and kept until the program ends, so the registered pointers stay
    // valid across tests.
    static Table instance;
    return instance;
}

class WindowResources : public ::testing::Test {
protected:
    void SetUp() override {
        table();
        test::resetWindows();
    }
    void TearDown() override { test::resetWindows(); }

    // The icon the backend shows for a window whose class has icon resource `id`.
    std::vector<uint32_t> IconOfWindow(int id, int* width, int* height) {
        // The same class name serves each call, so the class must be removed again at the end. The
        // window goes first, because a class with a living window cannot be unregistered, and the
        // icon is read before that.
        WNDCLASSEXA wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(id));
        wc.lpszClassName = "VellIcon";
        EXPECT_NE(RegisterClassExA(&wc), 0);
        HWND window =
            CreateWindowExA(0, "VellIcon", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, wc.hInstance, nullptr);
        EXPECT_NE(window, nullptr);
        std::vector<uint32_t> icon = test::windowIcon(window, width, height);
        DestroyWindow(window);
        UnregisterClassA("VellIcon", wc.hInstance);
        return icon;
    }
};

TEST_F(WindowResources, ABitmapResourceGivesTheBytesAfterTheFileHeader) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(7001), RT_BITMAP);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(SizeofResource(module, found), table().bmpFile.size() - 14);
    HGLOBAL loaded = LoadResource(module, found);
    ASSERT_NE(loaded, nullptr);
    const auto* bytes = static_cast<const unsigned char*>(LockResource(loaded));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, table().bmpFile.data() + 14, table().bmpFile.size() - 14), 0);
    BITMAPINFOHEADER header;  // the bytes need not be aligned for the structure
    std::memcpy(&header, bytes, sizeof header);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 2);

    // What the program does with them: a DIB section from the header, the pixels copied in.
    HDC dc = CreateCompatibleDC(nullptr);
    void* pixels = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(bytes), DIB_RGB_COLORS, &pixels, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    // The pixels follow the header directly, as there is no palette; 16 bytes are copied.
    std::memcpy(pixels, bytes + header.biSize, header.biSizeImage);
    HGDIOBJ kept = SelectObject(dc, bitmap);
    // Red is stored in the last row of the data and must appear at the top.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 255, 0));
    // The bitmap must leave the DC before it is deleted.
    SelectObject(dc, kept);
    DeleteObject(bitmap);
    DeleteDC(dc);
    FreeResource(loaded);
}

TEST_F(WindowResources, LookupsByNumberStringAndTypeFindOnlyWhatExists) {
    HMODULE module = GetModuleHandleA(nullptr);
    // A name of "#" and decimal digits means the same as the number itself.
    EXPECT_NE(FindResourceA(module, "#7001", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(7002), RT_BITMAP), nullptr) << "an icon is not a bitmap";
    EXPECT_NE(FindResourceA(module, MAKEINTRESOURCEA(7002), RT_GROUP_ICON), nullptr);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(7999), RT_BITMAP), nullptr);
    EXPECT_EQ(FindResourceA(module, "SKIN", RT_BITMAP), nullptr);
    EXPECT_EQ(LoadResource(module, nullptr), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    EXPECT_EQ(SizeofResource(module, nullptr), 0u);

    EXPECT_NE(LoadIconA(module, MAKEINTRESOURCEA(7002)), nullptr);
    // The number exists, but as a bitmap; LoadIcon looks among icons.
    EXPECT_EQ(LoadIconA(module, MAKEINTRESOURCEA(7001)), nullptr);
    EXPECT_NE(LoadCursorA(nullptr, IDC_ARROW), nullptr);
}

TEST_F(WindowResources, ASixteenColourIconKeepsItsPaletteAndMask) {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> icon = IconOfWindow(7002, &width, &height);
    ASSERT_EQ(width, 16);
    ASSERT_EQ(height, 16);
    EXPECT_EQ(icon[0] >> 24, 0u) << "masked out";
    EXPECT_EQ(icon[5] >> 24, 0u);
    // At (1, 1) the sum is even, giving palette entry 0, black but opaque; at (2, 1) it is odd,
    // giving entry 1, grey.
    EXPECT_EQ(icon[1 * 16 + 1], 0xFF000000u);
    EXPECT_EQ(icon[1 * 16 + 2], 0xFFC0C0C0u);
    EXPECT_EQ(icon[2 * 16 + 3], 0xFFFF0000u) << "the top-down row 2";
}

TEST_F(WindowResources, A32BitIconUsesItsOwnAlpha) {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> icon = IconOfWindow(7003, &width, &height);
    ASSERT_EQ(width, 32);
    EXPECT_EQ(icon[0], 0x8000FF00u);
    EXPECT_EQ(icon[31], 0xFF0000FFu);
}

TEST_F(WindowResources, ABrokenIconLeavesTheWindowWithout) {
    // Starts at -1, so the 0 expected below proves that the hook wrote it. The height may be left
    // out with a null pointer.
    int width = -1;
    std::vector<uint32_t> icon = IconOfWindow(7004, &width, nullptr);
    EXPECT_TRUE(icon.empty());
    EXPECT_EQ(width, 0);
}

TEST_F(WindowResources, TheEditorsLargeIconIsAGridOfGreySquaresOnBlack) {
    ASSERT_FALSE(table().editorIcon.empty());
    int width = 0;
    int height = 0;
    std::vector<uint32_t> icon = IconOfWindow(7005, &width, &height);
    ASSERT_EQ(width, 32);
    ASSERT_EQ(height, 32);
    auto at = [&](int x, int y) { return icon[static_cast<size_t>(y) * 32 + x]; };
    // Transparent lines every 8 pixels leave cells of 7 x 7: a black edge at 1 and 7 around grey
    // from 2 to 6. The point (28, 28) is the middle of the last cell.
    for (int line : {0, 8, 16, 24}) {
        EXPECT_EQ(at(line, 5) >> 24, 0u) << "column " << line;
        EXPECT_EQ(at(5, line) >> 24, 0u) << "row " << line;
    }
    EXPECT_EQ(at(1, 1), 0xFF000000u);
    EXPECT_EQ(at(7, 7), 0xFF000000u);
    EXPECT_EQ(at(2, 2), 0xFFC0C0C0u);
    EXPECT_EQ(at(6, 6), 0xFFC0C0C0u);
    EXPECT_EQ(at(28, 28), 0xFFC0C0C0u);
}

}  // namespace
