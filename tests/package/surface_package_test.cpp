// The surface package builder on its own: the bytes of "M.srf", the result of each failure, an
// existing package and the folder's other files left as they were, and a build in another
// folder than the working one.
#include "package/surface_package.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using support::Bytes;
using support::FileExists;
using support::Pattern;
using support::ReadFileBytes;
using support::WriteFileBytes;

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Only the given names are in the working folder (no temporary file was left behind).
void ExpectFolderHolds(std::vector<std::string> names) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(".")) found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(found, names);
}

class SurfacePackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFileBytes("pref.srf", prefix));
        ASSERT_TRUE(WriteFileBytes("M.jpg", picture));
    }

    support::TempFolder folder;
    Bytes prefix = Pattern(10, 1);
    Bytes picture = Pattern(500000, 7);
};

TEST_F(SurfacePackageTest, WritesPrefixThenPictureOverALongerPackageTheSameEachTime) {
    ASSERT_TRUE(WriteFileBytes("M.srf", Pattern(600000, 99)));
    ASSERT_EQ(BuildSurfacePackage(), SurfacePackageResult::Written);
    const Bytes first = ReadFileBytes("M.srf");
    EXPECT_EQ(first.size(), 500010u);
    EXPECT_EQ(first, Concat(prefix, picture));
    ASSERT_EQ(BuildSurfacePackage(), SurfacePackageResult::Written);
    EXPECT_EQ(ReadFileBytes("M.srf"), first);
    ExpectFolderHolds({"M.jpg", "M.srf", "pref.srf"});
}

TEST_F(SurfacePackageTest, AnyPictureIsPackagedUnread) {
    const Bytes text{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g', '\r', '\n'};
    ASSERT_TRUE(WriteFileBytes("M.jpg", text));
    ASSERT_EQ(BuildSurfacePackage(), SurfacePackageResult::Written);
    EXPECT_EQ(ReadFileBytes("M.srf"), Concat(prefix, text));
}

TEST_F(SurfacePackageTest, EachFailureHasItsResultAndKeepsTheOldPackage) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        SurfacePackageResult result;
    };
    const Case cases[] = {
        {"M.jpg missing", [] { fs::remove("M.jpg"); }, SurfacePackageResult::PictureMissing},
        {"M.jpg a folder",
         [] {
             fs::remove("M.jpg");
             fs::create_directory("M.jpg");
         },
         SurfacePackageResult::PictureMissing},
        {"pref.srf missing", [] { fs::remove("pref.srf"); }, SurfacePackageResult::PrefixMissing},
        {"pref.srf empty", [] { WriteFileBytes("pref.srf", {}); }, SurfacePackageResult::PrefixEmpty},
        {"pref.srf a folder",
         [] {
             fs::remove("pref.srf");
             fs::create_directory("pref.srf");
         },
         SurfacePackageResult::PrefixMissing},
    };
    const Bytes old = Pattern(777, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes("M.srf", old));
        c.arrange();
        EXPECT_EQ(BuildSurfacePackage(), c.result);
        EXPECT_EQ(ReadFileBytes("M.srf"), old);
        EXPECT_EQ(support::TemporaryFiles(), 0);
        fs::remove_all("pref.srf");
        fs::remove_all("M.jpg");
        ASSERT_TRUE(WriteFileBytes("pref.srf", prefix));
        ASSERT_TRUE(WriteFileBytes("M.jpg", picture));
    }
}

// The read-only half runs where the system enforces the mode or attribute (not for root on
// Linux, where the ordinary-user fault test proves it).
TEST_F(SurfacePackageTest, APackageThatIsAFolderOrReadOnlyIsNotReplaced) {
    fs::create_directory("M.srf");
    ASSERT_TRUE(WriteFileBytes("M.srf/inside", Bytes{1, 2, 3}));
    EXPECT_EQ(BuildSurfacePackage(), SurfacePackageResult::CannotReplace);
    EXPECT_EQ(ReadFileBytes("M.srf/inside"), (Bytes{1, 2, 3}));
    fs::remove_all("M.srf");

    const Bytes old = Pattern(4321, 8);
    ASSERT_TRUE(WriteFileBytes("M.srf", old));
    support::SetReadOnly("M.srf", true);
    if (support::ReadOnlyIsIgnored("M.srf")) GTEST_SKIP() << "file modes are not enforced for this user";
    EXPECT_EQ(BuildSurfacePackage(), SurfacePackageResult::CannotReplace);
    EXPECT_EQ(ReadFileBytes("M.srf"), old);
    support::SetReadOnly("M.srf", false);
    ExpectFolderHolds({"M.jpg", "M.srf", "pref.srf"});
}

// The package is written under a fresh name: files of the user's that look like a temporary
// package, even a folder, are neither overwritten nor removed.
TEST_F(SurfacePackageTest, TheUsersFilesNamedLikeATemporaryPackageSurvive) {
    const Bytes mine = Pattern(321, 9);
    ASSERT_TRUE(WriteFileBytes("M.srf.tmp", mine));
    ASSERT_TRUE(WriteFileBytes("M.srf.1.tmp", mine));
    fs::create_directory("M.srf.2.tmp");
    ASSERT_EQ(BuildSurfacePackage(), SurfacePackageResult::Written);
    EXPECT_EQ(ReadFileBytes("M.srf"), Concat(prefix, picture));
    EXPECT_EQ(ReadFileBytes("M.srf.tmp"), mine);
    EXPECT_EQ(ReadFileBytes("M.srf.1.tmp"), mine);
    EXPECT_TRUE(fs::is_directory("M.srf.2.tmp"));
    ExpectFolderHolds({"M.jpg", "M.srf", "pref.srf", "M.srf.tmp", "M.srf.1.tmp", "M.srf.2.tmp"});
}

TEST_F(SurfacePackageTest, BuildsInTheFolderItIsGiven) {
    fs::create_directory("maps");
    ASSERT_TRUE(WriteFileBytes("maps/pref.srf", Bytes{5, 6}));
    ASSERT_TRUE(WriteFileBytes("maps/M.jpg", Bytes{7}));
    ASSERT_EQ(BuildSurfacePackage("maps"), SurfacePackageResult::Written);
    EXPECT_EQ(ReadFileBytes("maps/M.srf"), (Bytes{5, 6, 7}));
    EXPECT_FALSE(FileExists("M.srf"));
}

}  // namespace
