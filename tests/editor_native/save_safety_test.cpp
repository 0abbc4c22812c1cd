// Saves that survive a crash: a process saving in a loop, killed at random moments, always
// leaves the old file or the new one, byte for byte. A save keeps the file's permission bits and
// tail, and where the folder takes no new file it still saves, in place.
#include "maps/area_map_file.h"
#include "maps/area_map_format.h"
#include "editor/commands.h"
#include "editor/controls.h"
#include "editor/editor_state.h"
#include "platform/standin_test.h"
#include "tests/editor_native/fault_support.h"
#include "tests/support/editor_fixture.h"
#include "tests/support/editor_messages.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using support::Bytes;
using support::Pattern;
using support::ReadFileBytes;
using support::WriteFileBytes;

AreaMapRecord Map(int32_t value) {
    AreaMapRecord map;
    map.width = 96;
    map.height = 80;
    map.cells.assign(96 * 80, value);
    return map;
}

Bytes WithTail(const AreaMapRecord& map, const Bytes& tail) {
    Bytes bytes = WriteAreaMap(map);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

class SaveSafetyTest : public support::EditorTest {};

TEST_F(SaveSafetyTest, KilledSavesLeaveTheOldOrTheNewFileWhole) {
    const Bytes tail = Pattern(200000, 9);
    const AreaMapRecord first = Map(5);
    const AreaMapRecord second = Map(2);
    const Bytes firstBytes = WithTail(first, tail);
    const Bytes secondBytes = WithTail(second, tail);
    ASSERT_TRUE(WriteFileBytes("M05.map", firstBytes));

    constexpr int Kills = 250;
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delay(0, 40000);  // microseconds
    int sawFirst = 0;
    int sawSecond = 0;
    int leftBehind = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each save writes the other file, so every save that completes changes the bytes.
            for (;;) WriteAreaMapFile("M05.map", ReadFileBytes("M05.map") == firstBytes ? second : first);
        }
        usleep(static_cast<useconds_t>(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const Bytes now = ReadFileBytes("M05.map");
        ASSERT_TRUE(now == firstBytes || now == secondBytes)
            << "kill " << kill << ": the file is " << now.size() << " bytes, neither the old nor the new file";
        ++(now == firstBytes ? sawFirst : sawSecond);
        for (const auto& entry : fs::directory_iterator("."))
            if (entry.path().extension() == ".tmp") {
                ++leftBehind;
                fs::remove(entry.path());
            }
    }
    // Both versions were seen, so saves completed between the kills and were under way at them.
    EXPECT_GT(sawFirst, 0);
    EXPECT_GT(sawSecond, 0);
    RecordProperty("kills", Kills);
    RecordProperty("old", sawFirst);
    RecordProperty("new", sawSecond);
    RecordProperty("temporaryFilesLeftByKills", leftBehind);
    std::printf("%d kills: %d times the first file, %d times the second, %d temporary files left by kills\n", Kills,
                sawFirst, sawSecond, leftBehind);
}

TEST_F(SaveSafetyTest, SaveKeepsThePermissionBitsAndTheTailAndLeavesNoTemporaryFile) {
    const Bytes tail = Pattern(5000, 4);
    ASSERT_TRUE(WriteFileBytes("M05.map", WithTail(Map(1), tail)));
    fs::permissions("M05.map", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    startEditor();
    editorState.chosenMap = 5;
    editor->clickControl(ConfirmButton);
    ASSERT_TRUE(editorState.mapLoaded);
    editor->clickControl(ClearAllButton);
    editor->clickControl(SaveButton);
    EXPECT_TRUE(messages.boxes().empty());

    AreaMapRecord cleared = Map(0);
    for (int32_t row = 0; row < 80; ++row)
        for (int32_t column = 0; column < 96; ++column)
            if (row == 0 || column == 0 || row == 79 || column == 95) cleared.cells[row * 96 + column] = 3;
    EXPECT_EQ(ReadFileBytes("M05.map"), WithTail(cleared, tail));
    EXPECT_EQ(fs::status("M05.map").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(support::TemporaryFiles(), 0);
}

// An ordinary user who may write the file but not make files in its folder still saves.
TEST_F(SaveSafetyTest, FolderThatTakesNoNewFileIsSavedInPlace) {
    ASSERT_TRUE(WriteFileBytes("M05.map", WithTail(Map(1), Pattern(300, 2))));
    fs::permissions("M05.map", fs::perms::all, fs::perm_options::replace);
    fs::permissions(folder.path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    fs::perm_options::replace);
    const std::string problem = faults::AsOrdinaryUser([]() -> std::string {
        if (std::FILE* probe = std::fopen("probe.tmp", "wb")) {
            std::fclose(probe);
            return "the folder takes new files: nothing to prove";
        }
        return WriteAreaMapFile("M05.map", Map(6)) ? "" : "the save failed";
    });
    fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(ReadFileBytes("M05.map"), WithTail(Map(6), Pattern(300, 2)));
    EXPECT_EQ(support::TemporaryFiles(), 0);
}

// The new file reaches the disk before it takes the old one's place: every write to it, then its
// flush, then the replace. A crash between them leaves the old file.
TEST_F(SaveSafetyTest, TheNewFileIsFlushedAfterItsWritesAndBeforeItReplacesTheOld) {
    ASSERT_TRUE(WriteFileBytes("M05.map", WithTail(Map(1), Pattern(3000, 7))));
    standin::test::recordFileCalls(true);
    ASSERT_TRUE(WriteAreaMapFile("M05.map", Map(2)));
    const std::vector<std::string> calls = standin::test::fileCalls();
    standin::test::recordFileCalls(false);

    int lastWrite = -1, flush = -1, replace = -1;
    std::string temporary;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        const std::string& call = calls[static_cast<size_t>(i)];
        if (call.rfind("write M05.map.", 0) == 0) {
            lastWrite = i;
            temporary = call.substr(6);
        } else if (call == "flush " + temporary) {
            flush = i;
        } else if (call == "replace M05.map" || call == "move M05.map") {
            replace = i;
        }
    }
    ASSERT_GE(lastWrite, 0) << "no write to a new file";
    EXPECT_GT(flush, lastWrite) << "the new file is flushed after its last write";
    EXPECT_GT(replace, flush) << "and only then replaces the old one";
    EXPECT_EQ(ReadFileBytes("M05.map"), WithTail(Map(2), Pattern(3000, 7)));
}

// Where a save writes over the old file in place (a file with a second name, a large tail, a
// folder that takes no new file), the file is flushed to the disk after its last write, before
// the save counts as done; nothing is renamed.
struct InPlaceCase {
    const char* name;
    size_t tail;              // bytes after the area data (sparse beyond the first few)
    bool hardLinked;          // the map has a second name
    bool closedFolder;        // the folder takes no new file (saved as an ordinary user)
    size_t cutTo = 0;         // the file ends after this many bytes, inside its cell records
};

class InPlaceFlushTest : public support::EditorTest, public ::testing::WithParamInterface<InPlaceCase> {};

// What is wrong with the recorded file calls of an in-place save of "M05.map"; empty if nothing.
std::string InPlaceCallProblem(const std::vector<std::string>& calls) {
    int lastWrite = -1, flush = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        const std::string& call = calls[static_cast<size_t>(i)];
        if (call == "write M05.map") lastWrite = i;
        if (call == "flush M05.map") flush = i;
        if (call.rfind("replace ", 0) == 0 || call.rfind("move ", 0) == 0) return "renamed: " + call;
    }
    if (lastWrite < 0) return "no write to M05.map";
    if (flush < lastWrite) return "no flush of M05.map after its last write";
    return {};
}

TEST_P(InPlaceFlushTest, TheFileIsFlushedAfterItsLastWrite) {
    const InPlaceCase& c = GetParam();
    Bytes original = WithTail(Map(1), Pattern(c.tail < 4000 ? c.tail : 4000, 3));
    if (c.cutTo != 0) original.resize(c.cutTo);
    ASSERT_TRUE(WriteFileBytes("M05.map", original));
    if (c.tail > 4000) {
        fs::resize_file("M05.map", original.size() - 4000 + c.tail);
        original.resize(original.size() - 4000 + c.tail, 0);
    }
    if (c.hardLinked) fs::create_hard_link("M05.map", "second.map");
    fs::permissions("M05.map", fs::perms::all, fs::perm_options::replace);
    if (c.closedFolder)
        fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::replace);
    const auto save = [&c]() -> std::string {
        if (std::FILE* probe = c.closedFolder ? std::fopen("probe.tmp", "wb") : nullptr) {
            std::fclose(probe);
            return "the folder takes new files: nothing to prove";
        }
        standin::test::recordFileCalls(true);
        const bool saved = WriteAreaMapFile("M05.map", Map(6));
        const std::string problem = InPlaceCallProblem(standin::test::fileCalls());
        standin::test::recordFileCalls(false);
        return saved ? problem : "the save failed";
    };
    const std::string problem = c.closedFolder ? faults::AsOrdinaryUser(save) : save();
    fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(problem, "");
    const Bytes saved = WriteAreaMap(Map(6));
    // A file shorter than the map grows to hold all of it.
    if (original.size() < saved.size()) original.resize(saved.size());
    std::copy(saved.begin(), saved.end(), original.begin());
    EXPECT_TRUE(ReadFileBytes("M05.map") == original) << "the new cells, the old tail";
    if (c.hardLinked) {
        EXPECT_TRUE(ReadFileBytes("second.map") == original) << "seen through the other name too";
    }
    EXPECT_EQ(support::TemporaryFiles(), 0);
}

INSTANTIATE_TEST_SUITE_P(InPlace, InPlaceFlushTest,
                         ::testing::Values(InPlaceCase{"HardLinked", 300, true, false},
                                           InPlaceCase{"LargeTail", size_t{9} << 20, false, false},
                                           InPlaceCase{"FolderTakesNoNewFile", 300, false, true},
                                           InPlaceCase{"ShorterThanAWholeMap", 0, true, false, 1000}),
                         [](const ::testing::TestParamInfo<InPlaceCase>& info) { return std::string(info.param.name); });

// Windows may remove the old file and then fail to rename the new one into its place (error
// 1176); if moving it there fails as well, the new file is the only copy left: it stays, and
// the message says where it is. A replace that fails without removing anything leaves the old
// file and no new one.
TEST_F(SaveSafetyTest, AReplaceThatLostTheOldFileKeepsTheNewOneAndSaysWhere) {
    ASSERT_TRUE(WriteFileBytes("M05.map", WriteAreaMap(Map(1))));
    startEditor();
    editorState.chosenMap = 5;
    editor->clickControl(ConfirmButton);
    ASSERT_TRUE(editorState.mapLoaded);
    editor->clickControl(ClearAllButton);

    standin::test::failReplaceFile(ERROR_ACCESS_DENIED);
    standin::test::failMoveFile(true);
    editor->clickControl(SaveButton);
    expectOneMessage(support::SaveFailedMessage);
    EXPECT_EQ(ReadFileBytes("M05.map"), WriteAreaMap(Map(1)));
    EXPECT_EQ(support::TemporaryFiles(), 0);

    standin::test::failReplaceFile(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    editor->clickControl(SaveButton);
    standin::test::failReplaceFile(0);
    standin::test::failMoveFile(false);
    EXPECT_FALSE(fs::exists("M05.map"));
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator("."))
        if (entry.path().extension() == ".tmp") kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u) << "the new file stays";
    AreaMapRecord saved;
    const Bytes bytes = ReadFileBytes(kept[0]);
    ASSERT_EQ(ReadAreaMap(bytes.data(), bytes.size(), saved), AreaMapResult::Ok);
    EXPECT_EQ(saved.cells[1 * 96 + 1], 0) << "it holds the cleared map";
    const auto boxes = messages.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    const std::string where = fs::canonical(kept[0]).string();
    EXPECT_EQ(boxes[0].text, "Informace o úvodní obrazovce nelze uložit! Systém při ukládání odstranil původní soubor "
                             "M05.map a nový nepřejmenoval. Mapa je uložena v souboru '" +
                                 where + "', přejmenujte jej na M05.map.");
}

// "Konvertuj" meets the same replace: the new package, the only copy left, stays and the
// message says where; the button comes back.
TEST_F(SaveSafetyTest, APackageReplaceThatLostTheOldPackageKeepsTheNewOneAndSaysWhere) {
    ASSERT_TRUE(WriteFileBytes("pref.srf", Bytes{1, 2, 3}));
    ASSERT_TRUE(WriteFileBytes("M.jpg", Bytes{4, 5}));
    ASSERT_TRUE(WriteFileBytes("M.srf", Bytes{9, 9}));
    startEditor();
    standin::test::failReplaceFile(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    standin::test::failMoveFile(true);
    editor->clickControl(ConvertButton);
    standin::test::failReplaceFile(0);
    standin::test::failMoveFile(false);
    EXPECT_FALSE(fs::exists("M.srf"));
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator("."))
        if (entry.path().extension() == ".tmp") kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u) << "the new package stays";
    EXPECT_EQ(ReadFileBytes(kept[0]), (Bytes{1, 2, 3, 4, 5}));
    const auto boxes = messages.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Soubor M.srf nelze vytvořit! Systém při ukládání odstranil původní soubor M.srf a nový "
                             "nepřejmenoval. Balíček je uložen v souboru '" +
                                 fs::canonical(kept[0]).string() + "', přejmenujte jej na M.srf.");
    EXPECT_TRUE(ControlVisible(ConvertButton));
}

}  // namespace
