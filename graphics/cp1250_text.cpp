// Text drawing and message boxes for Windows-1250 texts: converted to UTF-16 first, so the
// Czech letters come out right whatever the system's ANSI code page is.
#include "graphics/cp1250_text.h"

#include <vector>

namespace {

constexpr UINT CodePage1250 = 1250;

// The text up to and including its terminating zero as UTF-16; empty on failure.
std::vector<WCHAR> Widen(const char* text) {
    std::vector<WCHAR> wide;
    if (!text) return wide;
    int length = MultiByteToWideChar(CodePage1250, 0, text, -1, nullptr, 0);
    if (length <= 0) return wide;
    wide.resize(size_t(length));
    if (MultiByteToWideChar(CodePage1250, 0, text, -1, wide.data(), length) != length) wide.clear();
    return wide;
}

}  // namespace

int DrawText1250(HDC dc, const char* text, RECT* rect, UINT format) {
    std::vector<WCHAR> wide = Widen(text);
    if (wide.empty()) return 0;
    return DrawTextW(dc, wide.data(), int(wide.size()) - 1, rect, format);
}

int MessageBox1250(HWND owner, const char* text, const char* caption, UINT type) {
    std::vector<WCHAR> wideText = Widen(text ? text : "");
    std::vector<WCHAR> wideCaption = Widen(caption);
    return MessageBoxW(owner, wideText.empty() ? nullptr : wideText.data(),
                       wideCaption.empty() ? nullptr : wideCaption.data(), type);
}
