// The message box catcher on Windows: a CBT hook on the test's thread sees each message box
// as it is activated, reads its text and caption and presses OK.
#include "tests/support/message_box_catcher.h"

#include "platform/win32.h"

#include <set>

namespace support {
namespace {

HHOOK hook = nullptr;
std::vector<CaughtMessageBox> caught;
std::set<HWND> answered;

// The id of the static text control of a message box.
constexpr int MessageBoxTextId = 0xFFFF;

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<size_t>(size - 1));
    return result;
}

bool IsDialog(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return std::wstring(className) == L"#32770";
}

LRESULT CALLBACK CatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && IsDialog(window) && answered.insert(window).second) {
        wchar_t text[2048] = {};
        wchar_t caption[512] = {};
        GetDlgItemTextW(window, MessageBoxTextId, text, 2048);
        GetWindowTextW(window, caption, 512);
        caught.push_back({Utf8(text), Utf8(caption)});
        PostMessageW(window, WM_COMMAND, IDOK, 0);
    } else if (code == HCBT_DESTROYWND) {
        answered.erase(window);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

MessageBoxCatcher::MessageBoxCatcher() {
    caught.clear();
    answered.clear();
    hook = SetWindowsHookExA(WH_CBT, CatchBoxes, nullptr, GetCurrentThreadId());
}

MessageBoxCatcher::~MessageBoxCatcher() {
    if (hook) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
    caught.clear();
}

std::vector<CaughtMessageBox> MessageBoxCatcher::boxes() const { return caught; }

void MessageBoxCatcher::clear() { caught.clear(); }

}  // namespace support
