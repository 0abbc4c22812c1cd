// Catches the message boxes the editor shows while a test runs: each one is answered at once
// (OK unless the test asks for another button), and its text and caption (UTF-8), its owner,
// its buttons and whether it shows an icon are recorded. One catcher at a time.
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

namespace support {

struct CaughtMessageBox {
    std::string text;
    std::string caption;
    HWND owner = nullptr;
    std::string buttons;  // the buttons it offers, in order: "OK Cancel", "Yes No Cancel", ...
    bool icon = false;
};

class MessageBoxCatcher {
public:
    MessageBoxCatcher();
    ~MessageBoxCatcher();
    MessageBoxCatcher(const MessageBoxCatcher&) = delete;
    MessageBoxCatcher& operator=(const MessageBoxCatcher&) = delete;

    // The boxes shown since the catcher was made or last cleared, oldest first.
    std::vector<CaughtMessageBox> boxes() const;
    void clear();
    // The button (IDOK, IDCANCEL, IDYES, IDNO) every following box is answered with.
    void answerWith(int button);
};

}  // namespace support
