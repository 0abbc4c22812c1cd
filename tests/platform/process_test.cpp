// Processes and the machine: this process by its id, its start time and that it runs; a process
// id that names none; the machine's name and the buffer it needs.
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

uint64_t Value(const FILETIME& time) { return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime; }

// 100 ns units between 1601 and 1970.
constexpr uint64_t UnixEpochInFileTime = 116444736000000000ULL;

TEST(Processes, ThisProcessRunsAndStartedBeforeNow) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
    ASSERT_NE(process, nullptr);
    FILETIME creation = {}, exit = {}, kernel = {}, user = {};
    ASSERT_TRUE(GetProcessTimes(process, &creation, &exit, &kernel, &user));
    const uint64_t now = UnixEpochInFileTime + static_cast<uint64_t>(std::time(nullptr)) * 10000000ULL;
    EXPECT_LE(Value(creation), now + 20000000ULL) << "not later than now (give or take the clock's step)";
    EXPECT_GT(Value(creation), now - 24ULL * 3600 * 10000000ULL) << "this test started today";
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(process, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    EXPECT_TRUE(CloseHandle(process));

    // Asked again, the same start: a process is told apart from a later one of the same id by it.
    HANDLE again = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId());
    ASSERT_NE(again, nullptr);
    FILETIME second = {};
    ASSERT_TRUE(GetProcessTimes(again, &second, &exit, &kernel, &user));
    EXPECT_EQ(Value(second), Value(creation));
    EXPECT_TRUE(CloseHandle(again));
}

TEST(Processes, IdZeroNamesNoProcessToOpen) {
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Processes, TheMachinesNameAndTheBufferItNeeds) {
    WCHAR small[1] = {};
    DWORD size = 1;
    EXPECT_FALSE(GetComputerNameW(small, &size));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BUFFER_OVERFLOW));
    ASSERT_GT(size, 1u) << "the size with its terminating zero";
    WCHAR name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    ASSERT_TRUE(GetComputerNameW(name, &length));
    EXPECT_EQ(length + 1, size);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(name)).size(), length);
}

}  // namespace
