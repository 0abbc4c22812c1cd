// The stand-in's CreateFileA opens regular files only, and never waits: a named pipe or a device
// of the name is refused at once as a file that is not there, a folder as one that may not be
// opened; every handle it gives is a file on disk.
#include "platform/win32.h"
#include "tests/support/fifo_trap.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using namespace std::chrono_literals;

// A fresh folder of the system's temporary files, removed at the end.
class Folder {
public:
    Folder() {
        std::string name = (std::filesystem::temp_directory_path() / "vell-kinds-XXXXXX").string();
        if (mkdtemp(name.data())) path = name;
    }
    ~Folder() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
    std::filesystem::path path;
};

TEST(FileKinds, OnlyRegularFilesOpenAndNothingWaits) {
    Folder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string at = folder.path.string() + "/";
    support::FifoTrap trap;
    ASSERT_TRUE(trap.add(at + "pipe.bmp"));
    std::ofstream(at + "file.bmp", std::ios::binary) << "abc";
    std::filesystem::create_directory(at + "folder.bmp");
    struct Case {
        const char* name;
        DWORD access;
        DWORD disposition;
        DWORD error;  // 0: opens
    } const cases[] = {
        {"pipe.bmp", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {"PIPE.BMP", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {"pipe.bmp", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {"folder.bmp", GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"file.bmp", GENERIC_READ, OPEN_EXISTING, 0},
        {"FILE.BMP", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING, 0},
        {"/dev/zero", GENERIC_READ, OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
        {"/dev/null", GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLastError(0);
        HANDLE file = INVALID_HANDLE_VALUE;
        const std::string name = c.name[0] == '/' ? c.name : at + c.name;
        const auto took =
            support::Timed([&] { file = CreateFileA(name.c_str(), c.access, 0, nullptr, c.disposition, 0, nullptr); });
        EXPECT_LT(took, 1000ms);
        if (c.error != 0) {
            EXPECT_EQ(file, INVALID_HANDLE_VALUE);
            EXPECT_EQ(GetLastError(), c.error);
            continue;
        }
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetFileType(file), DWORD(FILE_TYPE_DISK));
        // Reads wait for their bytes as usual once the file is open.
        unsigned char bytes[4] = {};
        DWORD got = 0;
        EXPECT_TRUE(ReadFile(file, bytes, sizeof bytes, &got, nullptr));
        EXPECT_EQ(got, 3u);
        EXPECT_TRUE(CloseHandle(file));
        EXPECT_EQ(GetFileType(file), DWORD(FILE_TYPE_UNKNOWN)) << "a closed handle";
    }
}

}  // namespace
