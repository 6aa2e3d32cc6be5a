/*
 * Checks that a finished game moves the player's saved rank, that generated and tabled names
 * follow their rules, and that the board shows rows around the new rank. The controller reads and
 * writes the rank in the save, so tests set the starting rank there, pin the size of the change
 * through the shared definitions and then register a result, either directly or through the
 * board's Show. The name tests need no scene and run on seeded generators alone.
 */
#include "MetaFixture.h"
#include "engine/anim/Animator.h"
#include "game/meta/MetaDef.h"
#include "game/meta/leaderboard/LeaderboardController.h"
#include "game/meta/leaderboard/NameGenerator.h"
#include "game/meta/leaderboard/UILeaderBoard.h"

#include <cctype>

namespace horde::test {
namespace {

class LeaderboardTest : public MetaFixture {
protected:
    // The controller keeps working from meta by address, which is why FixedChange still takes
    // effect after Setup has run.
    LeaderboardTest() {
        lb = root->AddComponent<LeaderboardController>(uint64_t{5});
        lb->Setup(save->handle<SavedDataController>(), &meta);
    }
    // Every rank change is exactly `d`.
    void FixedChange(int d) {
        // The upper bound is exclusive: 10 and 11 can only give 10.
        meta.leaderboardConf.rankUpMinPlayer = d;
        meta.leaderboardConf.rankUpMaxPlayer = d + 1;
    }
    MetaDef meta;
    LeaderboardController* lb = nullptr;
};

TEST_F(LeaderboardTest, RankMovesUpOnWinsDownOnLossesAndNeverBelowOne) {
    struct Row {
        int rank;
        bool won;
        int d;
        int newRank;
        int change;
    };
    // Winning 10 places from rank 5 would reach -5, so the rank stops at 1 while the returned
    // change is still 10. A loss returns a negative change: 2 becomes 6 with -4.
    for (const Row& r : {Row{5000, true, 10, 4990, 10}, Row{5, true, 10, 1, 10}, Row{1, true, 4, 1, 4},
                         Row{5000, false, 14, 5014, -14}, Row{2, false, 4, 6, -4}}) {
        SCOPED_TRACE(std::to_string(r.rank) + (r.won ? " win" : " loss"));
        Saved().playerRank = r.rank;
        FixedChange(r.d);
        EXPECT_EQ(lb->RegisterPlayerRank(r.won), r.change);
        EXPECT_EQ(lb->GetPlayerRank(), r.newRank);
        // The new rank must already be in the save file when RegisterPlayerRank returns.
        EXPECT_EQ(OnDisk().playerRank, r.newRank);
    }
}

TEST_F(LeaderboardTest, DefaultChangesStayInTheirRange) {
    // The change is random, so the range is sampled repeatedly, each time from the same rank to
    // keep clear of the stop at 1.
    for (int i = 0; i < 40; ++i) {
        Saved().playerRank = 5000;
        const int change = lb->RegisterPlayerRank(true);
        EXPECT_GE(change, 4);
        EXPECT_LE(change, 14);
        const int ai = lb->GetAIRank();
        // The window is measured from the rank after the win: at 4990 the AI may be anywhere from
        // 4980 to 5010.
        EXPECT_GE(ai, lb->GetPlayerRank() - 10);
        EXPECT_LE(ai, lb->GetPlayerRank() + 20);
    }
}

TEST(NameGeneratorTest, NamesAlternateConsonantsAndVowelsAndRepeatWithTheSeed) {
    VARN::Toolkit::Random a(42);
    VARN::Toolkit::Random b(42);
    const std::string vowels = "aeiouy";
    for (int i = 0; i < 100; ++i) {
        const std::string name = GetRandomName(a);
        // One call on each generator per pass keeps the two sequences in step; an extra call on
        // either would break the comparison.
        EXPECT_EQ(name, GetRandomName(b));
        ASSERT_GE(name.size(), 4u);
        ASSERT_LE(name.size(), 8u);
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        // Index 0 is left out because its capital would not be found in the lowercase vowel list.
        // From there odd indices hold vowels, with y counted as one, and even indices consonants.
        for (size_t k = 1; k < name.size(); ++k) {
            const bool vowel = vowels.find(name[k]) != std::string::npos;
            EXPECT_EQ(vowel, k % 2 == 1) << name;
        }
    }
}

TEST(NameGeneratorTest, NamesTableFiltersBySexAndFallsBack) {
    engine::LogCapture log;
    NamesDef names;
    names.names = {{"Ana", NameSex::Female}, {"Max", NameSex::Male}, {"Sky", NameSex::Neutral}};
    // Neutral names suit both sexes, so Male gives Max and Sky, while asking for Neutral applies
    // no filter and gives all three.
    EXPECT_EQ(names.GetNames(NameSex::Male).size(), 2u);
    EXPECT_EQ(names.GetNames(NameSex::Neutral).size(), 3u);
    VARN::Toolkit::Random rng(1);
    NamesDef femaleOnly;
    femaleOnly.names = {{"Ana", NameSex::Female}};
    EXPECT_EQ(femaleOnly.GetName(NameSex::Male, rng), femaleOnly.fallbackName);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No name for sex Male found"), 1);
}

TEST_F(LeaderboardTest, BoardRowsSurroundThePlayer) {
    engine::GameObject* board = scene.CreateObject("Board", root);
    auto* ui = board->AddComponent<UILeaderBoard>();
    ui->Setup(lb->handle<LeaderboardController>());
    std::vector<UILeaderBoardSlot*> slots;
    for (int i = 0; i < 7; ++i) {
        slots.push_back(scene.CreateObject("Slot", board)->AddComponent<UILeaderBoardSlot>());
    }
    // Four rows stand before the player's and two after it.
    slots[4]->isPlayer = true;
    auto* anim = board->AddComponent<engine::anim::Animator>();
    ui->scrollAnim = anim->handle<engine::anim::Animator>();

    Saved().playerRank = 5;
    FixedChange(10);
    ui->Show(true);
    EXPECT_EQ(ui->rankWinInitial, 10);
    // The win from rank 5 stops at rank 1, shown in slot 4. The neighbours simply count on from
    // there, so slot 0 reads 1 - 4 = -3; only the player's own rank is held at 1.
    const std::vector<std::string> ranks{"#-3", "#-2", "#-1", "#0", "#1", "#2", "#3"};
    for (size_t i = 0; i < slots.size(); ++i) {
        EXPECT_EQ(slots[i]->rank, ranks[i]) << i;
        EXPECT_TRUE(slots[i]->info.empty());
    }
    EXPECT_EQ(slots[4]->nameText, "You");
    EXPECT_NE(slots[3]->nameText, "You");

    Saved().playerRank = 5000;
    FixedChange(14);
    ui->Show(false);
    // After the loss the first row is ten places ahead of the player's 5014, not four as after the
    // win.
    EXPECT_EQ(slots[0]->rank, "#5004");
    EXPECT_EQ(slots[4]->rank, "#5014");
    // The board holds the size of the change without its sign, although a loss registers as -14.
    EXPECT_EQ(ui->rankWinInitial, 14);
}

TEST_F(LeaderboardTest, AnInactiveBoardIsHiddenAndTheRankStays) {
    engine::GameObject* board = scene.CreateObject("Board", root);
    auto* ui = board->AddComponent<UILeaderBoard>();
    ui->Setup(lb->handle<LeaderboardController>());
    lb->feactureActive = false;
    ui->Show(true);
    EXPECT_FALSE(board->activeSelf());
    // 5000 is the rank of a fresh save, so the game reported to Show was not registered.
    EXPECT_EQ(lb->GetPlayerRank(), 5000);
}

} // namespace
} // namespace horde::test
