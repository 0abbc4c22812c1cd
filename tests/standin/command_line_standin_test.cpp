// GetCommandLineW in the stand-in: the arguments main() received come back unchanged through
// CommandLineToArgvW, whatever spaces, quotes, backslashes or letters they hold.
#include "platform/standin_test.h"
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> RoundTrip(const std::vector<std::string>& arguments) {
    standin::test::setCommandLine(arguments);
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    // An empty result differs from every case, so a failed split shows up as a failed comparison.
    if (split == nullptr) return out;
    for (int i = 0; i < count; ++i) {
        std::string utf8;
        for (const char16_t* at = split[i]; *at != 0; ++at) {
            const char32_t c = *at;
            if (c < 0x80) {
                utf8.push_back(char(c));
            } else if (c < 0x800) {
                // Č, U+010C, takes this branch: 0x10C >> 6 is 4, giving 0xC4, and the low six bits
                // give 0x8C.
                utf8.push_back(char(0xC0 | c >> 6));
                utf8.push_back(char(0x80 | (c & 0x3F)));
            } else {
                utf8.push_back(char(0xE0 | c >> 12));
                utf8.push_back(char(0x80 | (c >> 6 & 0x3F)));
                utf8.push_back(char(0x80 | (c & 0x3F)));
            }
        }
        out.push_back(utf8);
    }
    // One call releases the array together with its strings, which is why they are copied into out
    // first.
    LocalFree(split);
    return out;
}

TEST(StandinCommandLine, ArgumentsComeBackUnchanged) {
    const std::vector<std::vector<std::string>> cases = {
        {"/usr/bin/vellmark-area-editor"},
        {"/usr/bin/vellmark-area-editor", "/home/jana/Vellmark mapy"},
        {"/opt/my games/vellmark-area-editor", "Mapy Čech", ""},
        {"editor", "a\"b", "c\\", "d\\\"e", "tab\there", "back\\\\slashes\\\\"},
        {"editor", "\"", "\\", " ", "žluťoučký kůň"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.back());
        EXPECT_EQ(RoundTrip(arguments), arguments);
    }
    standin::test::setCommandLine({});
}

TEST(StandinCommandLine, AnEmptyLineStandsForTheProgram) {
    standin::test::setCommandLine({"/usr/bin/vellmark-area-editor", "maps"});
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(u"", &count);
    // Only the program's path comes back; the second argument, maps, is not added.
    ASSERT_NE(split, nullptr);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(std::u16string(split[0]), u"/usr/bin/vellmark-area-editor");
    LocalFree(split);
    standin::test::setCommandLine({});
}

}  // namespace
