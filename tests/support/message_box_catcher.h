// Catches the message boxes the editor shows while a test runs: each one is answered with OK
// at once, and its text and caption are recorded as UTF-8. One catcher at a time.
#pragma once

#include <string>
#include <vector>

namespace support {

struct CaughtMessageBox {
    std::string text;
    std::string caption;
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
};

}  // namespace support
