// The user's state folder, where the editor keeps its recovery copies, pointed at a fresh folder
// of the test's own (never the user's real one, never the working folder), and the value each
// build reads it from (%LOCALAPPDATA% on Windows, $XDG_STATE_HOME elsewhere).
#pragma once

#include <filesystem>

namespace support {

// Sets or reads the variable the build finds the state folder by; empty clears it.
void SetStateFolderVariable(const std::filesystem::path& folder);
std::filesystem::path StateFolderVariable();

// Points the state folder at a fresh empty folder while it lives; puts the old value back and
// removes the folder when destroyed.
class StateFolder {
public:
    StateFolder();
    ~StateFolder();
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }
    // Where the editor puts its recovery copies inside it.
    std::filesystem::path recoveryFolder() const { return folder_ / "vellmark-area-editor" / "recovery"; }
    // The recovery copies there now.
    int recoveryCopies() const;

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

}  // namespace support
