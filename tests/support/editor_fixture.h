// Runs the real editor inside a test: starts it the way the program entry does, sends input
// through its window procedure, reads pixels of the composed screen and tears it all down
// again, so the next test starts afresh.
#pragma once

#include "platform/win32.h"
#include "tests/support/message_box_catcher.h"
#include "tests/support/state_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace support {

class EditorSession {
public:
    // Creates the engine and its window in the current working folder; `show` shows the window
    // (and so activates it) as the program entry does.
    explicit EditorSession(bool show = false);
    // Destroys the window (the end hook runs), drops what is left in the queue and empties the
    // widget list and the editor state.
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    bool started() const { return window_ != nullptr; }
    HWND window() const { return window_; }

    void mouseMove(int x, int y);
    void mouseDown(int x, int y, bool left = true);
    void mouseUp(int x, int y, bool left = true);
    // A press and release at the same point.
    void click(int x, int y, bool left = true);
    // A left click in the middle of a control, found by its id in the widget list.
    void clickControl(int32_t id);
    // A key pressed (WM_KEYDOWN) with Ctrl and Shift held or not.
    void key(int virtualKey, bool ctrl = false, bool shift = false, int repeatCount = 1);
    // The wheel turned by `delta` with the mouse at client point (x, y): WM_MOUSEWHEEL, or
    // WM_MOUSEHWHEEL for a sideways wheel, with the point on the screen as Windows sends it.
    void wheel(int delta, int x, int y, bool ctrl = false, bool shift = false, bool sideways = false);
    // The user asks to close the window (WM_CLOSE); true when the window is gone.
    bool close();
    // A pixel of the composed screen (the offscreen device context), as COLORREF.
    COLORREF pixel(int x, int y) const;

private:
    WPARAM buttons() const;

    HINSTANCE instance_ = nullptr;
    HWND window_ = nullptr;
    std::string className_;
    bool leftDown_ = false;
    bool rightDown_ = false;
};

// A test with its own working folder and message box catcher; the editor starts when the test
// has put its files in place.
class EditorTest : public ::testing::Test {
protected:
    void startEditor(bool show = false);
    void stopEditor() { editor.reset(); }
    // The one message box shown since the last clear has this text and what every message of
    // the editor has: the caption "Editor", the editor's window as owner, the buttons OK and
    // Cancel and no icon. Clears the record.
    void expectOneMessage(const char* text);
    void TearDown() override { editor.reset(); }

    TempFolder folder;
    StateFolder stateFolder;
    MessageBoxCatcher messages;
    std::unique_ptr<EditorSession> editor;
};

}  // namespace support
