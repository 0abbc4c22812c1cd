// A test's own state folder.
#include "tests/support/state_folder.h"

#include <chrono>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace support {

namespace {

// Keeps the state folder variable pointed at throwaway folders on two levels: one for the whole
// program, set before main runs, and one for each StateFolder object inside it. Each StateFolder
// remembers the value it found and puts it back, so between tests the variable falls back to the
// program's folder.
fs::path FreshFolder() {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = fs::current_path(error);
    static unsigned counter = 0;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path candidate =
            base / ("vell-state-" + std::to_string(stamp % 1000000007) + "-" + std::to_string(++counter));
        // An existing folder gives false, so a leftover is never adopted and the next counter
        // value is tried.
        if (fs::create_directory(candidate, error)) return candidate;
    }
    return {};
}

// Every test program starts with a state folder of its own, so that no test writes into the
// state folder of the user who runs it.
struct ProgramStateFolder {
    ProgramStateFolder() : folder(FreshFolder()) {
        if (!folder.empty()) SetStateFolderVariable(folder);
    }
    ~ProgramStateFolder() {
        std::error_code error;
        if (!folder.empty()) fs::remove_all(folder, error);
    }
    fs::path folder;
};

ProgramStateFolder programStateFolder;

}  // namespace

// previous_ is declared first and so reads the old value before the variable is changed.
StateFolder::StateFolder() : previous_(StateFolderVariable()), folder_(FreshFolder()) {
    SetStateFolderVariable(folder_);
}

StateFolder::~StateFolder() {
    SetStateFolderVariable(previous_);
    std::error_code error;
    if (folder_.empty()) return;
    // Rights are added to each entry before the iterator steps on, which lets it enter a folder a
    // test had locked and lets remove_all empty it.
    for (auto it = fs::recursive_directory_iterator(folder_, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        std::error_code ignored;
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(folder_, error);
}

// A recovery folder that does not exist yet sets the error and counts as 0.
int StateFolder::recoveryCopies() const {
    int count = 0;
    std::error_code error;
    for (fs::directory_iterator it(recoveryFolder(), error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".recovery") ++count;
    return count;
}

}  // namespace support
