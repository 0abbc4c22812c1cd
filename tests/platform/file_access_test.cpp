// File access through kernel32 as the program uses it (CreateFileA, ReadFile, WriteFile,
// SetFilePointer, GetFileSize, CloseHandle), checked against the stand-in and a real Win32 alike:
// Windows names with backslashes, read counts at the end of a file, seeking, truncation.
#include "platform/win32.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class FileAccess : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Each test has a folder of its own name, and whatever an interrupted run left there is
        // removed before use.
        folder = fs::temp_directory_path() / (std::string("vell_file_access_") + info->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "bmp");
        // The current folder belongs to the whole process, and the tests open relative names such
        // as "bmp\\M05.bmp" against it, so the old one is kept for TearDown.
        previous = fs::current_path();
        fs::current_path(folder);
    }

    void TearDown() override {
        // Leaving comes before removing: Windows does not delete a folder that is a process's
        // current one.
        fs::current_path(previous);
        fs::remove_all(folder);
    }

    // Binary mode keeps line ends as given, and an existing file is replaced. The stream closes on
    // return, so the bytes are in the file and no handle is open when the test calls CreateFileA.
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }

    // A file that cannot be opened reads as an empty string, not as an error.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static HANDLE OpenForReading(const char* name) {
        return CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    }

    fs::path folder;
    fs::path previous;
};

TEST_F(FileAccess, ReadsAFileNamedWithBackslashesAndReportsTheCount) {
    Write(folder / "bmp" / "M05.bmp", "BMfirst-bytes");
    HANDLE file = OpenForReading("bmp\\M05.bmp");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 13u);

    char buffer[32] = {};
    // Starts at a number no read here returns, so a call that leaves the count unset is noticed.
    DWORD read = 99;
    ASSERT_TRUE(ReadFile(file, buffer, 2, &read, nullptr));
    EXPECT_EQ(read, 2u);
    EXPECT_EQ(std::string(buffer, 2), "BM");
    // Goes on from byte 2, where the first read stopped: 13 - 2 leaves 11, though 32 are asked
    // for.
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 11u) << "a read past the end gives what there is";
    EXPECT_EQ(std::string(buffer, read), "first-bytes");
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    // The return value alone does not show the end of a file; a reading loop has to look at the
    // count.
    EXPECT_EQ(read, 0u) << "at the end a read succeeds with nothing";
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileAccess, NamesAreFoundWhateverTheirCase) {
    Write(folder / "bmp" / "M07.bmp", "x");
    HANDLE file = OpenForReading("BMP\\m07.BMP");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileAccess, OpeningFailsForMissingFilesFoldersAndEmptyNames) {
    EXPECT_EQ(OpenForReading("bmp\\M99.bmp"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenForReading("nofolder\\M00.bmp"), INVALID_HANDLE_VALUE);
    // An existing folder fails like a missing file, because CreateFileA opens folders only with
    // FILE_FLAG_BACKUP_SEMANTICS. Failure is INVALID_HANDLE_VALUE, not null, so a test for null
    // would miss it.
    EXPECT_EQ(OpenForReading("bmp"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenForReading(""), INVALID_HANDLE_VALUE);
}

TEST_F(FileAccess, SeeksFromTheStartTheCurrentPlaceAndTheEnd) {
    Write(folder / "data.bin", "0123456789");
    HANDLE file = OpenForReading("data.bin");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char c = 0;
    DWORD read = 0;
    struct Step {
        LONG distance;
        DWORD method;
        DWORD position;
        char next;
    };
    // The order matters, since the one-byte read after each seek moves the position on. Reading at
    // 4 leaves 5, and 2 more make 7; reading there leaves 8. Three before the end of 10 bytes is 7
    // again, and from the 8 that follows, -8 leads to 0.
    const Step steps[] = {
        {4, FILE_BEGIN, 4, '4'}, {2, FILE_CURRENT, 7, '7'}, {-3, FILE_END, 7, '7'}, {-8, FILE_CURRENT, 0, '0'}};
    for (const Step& step : steps) {
        EXPECT_EQ(SetFilePointer(file, step.distance, nullptr, step.method), step.position);
        ASSERT_TRUE(ReadFile(file, &c, 1, &read, nullptr));
        EXPECT_EQ(c, step.next);
    }
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER)
        << "no position before the start";
    // Seeking there does not fail by itself; it shows only in the next read, which succeeds with
    // no bytes.
    EXPECT_EQ(SetFilePointer(file, 20, nullptr, FILE_BEGIN), 20u) << "a position past the end is allowed";
    ASSERT_TRUE(ReadFile(file, &c, 1, &read, nullptr));
    EXPECT_EQ(read, 0u);
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileAccess, WritingCreatesReplacesOrKeepsAsTheDispositionSays) {
    Write(folder / "out.bin", "a longer old content");
    struct Case {
        DWORD disposition;
        bool opens;
        std::string after;  // the file after writing "new"
    };
    // Only CREATE_ALWAYS empties the file. The two that open it as it is overwrite the first three
    // characters, "a l", and keep the other 17. CREATE_NEW refuses an existing name and leaves the
    // content alone.
    const Case cases[] = {
        {CREATE_ALWAYS, true, "new"},
        {OPEN_EXISTING, true, "newonger old content"},
        {OPEN_ALWAYS, true, "newonger old content"},
        {CREATE_NEW, false, "a longer old content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disposition);
        // Restored in each round, since the round before may have changed the file.
        Write(folder / "out.bin", "a longer old content");
        HANDLE file = CreateFileA("out.bin", GENERIC_WRITE, 0, nullptr, c.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_EQ(file != INVALID_HANDLE_VALUE, c.opens);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            ASSERT_TRUE(WriteFile(file, "new", 3, &written, nullptr));
            EXPECT_EQ(written, 3u);
            EXPECT_TRUE(CloseHandle(file));
        }
        EXPECT_EQ(Read(folder / "out.bin"), c.after);
    }
    // The other half of CREATE_NEW: a name not yet taken is created, here in a subfolder and then
    // looked up through std::filesystem.
    HANDLE fresh = CreateFileA("bmp\\fresh.bin", GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(fresh, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(fresh));
    EXPECT_TRUE(fs::exists(folder / "bmp" / "fresh.bin"));
}

TEST_F(FileAccess, AccessIsLimitedToWhatTheHandleWasOpenedFor) {
    Write(folder / "data.bin", "abc");
    HANDLE file = OpenForReading("data.bin");
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Set to a nonzero number to show that the refused write itself puts the count to 0.
    DWORD written = 7;
    EXPECT_FALSE(WriteFile(file, "x", 1, &written, nullptr));
    EXPECT_EQ(written, 0u);
    EXPECT_TRUE(CloseHandle(file));
    EXPECT_EQ(Read(folder / "data.bin"), "abc");
    EXPECT_FALSE(CloseHandle(file)) << "a handle closes once";
}

}  // namespace

namespace {

// What GetFileAttributesExW tells by name: a file's size and time of writing, the same as its
// open handle tells, whatever the name's separators and case; a folder as a folder; no file.
TEST_F(FileAccess, AttributesByNameTellSizeAndTimeAsTheOpenFileDoes) {
    // 70000 does not fit in 16 bits; a size cut to them would read 4464.
    Write(folder / "bmp" / "M05.bmp", std::string(70000, 'x'));
    HANDLE file = CreateFileA("bmp\\M05.bmp", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Taken while the file is open, as the measure for the times read by name below.
    BY_HANDLE_FILE_INFORMATION open = {};
    ASSERT_TRUE(GetFileInformationByHandle(file, &open));
    CloseHandle(file);
    // char16_t strings hold UTF-16 units on every platform, while wchar_t is 32 bits wide on
    // Linux; the cast only satisfies the parameter's type.
    for (const char16_t* name : {u"bmp\\M05.bmp", u"bmp/M05.bmp", u"BMP\\m05.BMP"}) {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        ASSERT_TRUE(GetFileAttributesExW(reinterpret_cast<LPCWSTR>(name), GetFileExInfoStandard, &data));
        EXPECT_EQ(data.nFileSizeLow, 70000u);
        EXPECT_EQ(data.nFileSizeHigh, 0u);
        EXPECT_EQ(data.ftLastWriteTime.dwLowDateTime, open.ftLastWriteTime.dwLowDateTime);
        EXPECT_EQ(data.ftLastWriteTime.dwHighDateTime, open.ftLastWriteTime.dwHighDateTime);
        EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    }
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // Letters beyond ASCII, and one beyond 16 bits (a pair of units).
    Write(folder / fs::path(u"mapy \u017e\U0001F600.bmp"), "abc");
    // U+1F600 is the pair D83D DE00 in UTF-16, so a conversion that handles each unit alone would
    // not find the file.
    ASSERT_TRUE(GetFileAttributesExW(reinterpret_cast<LPCWSTR>(u"mapy \u017e\U0001F600.bmp"), GetFileExInfoStandard,
                                     &data));
    EXPECT_EQ(data.nFileSizeLow, 3u);
    // A folder succeeds too, so a caller looking for a file must check the directory bit and not
    // just the result.
    ASSERT_TRUE(GetFileAttributesExW(reinterpret_cast<LPCWSTR>(u"bmp"), GetFileExInfoStandard, &data));
    EXPECT_NE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
    // Cleared first, so that the code read afterwards comes from this failing call. The folder bmp
    // exists and only the file is missing, hence file-not-found and not path-not-found.
    SetLastError(0);
    EXPECT_FALSE(GetFileAttributesExW(reinterpret_cast<LPCWSTR>(u"bmp\\M06.bmp"), GetFileExInfoStandard, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
