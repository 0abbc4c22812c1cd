// The stand-in's message box as a window of its own, drawn with its own GDI and text: laid out as
// Windows lays one out (the text wrapped, its icon, a row of buttons under it), modal as Windows
// makes it (the owner disabled and deactivated, the program's windows still painted, the owner
// active again at the end), and ended by a session's end.
#include "standin_test.h"
#include "window_state.h"

#include <algorithm>
#include <functional>
#include <map>

namespace standin {

// Runs a message box as a window with a nested message loop. modalMessageBox measures and places
// everything once through layOut, creates the window and enters its Box in a map, where
// boxProcedure finds it again by window handle. The procedure paints from that layout and turns
// keys and clicks into an answer, but does not close the window. The loop sees the answer after
// the dispatch, hands activation back to the owner, removes the map entry and destroys the window.
// Box lives on the stack of modalMessageBox, so its map entry must not outlast that call.
void (*messageBoxShown)(HWND box, HWND owner) = nullptr;

namespace test {
namespace {
// What a test does once a box is on screen.
std::function<void(HWND box, HWND owner)> messageBoxOpenHook;
}  // namespace
// Replaces the earlier hook; an empty function turns it off. The hook runs after the box is shown
// and before the loop starts, so messages it posts to the box are handled by that loop.
void setMessageBoxOpenHook(std::function<void(HWND box, HWND owner)> hook) { messageBoxOpenHook = std::move(hook); }
}  // namespace test

namespace wm {
namespace {

constexpr char kBoxClass[] = "StandinMessageBox";
constexpr int kMargin = 12;
constexpr int kIconSide = 32;
// Limits the wrapped text only: a wide row of buttons can still make the client area wider.
constexpr int kMaxTextWidth = 460;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr int kBandHeight = 45;  // the grey band of the buttons under the text
constexpr int kMinClientWidth = 160;
constexpr COLORREF kTextBackground = RGB(255, 255, 255);
constexpr COLORREF kBand = RGB(240, 240, 240);
constexpr COLORREF kButtonFace = RGB(225, 225, 225);
constexpr COLORREF kButtonPressed = RGB(204, 228, 247);
constexpr COLORREF kButtonEdge = RGB(173, 173, 173);
constexpr COLORREF kFocusEdge = RGB(0, 120, 215);

struct ClientSize {
    int cx = 0;
    int cy = 0;
};

struct Box {
    MessageBoxForm form;
    std::vector<std::u16string> lines;
    std::vector<RECT> buttons;  // client rectangles, in the order of form.buttons
    RECT textArea{};
    // Index into buttons; the keyboard and a mouse press both move it.
    int focus = 0;
    // Index of the button held down by the mouse, -1 for none.
    int pressed = -1;
    // 0 means not answered yet and keeps the loop going, so an id of 0 cannot end the box.
    int answer = 0;
};

// The pointers are not owned. An entry exists only from after CreateWindowExA until just before
// DestroyWindow; messages outside that span get default handling.
std::map<HWND, Box*>& boxes() {
    static std::map<HWND, Box*> all;
    return all;
}

Box* boxOf(HWND window) {
    auto it = boxes().find(window);
    return it == boxes().end() ? nullptr : it->second;
}

int widthOf(HDC dc, const std::u16string& text) {
    if (text.empty()) {
        return 0;
    }
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT measures into r without drawing, and DT_NOPREFIX counts an ampersand as a plain
    // character, as the drawing in paint does.
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &r,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return static_cast<int>(r.right - r.left);
}

// The text in lines no wider than `maxWidth`, broken at spaces where it can be, else within a
// word, and at every line end of its own.
std::vector<std::u16string> wrap(HDC dc, const std::u16string& text, int maxWidth) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(u'\n', start);
        std::u16string paragraph = text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start);
        // Drops the CR of a CR LF pair, so both kinds of line end break alike.
        if (!paragraph.empty() && paragraph.back() == u'\r') {
            paragraph.pop_back();
        }
        std::u16string line;
        size_t at = 0;
        // The test allows at == size, so an empty paragraph or one ending in a space still gets a
        // pass with an empty word. The break after the last word ends the loop.
        while (at <= paragraph.size()) {
            const size_t space = paragraph.find(u' ', at);
            const size_t wordEnd = space == std::u16string::npos ? paragraph.size() : space;
            std::u16string word = paragraph.substr(at, wordEnd - at);
            // An empty line takes the word without a separator, so spaces at the start of a line
            // vanish, while double spaces inside a line are kept.
            std::u16string joined = line.empty() ? word : line + u' ' + word;
            if (widthOf(dc, joined) <= maxWidth) {
                line = std::move(joined);
            } else {
                if (!line.empty()) {
                    lines.push_back(line);
                }
                // A word wider than a line is broken where the line is full.
                while (word.size() > 1 && widthOf(dc, word) > maxWidth) {
                    // Starts at 1 so that each pass removes at least one unit, even if that unit
                    // is too wide. With units 8 pixels wide and a limit of 460, 57 fit (456), so a
                    // word of 100 units becomes a line of 57 and a rest of 43.
                    size_t fits = 1;
                    while (fits + 1 < word.size() && widthOf(dc, word.substr(0, fits + 1)) <= maxWidth) {
                        ++fits;
                    }
                    lines.push_back(word.substr(0, fits));
                    word.erase(0, fits);
                }
                // The rest of a broken word starts the next line, and later words may join it.
                line = std::move(word);
            }
            if (space == std::u16string::npos) {
                break;
            }
            at = space + 1;
        }
        // Pushed even when empty, so blank lines in the text survive and an empty text still gives
        // one line.
        lines.push_back(line);
        if (end == std::u16string::npos) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

// Places the icon, the text and the buttons; answers the client size.
ClientSize layOut(Box& box, const std::string& utf8Text) {
    // A memory DC serves for measuring before the window exists. Neither this function nor paint
    // selects a font; one selected in only one of them would make the widths disagree.
    HDC dc = CreateCompatibleDC(nullptr);
    box.lines = wrap(dc, utf16FromUtf8(utf8Text), kMaxTextWidth);
    int textWidth = 0;
    for (const std::u16string& line : box.lines) {
        textWidth = std::max(textWidth, widthOf(dc, line));
    }
    std::vector<int> buttonWidths;
    int buttonsWidth = 0;
    for (const MessageBoxButton& button : box.form.buttons) {
        // Leaves 16 pixels beyond the name: a name 50 wide keeps the minimum of 75, one 70 wide
        // gives 86.
        const int width = std::max(kButtonWidth, widthOf(dc, utf16FromUtf8(button.utf8Name)) + 16);
        buttonWidths.push_back(width);
        buttonsWidth += width;
    }
    DeleteDC(dc);
    // One gap fewer than there are buttons. The empty case is split off because size() - 1 is
    // unsigned and would wrap round.
    buttonsWidth += kButtonGap * static_cast<int>(buttonWidths.empty() ? 0 : buttonWidths.size() - 1);

    const int iconWidth = box.form.icon != 0 ? kIconSide + kMargin : 0;
    // 16 is the line height that paint steps by; the two must change together.
    const int textHeight = static_cast<int>(box.lines.size()) * 16;
    // The widest need wins. With an icon, text 200 wide and two buttons of 75, the text needs 12 +
    // 44 + 200 + 24 = 280 and the buttons 158 + 24 = 182, so the width is 280.
    const int width = std::max({kMinClientWidth, kMargin + iconWidth + textWidth + 2 * kMargin, buttonsWidth + 2 * kMargin});
    const int top = 2 * kMargin;
    const int aboveBand = std::max(textHeight, box.form.icon != 0 ? kIconSide : 0) + 2 * top;
    // Centres text shorter than the icon beside it: one line gives 24 + (32 - 16) / 2 = 32. From
    // two lines on the text starts at 24, level with the icon.
    const int textTop = top + std::max(0, (box.form.icon != 0 ? kIconSide : 0) - textHeight) / 2;
    box.textArea = {kMargin + iconWidth, textTop, width - kMargin, textTop + textHeight};
    // The buttons in a row in the middle of the band.
    int x = (width - buttonsWidth) / 2;
    // For one line with an icon, aboveBand is 32 + 48 = 80, so the buttons start at 80 + 11 = 91.
    // In a width of 280, two buttons of 75 cover x from 61 to 136 and from 144 to 219.
    const int y = aboveBand + (kBandHeight - kButtonHeight) / 2;
    for (int w : buttonWidths) {
        box.buttons.push_back({x, y, x + w, y + kButtonHeight});
        x += w + kButtonGap;
    }
    return {width, aboveBand + kBandHeight};
}

void fill(HDC dc, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

// The edges lie inside the rectangle, so a thicker frame does not change the button's size or the
// area that takes clicks.
void frame(HDC dc, const RECT& r, COLORREF colour, int thickness) {
    fill(dc, {r.left, r.top, r.right, r.top + thickness}, colour);
    fill(dc, {r.left, r.bottom - thickness, r.right, r.bottom}, colour);
    fill(dc, {r.left, r.top, r.left + thickness, r.bottom}, colour);
    fill(dc, {r.right - thickness, r.top, r.right, r.bottom}, colour);
}

// The box's icon: a disc (a triangle's place for a warning) with its sign, as the system's.
void drawIcon(HDC dc, UINT icon, int left, int top) {
    // The blue "i" stands for any icon value not named in the switch; the question mark keeps the
    // blue.
    COLORREF colour = RGB(0, 102, 204);
    const char* sign = "i";
    switch (icon) {
    case MB_ICONERROR:
        colour = RGB(208, 32, 32);
        sign = "X";
        break;
    case MB_ICONWARNING:
        colour = RGB(240, 190, 0);
        sign = "!";
        break;
    case MB_ICONQUESTION:
        sign = "?";
        break;
    default:
        break;
    }
    const int radius = kIconSide / 2;
    for (int row = 0; row < kIconSide; ++row) {
        const int dy = row - radius;
        int half = 0;
        // Finds the half width of the disc in this row by Pythagoras, with radius 16. Row 8 has dy
        // = -8, so half grows to 13 (169 + 64 <= 256, but 196 + 64 is more); row 0 stays at 0 and
        // draws nothing.
        while ((half + 1) * (half + 1) + dy * dy <= radius * radius) {
            ++half;
        }
        if (icon == MB_ICONWARNING) {
            // Replaces the disc by a triangle: from 2 pixels wide in row 0 to 32 in row 31.
            half = row / 2 + 1;
        }
        fill(dc, {left + radius - half, top + row, left + radius + half, top + row + 1}, colour);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, icon == MB_ICONWARNING ? RGB(0, 0, 0) : RGB(255, 255, 255));
    // Starting the warning's rectangle 6 lower moves its centre down by 3, towards the wide part
    // of the triangle.
    RECT place{left, top + (icon == MB_ICONWARNING ? 6 : 0), left + kIconSide, top + kIconSide};
    DrawTextA(dc, sign, -1, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void paint(HWND window, Box& box) {
    PAINTSTRUCT ps;
    // BeginPaint also validates the window; without it the queue would offer WM_PAINT again and
    // again.
    HDC dc = BeginPaint(window, &ps);
    if (dc == nullptr) {
        return;
    }
    RECT client{};
    GetClientRect(window, &client);
    // Counted from the bottom, this meets the band where layOut put it, as the client height is
    // aboveBand + kBandHeight.
    const int band = client.bottom - kBandHeight;
    fill(dc, {0, 0, client.right, band}, kTextBackground);
    fill(dc, {0, band, client.right, client.bottom}, kBand);
    if (box.form.icon != 0) {
        drawIcon(dc, box.form.icon, kMargin, 2 * kMargin);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    RECT line = box.textArea;
    for (const std::u16string& text : box.lines) {
        line.bottom = line.top + 16;
        DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &line,
                  DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        line.top = line.bottom;
    }
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        const RECT& r = box.buttons[i];
        const bool focused = static_cast<int>(i) == box.focus;
        fill(dc, r, static_cast<int>(i) == box.pressed ? kButtonPressed : kButtonFace);
        frame(dc, r, focused ? kFocusEdge : kButtonEdge, focused ? 2 : 1);
        std::u16string name = utf16FromUtf8(box.form.buttons[i].utf8Name);
        RECT text = r;
        DrawTextW(dc, reinterpret_cast<LPCWSTR>(name.c_str()), static_cast<int>(name.size()), &text,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    EndPaint(window, &ps);
}

int buttonAt(const Box& box, int x, int y) {
    for (size_t i = 0; i < box.buttons.size(); ++i) {
        const RECT& r = box.buttons[i];
        // Right and bottom edges are exclusive, as in FillRect; a point in the gap between buttons
        // gives -1.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void moveFocus(HWND window, Box& box, int step) {
    const int count = static_cast<int>(box.buttons.size());
    if (count > 0) {
        // The remainder of a negative number is negative in C++, hence the added count: with three
        // buttons, focus 0 and step -1 give (-1 + 3) % 3 = 2.
        box.focus = ((box.focus + step) % count + count) % count;
        InvalidateRect(window, nullptr, FALSE);
    }
}

// A button's letter answers with that button.
bool pressMnemonic(Box& box, WPARAM key) {
    for (const MessageBoxButton& button : box.form.buttons) {
        // Key messages carry virtual key codes, which for letters are the upper-case ASCII codes,
        // so a lower-case mnemonic would not match its letter. The cast through unsigned char
        // avoids sign extension.
        if (button.mnemonic != 0 && key == static_cast<WPARAM>(static_cast<unsigned char>(button.mnemonic))) {
            box.answer = button.id;
            return true;
        }
    }
    return false;
}

LRESULT CALLBACK boxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Box* box = boxOf(window);
    if (box == nullptr) {
        return DefWindowProcA(window, message, wParam, lParam);
    }
    // The signed cast matters while the mouse is captured: left of the box, 0xFFFB must read as
    // -5, not 65531.
    const int x = static_cast<SHORT>(LOWORD(lParam));
    const int y = static_cast<SHORT>(HIWORD(lParam));
    switch (message) {
    case WM_PAINT:
        paint(window, *box);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, since paint covers the whole client area itself.
        return 1;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_RETURN:
        case VK_SPACE:
            // With no buttons focus is still 0, so the range is checked before indexing.
            if (box->focus >= 0 && box->focus < static_cast<int>(box->form.buttons.size())) {
                box->answer = box->form.buttons[static_cast<size_t>(box->focus)].id;
            }
            return 0;
        case VK_ESCAPE:
            // An escapeId of 0 marks a box that cannot be dismissed without choosing.
            if (box->form.escapeId != 0) {
                box->answer = box->form.escapeId;
            }
            return 0;
        case VK_TAB:
            moveFocus(window, *box, GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
            return 0;
        case VK_LEFT:
        case VK_UP:
            moveFocus(window, *box, -1);
            return 0;
        case VK_RIGHT:
        case VK_DOWN:
            moveFocus(window, *box, 1);
            return 0;
        default:
            pressMnemonic(*box, wParam);
            return 0;
        }
    case WM_SYSKEYDOWN:
        if (pressMnemonic(*box, wParam)) {
            return 0;
        }
        // Lets Alt+F4 reach the default handling, which turns it into SC_CLOSE and then WM_CLOSE.
        return DefWindowProcA(window, message, wParam, lParam);
    case WM_CLOSE:
        // The close box and Alt+F4 answer as Escape does; where Escape does nothing they do
        // nothing either.
        if (box->form.escapeId != 0) {
            box->answer = box->form.escapeId;
        }
        // Must not fall through to DefWindowProcA, which would destroy the window while the modal
        // loop still runs on it.
        return 0;
    case WM_LBUTTONDOWN: {
        const int hit = buttonAt(*box, x, y);
        if (hit >= 0) {
            box->pressed = hit;
            box->focus = hit;
            // With the capture, the release arrives here even when the pointer has left the box.
            SetCapture(window);
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        const int pressed = box->pressed;
        if (pressed >= 0) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this
            // procedure at once; the local copy keeps the index for the test below.
            box->pressed = -1;
            ReleaseCapture();
            InvalidateRect(window, nullptr, FALSE);
            // Only a release over the button first pressed answers; sliding off it cancels the
            // click.
            if (buttonAt(*box, x, y) == pressed) {
                box->answer = box->form.buttons[static_cast<size_t>(pressed)].id;
            }
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Losing the capture to another window cancels the press; taking it again by this window
        // itself does not.
        if (reinterpret_cast<HWND>(lParam) != window && box->pressed >= 0) {
            box->pressed = -1;
            InvalidateRect(window, nullptr, FALSE);
        }
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool registerBoxClass() {
    // The class stays registered after a box closes, so later boxes reuse it.
    if (findClass(kBoxClass) != nullptr) {
        return true;
    }
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = boxProcedure;
    wc.lpszClassName = kBoxClass;
    return RegisterClassExA(&wc) != 0;
}

bool isKeyMessage(UINT message) { return message >= WM_KEYDOWN && message <= WM_SYSKEYUP; }

bool isMouseMessage(UINT message) {
    // The wheel messages lie outside the range of move and button messages and are named
    // separately.
    return (message >= WM_MOUSEMOVE && message <= WM_MBUTTONUP) || message == WM_MOUSEWHEEL ||
           message == WM_MOUSEHWHEEL;
}

bool sessionEndQueued() {
    const auto& posted = state().posted;
    // Only looks and leaves the message queued, so the program still receives it. A wParam of
    // FALSE means the session is not ending after all.
    return std::any_of(posted.begin(), posted.end(),
                       [](const MSG& m) { return m.message == WM_ENDSESSION && m.wParam != FALSE; });
}

}  // namespace
}  // namespace wm

// Returns the id of the chosen button, escapeId, or sessionEndId when the wait is cut short; 0
// means the window or its class could not be made.
int modalMessageBox(HWND owner, const std::string& utf8Text, const std::string& utf8Caption,
                    const MessageBoxForm& form) {
    using namespace wm;
    // The session is ending: the program hears of it as soon as this returns.
    if (sessionEndQueued()) {
        return form.sessionEndId;
    }
    if (!registerBoxClass()) {
        return 0;
    }
    Box box;
    box.form = form;
    // The inner max keeps the upper bound at 0 when there are no buttons, as std::clamp needs low
    // <= high. An index of 5 with three buttons becomes 2.
    box.focus = std::clamp(form.defaultIndex, 0, std::max(0, static_cast<int>(form.buttons.size()) - 1));
    const ClientSize client = layOut(box, utf8Text);
    const int frameX = GetSystemMetrics(SM_CXDLGFRAME);
    const int frameY = GetSystemMetrics(SM_CYDLGFRAME);
    const int width = client.cx + 2 * frameX;
    const int height = client.cy + 2 * frameY + GetSystemMetrics(SM_CYCAPTION);
    // Never negative, so a box larger than the screen keeps its top left corner in view.
    const int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
    const int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
    HWND handle = CreateWindowExA(0, kBoxClass, "", WS_POPUP | WS_CAPTION | WS_SYSMENU, x, y, width, height, owner,
                                  nullptr, nullptr, nullptr);
    if (handle == nullptr) {
        return 0;
    }
    // Entered before the window is shown, or its first paint would get the default handling.
    boxes()[handle] = &box;
    backend::setTitle(handle, utf8Caption.c_str());
    Window* ownerWindow = find(owner);
    // An owner already held by another box stays tied to that one; this box then neither disables
    // nor re-enables it.
    const bool disables = ownerWindow != nullptr && ownerWindow->modalBox == nullptr;
    if (disables) {
        ownerWindow->modalBox = handle;
    }
    if (messageBoxShown != nullptr) {
        messageBoxShown(handle, owner);
    }
    ShowWindow(handle, SW_SHOW);
    if (test::messageBoxOpenHook) {
        test::messageBoxOpenHook(handle, owner);
    }

    while (box.answer == 0) {
        // A handler run by this loop may have destroyed the owner, which ends the box too.
        if (disables && find(owner) == nullptr) {
            box.answer = form.sessionEndId;
            break;
        }
        MSG msg;
        // No window filter, so the program's other windows keep getting their messages, paints
        // among them.
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!backend::waitForEvents(INFINITE)) {
                // Nothing can ever answer this box.
                box.answer = form.sessionEndId;
            }
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The peek took WM_QUIT off the queue; posting it again lets the caller's own loop end
            // as well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            box.answer = form.sessionEndId;
            break;
        }
        if (msg.message == WM_ENDSESSION && msg.wParam != FALSE) {
            // Put back at the front rather than dispatched here, so the caller's loop meets it
            // before other posted messages.
            state().posted.push_front(msg);
            box.answer = form.sessionEndId;
            break;
        }
        // A disabled window takes no input: its keys go to the box, the rest is dropped.
        if (Window* target = find(msg.hwnd); target != nullptr && target->modalBox != nullptr) {
            if (isKeyMessage(msg.message)) {
                msg.hwnd = target->modalBox;
            } else if (isMouseMessage(msg.message) || msg.message == WM_CLOSE) {
                continue;
            } else if (msg.message == WM_DROPFILES) {
                // The dropped message owned the drop handle, and no window procedure will get to
                // free it.
                DragFinish(reinterpret_cast<HDROP>(msg.wParam));
                continue;
            }
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }

    const int answer = box.answer;
    // The owner is enabled and active again before the box goes, as Windows hands it back.
    if (disables) {
        // Looked up afresh, because the earlier pointer may be stale after the loop has run other
        // handlers.
        if (Window* again = find(owner); again != nullptr && again->modalBox == handle) {
            again->modalBox = nullptr;
            // Activation returns to the owner only if the box still had it, so another window that
            // became active meanwhile keeps it.
            if (state().active == handle && again->visible && !again->destroying) {
                activateWindow(owner);
                backend::showWindow(owner, SW_SHOW);
            }
        }
    }
    // Goes before DestroyWindow, so messages sent during destruction no longer reach this Box.
    boxes().erase(handle);
    DestroyWindow(handle);
    return answer;
}

}  // namespace standin
