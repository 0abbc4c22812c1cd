// An import that fails while writing leaves the area file byte for byte as it was: a full disk
// when the file must grow, a write cut off part way, a read-only file. Native only: the set-ups
// need this system's own means (a small file system, a file size limit, another user).
#include "cli/map_text.h"
#include "tests/cli/cli_fixture.h"
#include "tests/editor_native/fault_support.h"

#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

using namespace cli_test;

// The map with one cell changed, as the text to import: an import that goes through changes
// the file.
Bytes EditedText(AreaMapRecord map) {
    MapCell(map, 7, 9) = MapCell(map, 7, 9) == 3 ? 0 : 3;
    const std::string text = MapText(map);
    return Bytes(text.begin(), text.end());
}

struct FaultCase {
    const char* name;
    size_t tail;                                   // bytes after the area data
    size_t keep;                                   // the file cut to this length first (0: whole)
    std::function<std::shared_ptr<void>()> fault;  // sets up the fault; undone when released
    bool asOrdinaryUser;
};

class ImportFaultTest : public ::testing::TestWithParam<FaultCase> {
protected:
    support::TempFolder folder;
};

TEST_P(ImportFaultTest, FailedImportLeavesTheFileAsItWas) {
    const FaultCase& c = GetParam();
    const AreaMapRecord map = SampleMap(64, 64);
    Bytes original = MapBytes(map, c.tail);
    if (c.keep) original.resize(c.keep);
    std::unique_ptr<faults::SmallDisk> disk;
    if (std::string(c.name) == "FullDiskWhenTheFileMustGrow") {
        disk = std::make_unique<faults::SmallDisk>("disk", 128);
        if (!disk->mounted()) GTEST_SKIP() << "mounting a small file system is not permitted here";
    }
    fs::permissions(".", fs::perms::all, fs::perm_options::replace);
    ASSERT_TRUE(WriteFileBytes("M05.map", original));
    ASSERT_TRUE(WriteFileBytes("edited.txt", EditedText(map)));

    std::string outcome;
    {
        const std::shared_ptr<void> fault = c.fault();
        const auto importOnce = []() -> std::string {
            const ToolRun run = Tool({"import", "M05.map", "--from", "edited.txt"});
            if (run.exitCode != 2) return "exit code " + std::to_string(run.exitCode) + ": " + run.err;
            if (run.err.find("M05.map: writing it failed") == std::string::npos) return "message: " + run.err;
            return {};
        };
        outcome = c.asOrdinaryUser ? faults::AsOrdinaryUser(importOnce) : importOnce();
    }
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(ReadFileBytes("M05.map"), original);

    // Without the fault the same import goes through.
    support::SetReadOnly("M05.map", false);
    fs::remove("filler");
    const ToolRun run = Tool({"import", "M05.map", "--from", "edited.txt"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadFileBytes("M05.map"), original);
}

std::shared_ptr<void> FillDisk() {
    faults::SmallDisk::Fill("filler");
    return nullptr;
}

std::shared_ptr<void> LimitWrites(rlim_t bytes) { return std::make_shared<faults::FileSizeLimit>(bytes); }

std::shared_ptr<void> MakeReadOnly() {
    support::SetReadOnly("M05.map", true);
    return nullptr;
}

INSTANTIATE_TEST_SUITE_P(Faults, ImportFaultTest,
                         ::testing::Values(FaultCase{"FullDiskWhenTheFileMustGrow", 0, AreaMapHeaderSize + 17 * 640,
                                                     FillDisk, false},
                                           FaultCase{"WriteFailsHalfWayThroughTheOldBytes", 100, 0,
                                                     [] { return LimitWrites(30000); }, false},
                                           FaultCase{"WriteFailsInTheLastRecords", 0, 0,
                                                     [] { return LimitWrites(AreaMapWrittenSize(64, 64) - 9); }, false},
                                           FaultCase{"ReadOnlyFile", 20, 0, MakeReadOnly, true}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
