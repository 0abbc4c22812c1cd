// The editor test fixture: the editor started as the program entry starts it, driven through
// its window procedure.
#include "tests/support/editor_fixture.h"

#include "editor/editor_state.h"
#include "editor/screen.h"
#include "shell/engine_hooks.h"
#include "shell/game_engine.h"
#include "tests/support/held_keys.h"
#include "widgets/widget_list.h"

namespace support {

// Drives a live editor from a test by sending messages straight to its window procedure, so each
// input call returns only after the editor has handled it. The constructor runs the start hook
// first, because the engine it then asks for a class name and window comes from there; after a
// failure window_ stays null and started() is false. The destructor removes the window, then its
// class, then resets the global widgetList and editorState that the next session will use.
EditorSession::EditorSession(bool show) {
    instance_ = GetModuleHandleA(nullptr);
    if (!OnAppCreate(instance_)) {
        OnAppEnd();
        return;
    }
    GameEngine* engine = GameEngine::currentEngine();
    className_ = engine->windowClassName();
    if (!engine->createWindow(show ? SW_SHOWNORMAL : SW_HIDE)) {
        OnAppEnd();
        return;
    }
    window_ = engine->windowHandle();
    // A hidden window gets no WM_PAINT: the tests read the screen as its first presentation
    // composes it.
    if (!show) PresentScreen();
}

EditorSession::~EditorSession() {
    if (window_ && IsWindow(window_)) {
        DestroyWindow(window_);
    }
    // Messages are discarded without being dispatched, since their window is gone; a WM_QUIT left
    // here would reach the next test's queue.
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {}
    // The class can be unregistered only after its window is destroyed, and the name is empty when
    // the start hook failed.
    if (!className_.empty()) {
        UnregisterClassA(className_.c_str(), instance_);
    }
    widgetList.clear();
    editorState = EditorState{};
}

WPARAM EditorSession::buttons() const { return (leftDown_ ? MK_LBUTTON : 0) | (rightDown_ ? MK_RBUTTON : 0); }

void EditorSession::mouseMove(int x, int y) { SendMessageA(window_, WM_MOUSEMOVE, buttons(), MAKELPARAM(x, y)); }

// The flag changes before the message is sent, because a button-down message counts its own button
// as held and a button-up does not. With the right button held, a left press sends 1 | 2 = 3 and
// its release sends 2.
void EditorSession::mouseDown(int x, int y, bool left) {
    (left ? leftDown_ : rightDown_) = true;
    SendMessageA(window_, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, buttons(), MAKELPARAM(x, y));
}

void EditorSession::mouseUp(int x, int y, bool left) {
    (left ? leftDown_ : rightDown_) = false;
    SendMessageA(window_, left ? WM_LBUTTONUP : WM_RBUTTONUP, buttons(), MAKELPARAM(x, y));
}

void EditorSession::click(int x, int y, bool left) {
    mouseDown(x, y, left);
    mouseUp(x, y, left);
}

void EditorSession::clickControl(int32_t id) {
    const Widget* widget = widgetList.byId(id);
    if (!widget) {
        ADD_FAILURE() << "no control with id " << id;
        return;
    }
    const Rect rect = widget->rect();
    click((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
}

void EditorSession::key(int virtualKey, bool ctrl, bool shift, int repeatCount) {
    SetHeldKeys(ctrl, shift);
    SendMessageA(window_, WM_KEYDOWN, static_cast<WPARAM>(virtualKey), MAKELPARAM(repeatCount, 0));
    SetHeldKeys(false, false);
}

void EditorSession::wheel(int delta, int x, int y, bool ctrl, bool shift, bool sideways) {
    POINT point{x, y};
    // Wheel messages carry screen coordinates, unlike the other mouse messages here. A negative
    // delta survives as 16 bits: -120 travels as 0xFF88.
    ClientToScreen(window_, &point);
    const WORD keys = static_cast<WORD>(buttons() | (ctrl ? MK_CONTROL : 0) | (shift ? MK_SHIFT : 0));
    SendMessageA(window_, sideways ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)),
                 MAKELPARAM(point.x, point.y));
}

bool EditorSession::close() {
    SendMessageA(window_, WM_CLOSE, 0, 0);
    return !IsWindow(window_);
}

COLORREF EditorSession::pixel(int x, int y) const { return GetPixel(editorState.offscreenDc, x, y); }

// A wrong count returns from this helper only, leaving the record uncleared while the calling test
// runs on.
void EditorTest::expectOneMessage(const char* text) {
    const auto boxes = messages.boxes();
    ASSERT_EQ(boxes.size(), 1u) << "expected the message: " << text;
    EXPECT_EQ(boxes[0].text, text);
    EXPECT_EQ(boxes[0].caption, "Editor");
    EXPECT_EQ(boxes[0].owner, editor ? editor->window() : nullptr);
    EXPECT_EQ(boxes[0].buttons, "OK Cancel");
    EXPECT_FALSE(boxes[0].icon);
    messages.clear();
}

// The new session is built before the assignment destroys an old one, whose destructor would empty
// the new one's global state, so a restart needs stopEditor first.
void EditorTest::startEditor(bool show) {
    editor = std::make_unique<EditorSession>(show);
    ASSERT_TRUE(editor->started()) << "the editor window was not created";
}

}  // namespace support
