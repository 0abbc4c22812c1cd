// The message box catcher on Windows: a CBT hook on the test's thread sees each message box
// as it is activated, reads its text, caption, owner, buttons and icon, and presses the button
// the test chose.
#include "tests/support/message_box_catcher.h"

#include <set>

namespace support {
namespace {

HHOOK hook = nullptr;
std::vector<CaughtMessageBox> caught;
std::set<HWND> answered;
int answer = IDOK;

// The id of the static text control of a message box.
constexpr int MessageBoxTextId = 0xFFFF;

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return {};
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<size_t>(size - 1));
    return result;
}

std::wstring ClassOf(HWND window) {
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    return className;
}

bool IsDialog(HWND window) { return ClassOf(window) == L"#32770"; }

// The box is not shown yet when it is activated: a control counts when its own style shows it.
bool Shown(HWND control) { return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0; }

bool Offers(HWND box, int id) {
    HWND button = GetDlgItem(box, id);
    return button != nullptr && Shown(button);
}

std::string ButtonsOf(HWND box) {
    const std::pair<int, const char*> known[] = {{IDOK, "OK"},         {IDABORT, "Abort"}, {IDRETRY, "Retry"},
                                                 {IDIGNORE, "Ignore"}, {IDYES, "Yes"},     {IDNO, "No"},
                                                 {IDCANCEL, "Cancel"}};
    std::string buttons;
    for (const auto& [id, name] : known) {
        if (!Offers(box, id)) continue;
        if (!buttons.empty()) buttons += ' ';
        buttons += name;
    }
    return buttons;
}

// A shown icon control that holds an icon (a box without one may keep the control, empty).
BOOL CALLBACK FindIcon(HWND child, LPARAM found) {
    if (ClassOf(child) == L"Static" && Shown(child) && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
        SendMessageW(child, STM_GETICON, 0, 0) != 0) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

LRESULT CALLBACK CatchBoxes(int code, WPARAM wParam, LPARAM lParam) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_ACTIVATE && IsDialog(window) && answered.insert(window).second) {
        wchar_t text[2048] = {};
        wchar_t caption[512] = {};
        GetDlgItemTextW(window, MessageBoxTextId, text, 2048);
        GetWindowTextW(window, caption, 512);
        bool icon = false;
        EnumChildWindows(window, FindIcon, reinterpret_cast<LPARAM>(&icon));
        caught.push_back({Utf8(text), Utf8(caption), GetWindow(window, GW_OWNER), ButtonsOf(window), icon});
        PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    } else if (code == HCBT_DESTROYWND) {
        answered.erase(window);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

MessageBoxCatcher::MessageBoxCatcher() {
    caught.clear();
    answered.clear();
    answer = IDOK;
    hook = SetWindowsHookExA(WH_CBT, CatchBoxes, nullptr, GetCurrentThreadId());
}

MessageBoxCatcher::~MessageBoxCatcher() {
    if (hook) {
        UnhookWindowsHookEx(hook);
        hook = nullptr;
    }
    caught.clear();
    answer = IDOK;
}

std::vector<CaughtMessageBox> MessageBoxCatcher::boxes() const { return caught; }

void MessageBoxCatcher::clear() { caught.clear(); }

void MessageBoxCatcher::answerWith(int button) { answer = button; }

}  // namespace support
