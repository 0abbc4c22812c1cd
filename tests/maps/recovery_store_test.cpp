// The recovery copies' names and text form.
#include "maps/recovery_store.h"

#include "maps/area_map_file.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

TEST(RecoveryStore, CopiesOfTheSameMapNumberInTwoFoldersDoNotCollide) {
    const std::filesystem::path one = std::filesystem::absolute("team") / "maps" / "M05.map";
    const std::filesystem::path two = std::filesystem::absolute("mine") / "maps" / "M05.map";
    EXPECT_NE(RecoveryFileFor(one, "r"), RecoveryFileFor(two, "r"));
    EXPECT_EQ(RecoveryFileFor(one, "r"), RecoveryFileFor(one, "r"));
    EXPECT_EQ(RecoveryFileFor(one, "r").filename().string().substr(0, 8), "M05.map-");
}

TEST(RecoveryStore, TheTextFormReadsBackAndRefusesWhatIsNotWhole) {
    RecoveryCopy copy;
    copy.mapPath = std::filesystem::absolute("maps") / "M05.map";
    copy.baseHash = 0x0123456789abcdefULL;
    copy.takenAt = 1797500000;
    copy.width = 64;
    copy.height = 64;
    for (int i = 0; i < 64 * 64; ++i) copy.cells.push_back(i % 8);
    const std::vector<uint8_t> text = RecoveryText(copy);
    RecoveryCopy back;
    ASSERT_TRUE(ParseRecoveryText(text, back));
    EXPECT_EQ(back.mapPath, copy.mapPath);
    EXPECT_EQ(back.baseHash, copy.baseHash);
    EXPECT_EQ(back.takenAt, copy.takenAt);
    EXPECT_EQ(back.cells, copy.cells);
    EXPECT_EQ(back.owner, RecoveryOwner{}) << "no owner named, none read";
    EXPECT_EQ(std::string(text.begin(), text.end()).find("owner"), std::string::npos);

    copy.owner = RecoveryOwner{4321, 133500000000000000ULL, "PC-Hry 2"};
    ASSERT_TRUE(ParseRecoveryText(RecoveryText(copy), back));
    EXPECT_EQ(back.owner, copy.owner);
    copy.owner = RecoveryOwner{};

    for (size_t cut : {size_t{0}, size_t{10}, text.size() / 2, text.size() - 1}) {
        const std::vector<uint8_t> shorter(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_FALSE(ParseRecoveryText(shorter, back)) << "cut at " << cut;
    }
    std::vector<uint8_t> changed = text;
    changed[200] = changed[200] == '0' ? '1' : '0';
    EXPECT_FALSE(ParseRecoveryText(changed, back));
    EXPECT_FALSE(back.hasBase()) << "a copy that keeps no base cells";
}

// The cells the copy's were painted on, also of another size (a map read again at another size
// since), read back; a copy whose base block is not whole is refused like any other.
TEST(RecoveryStore, TheCellsPaintedOnReadBack) {
    RecoveryCopy copy;
    copy.mapPath = std::filesystem::absolute("maps") / "M05.map";
    copy.width = 64;
    copy.height = 64;
    copy.cells.assign(64 * 64, 3);
    copy.baseWidth = 96;
    copy.baseHeight = 80;
    for (int i = 0; i < 96 * 80; ++i) copy.baseCells.push_back((i * 7) % 8);
    const std::vector<uint8_t> text = RecoveryText(copy);
    RecoveryCopy back;
    ASSERT_TRUE(ParseRecoveryText(text, back));
    EXPECT_EQ(back.cells, copy.cells);
    EXPECT_EQ(back.baseWidth, 96);
    EXPECT_EQ(back.baseHeight, 80);
    EXPECT_EQ(back.baseCells, copy.baseCells);

    // The base block a row short, or with a cell out of range, under a check line made anew:
    // refused.
    const auto withCheck = [](std::string body) {
        char check[32];
        std::snprintf(check, sizeof check, "check %016llx\n",
                      static_cast<unsigned long long>(
                          AreaFileContentHash(reinterpret_cast<const uint8_t*>(body.data()), body.size(), 0)));
        body += check;
        return std::vector<uint8_t>(body.begin(), body.end());
    };
    std::string body(text.begin(), text.end());
    body.erase(body.rfind("check "));
    ASSERT_TRUE(ParseRecoveryText(withCheck(body), back)) << "the check line as the writer makes it";
    std::string shortRow = body;
    shortRow.erase(shortRow.size() - 97);
    EXPECT_FALSE(ParseRecoveryText(withCheck(shortRow), back));
    std::string badCell = body;
    badCell[badCell.size() - 2] = '8';
    EXPECT_FALSE(ParseRecoveryText(withCheck(badCell), back));
    // Anything after the blocks, a whole line or not, is no copy this editor wrote.
    EXPECT_FALSE(ParseRecoveryText(withCheck(body + "more\n"), back));
    EXPECT_FALSE(ParseRecoveryText(withCheck(body + "0123"), back));
}

}  // namespace
