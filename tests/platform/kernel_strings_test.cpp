// String services: Windows-1250 to UTF-16, string length and copies, wsprintfA formatting.
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks three groups of Win32 string calls through their return values and the buffers they fill:
// conversion between code page 1250 and UTF-16, lstrlenA with the lstrcpy pair, and wsprintfA. The
// conversion tests that need a whole string go through widen1250, which asks for the size with a
// null buffer, allocates that many units and converts in a second call that must report the same
// count. A length of -1 makes the terminating zero part of its result, and a size of 0 or less
// gives an empty string. Several tests fill their buffers with 'x' first, so that a missing
// terminator or a write past the limit shows up.
std::u16string widen1250(const char* text, int length) {
    int needed = MultiByteToWideChar(1250, 0, text, length, nullptr, 0);
    std::u16string out(size_t(needed > 0 ? needed : 0), u'\0');
    if (needed > 0) {
        EXPECT_EQ(MultiByteToWideChar(1250, 0, text, length, reinterpret_cast<WCHAR*>(out.data()), needed), needed);
    }
    return out;
}

TEST(MultiByteToWideChar, ConvertsCzechLettersOfCodePage1250) {
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, the
    // "d" of "dn" would be read as part of \xE1.
    const char* text = "\x8E\xE1"
                       "dn\xE1 budova ani v\xEC\x9E";
    // With length -1 the source's terminator is converted too, hence the appended zero; the
    // explicit length 2 below yields exactly two units and no terminator.
    EXPECT_EQ(widen1250(text, -1), std::u16string(u"\u017D\u00E1dn\u00E1 budova ani v\u011B\u017E") + u'\0');
    EXPECT_EQ(widen1250(text, 2), u"\u017D\u00E1");

    const std::pair<unsigned char, char16_t> letters[] = {
        {0x8A, u'\u0160'}, {0x9A, u'\u0161'}, {0xC8, u'\u010C'}, {0xE8, u'\u010D'}, {0xD8, u'\u0158'},
        {0xF8, u'\u0159'}, {0xCC, u'\u011A'}, {0xD9, u'\u016E'}, {0xF9, u'\u016F'}, {0x8D, u'\u0164'},
        {0x9D, u'\u0165'}, {0xCF, u'\u010E'}, {0xEF, u'\u010F'}, {0xD2, u'\u0147'}, {0xF2, u'\u0148'},
        {0xC1, u'\u00C1'}, {0xCD, u'\u00CD'}, {0xDD, u'\u00DD'}, {0xC9, u'\u00C9'}, {0xDA, u'\u00DA'},
        {0x80, u'\u20AC'}, {0xA0, u'\u00A0'}, {'A', u'A'},
    };
    for (auto [byte, expected] : letters) {
        char in[2] = {char(byte), 0};
        EXPECT_EQ(widen1250(in, 1), std::u16string(1, expected)) << int(byte);
    }
}

// Every byte of code page 1250 to UTF-16 and back, against the code page's table: the same in
// the stand-in, whatever locales the machine has, as in Windows.
TEST(MultiByteToWideChar, EveryByteOfCodePage1250RoundTripsByItsTable) {
    // Indexed by byte - 0x80, so 0x8A reads entry 10, U+0160. Bytes such as 0x81 and 0x90 map to
    // the code point of the same value, which lets them make the round trip as well.
    constexpr char16_t upper[128] = {
        0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
        0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
        0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
        0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
        0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
        0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
        0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
        0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
        0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
        0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
        0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
        0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
        0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
        0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
        0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
    };
    // Bytes below 0x80 are expected to map to themselves; zero is left out.
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const char16_t expected = byte < 0x80 ? char16_t(byte) : upper[byte - 0x80];
        // Not terminated, so the length of 1 has to be passed explicitly.
        const char in[1] = {char(byte)};
        WCHAR unit = 0;
        ASSERT_EQ(MultiByteToWideChar(1250, 0, in, 1, &unit, 1), 1);
        EXPECT_EQ(char16_t(unit), expected);
        char back[2] = {0, 0};
        ASSERT_EQ(WideCharToMultiByte(1250, 0, &unit, 1, back, 1, nullptr, nullptr), 1);
        // Where plain char is signed, 0x80 would compare as -128, hence the cast.
        EXPECT_EQ(static_cast<unsigned char>(back[0]), byte);
    }
    // A whole text of every byte at once converts the same, byte for byte.
    std::string all;
    for (int byte = 1; byte < 256; ++byte) all.push_back(char(byte));
    const std::u16string wide = widen1250(all.data(), int(all.size()));
    // Fatal on a mismatch, because the loop below indexes wide by positions in all.
    ASSERT_EQ(wide.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const auto byte = static_cast<unsigned char>(all[i]);
        EXPECT_EQ(wide[i], byte < 0x80 ? char16_t(byte) : upper[byte - 0x80]) << int(byte);
    }
}

TEST(MultiByteToWideChar, ReportsTheSizeAndRefusesASmallBuffer) {
    EXPECT_EQ(MultiByteToWideChar(1250, 0, "abc", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(1250, 0, "abc", 3, nullptr, 0), 3);
    WCHAR out[4] = {'x', 'x', 'x', 'x'};
    // Four units are needed, three letters and the zero, so room for two makes the call return 0
    // instead of a shortened count.
    EXPECT_EQ(MultiByteToWideChar(1250, 0, "abc", -1, out, 2), 0);
    EXPECT_EQ(MultiByteToWideChar(1250, 0, "abc", -1, out, 4), 4);
    EXPECT_EQ(out[3], 0);
}

TEST(Lstr, LengthAndCopies) {
    EXPECT_EQ(lstrlenA("Potvrdit"), 8);
    EXPECT_EQ(lstrlenA(""), 0);
    EXPECT_EQ(lstrlenA(nullptr), 0);

    char buffer[16] = "xxxxxxxxxxxxxxx";
    EXPECT_EQ(lstrcpyA(buffer, "Editor"), buffer);
    EXPECT_STREQ(buffer, "Editor");

    char small[8];
    std::fill(std::begin(small), std::end(small), 'x');
    // A limit of 4 gives "abc" with the zero at index 3; index 4 must keep its 'x'.
    EXPECT_EQ(lstrcpynA(small, "abcdefghij", 4), small);
    EXPECT_STREQ(small, "abc") << "at most max - 1 characters and always a terminating zero";
    EXPECT_EQ(small[4], 'x');
    lstrcpynA(small, "ab", 8);
    EXPECT_STREQ(small, "ab");
}

// wsprintfA is variadic, so each case wraps its own call and arguments in a function that takes
// only the output buffer.
struct FormatCase {
    const char* expected;
    std::function<int(char*)> format;
};

TEST(WsprintfA, FormatsTheConversionsTheEditorUses) {
    // Width, precision and sign interact: %05d of -42 counts the sign in its five places, giving
    // "-0042", while %5.3d of 7 is first padded to "007" and then with spaces to "  007".
    const FormatCase cases[] = {
        {"12 x -3", [](char* b) { return wsprintfA(b, "%d x %d", 12, -3); }},
        {"7", [](char* b) { return wsprintfA(b, "%i", 7); }},
        {"M05.map", [](char* b) { return wsprintfA(b, "M%02d.map", 5); }},
        {"bmp\\M23.bmp", [](char* b) { return wsprintfA(b, "bmp\\M%02d.bmp", 23); }},
        {"   42|42   |00042", [](char* b) { return wsprintfA(b, "%5d|%-5d|%05d", 42, 42, 42); }},
        {"-0042", [](char* b) { return wsprintfA(b, "%05d", -42); }},
        {"4294967295", [](char* b) { return wsprintfA(b, "%u", 0xFFFFFFFFu); }},
        {"ff FF 000000FF", [](char* b) { return wsprintfA(b, "%x %X %08X", 255, 255, 255); }},
        {"-2147483648", [](char* b) { return wsprintfA(b, "%d", int(0x80000000u)); }},
        {"[A][  B]", [](char* b) { return wsprintfA(b, "[%c][%3c]", 'A', 'B'); }},
        {"abc|  abc|ab|abc  ", [](char* b) { return wsprintfA(b, "%s|%5s|%.2s|%-5s", "abc", "abc", "abc", "abc"); }},
        {"100%", [](char* b) { return wsprintfA(b, "%d%%", 100); }},
        {"007|  007|(null)", [](char* b) { return wsprintfA(b, "%.3d|%5.3d|%s", 7, 7, static_cast<char*>(nullptr)); }},
        {"0xff|5", [](char* b) { return wsprintfA(b, "%#x|%ld", 255, LONG(5)); }},
        {"Ulo\x9Eit", [](char* b) { return wsprintfA(b, "%s", "Ulo\x9Eit"); }},
        {"", [](char* b) { return wsprintfA(b, ""); }},
    };
    for (const FormatCase& c : cases) {
        char buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        // The returned count leaves out the terminating zero, so the empty format returns 0.
        EXPECT_EQ(c.format(buffer), int(std::string(c.expected).size())) << c.expected;
        EXPECT_STREQ(buffer, c.expected);
    }
}

TEST(WsprintfA, StopsAtItsLimitOf1024Characters) {
    std::string longText(2000, 'a');
    // Larger than the whole 2000-character text, so output that ignored the limit would still land
    // inside the buffer and fail the checks below.
    std::vector<char> buffer(4096, 'x');
    int written = wsprintfA(buffer.data(), "%s", longText.c_str());
    // Either count is accepted, but the text itself must be exactly 1023 characters, with its zero
    // at index 1023 and index 1024 untouched.
    EXPECT_GE(written, 1023);
    EXPECT_LE(written, 1024);
    EXPECT_EQ(std::string(buffer.data()), std::string(1023, 'a'));
    EXPECT_EQ(buffer[1024], 'x');
}

}  // namespace
