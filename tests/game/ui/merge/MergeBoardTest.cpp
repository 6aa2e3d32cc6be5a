// The merge board: merge rules, layout, taps, drags, automatic mode and whole sessions.
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/merge/ItemMerger.h"
#include "game/ui/merge/ItemsMergeTester.h"
#include "game/ui/merge/MergeBoardScreen.h"
#include "game/ui/merge/MergeSession.h"
#include "game/ui/merge/UIItemsMerge.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace horde;

// The type doubles as the sprite name. Two tokens of equal type and multiplier merge into one with
// three times that multiplier, so two x1 give x3 and two x3 give x9.
MergeableItemData Token(const char* type, int mult) {
    MergeableItemData d;
    d.type = type;
    d.sprite = type;
    d.mult = mult;
    return d;
}

// Builds a real board in a scene of its own and drives it through the merger and simulated
// touches. What comes out is recorded in order in collected, as type plus multiplier such as
// "Coin3", and ends counts the finished sessions.
class MergeBoardFixture : public ::testing::Test {
protected:
    // Declared first because the initializer of ui uses it, and members are initialized in
    // declaration order.
    engine::Scene scene;
    engine::ui::UiSystem* ui = scene.AddSystem<engine::ui::UiSystem>(scene);
    MergeBoardScreen screen;
    std::vector<std::string> collected;
    int ends = 0;

    MergeBoardFixture() {
        ui->SetScreenSize({720, 1280});
        screen = BuildMergeBoardScreen(scene);
        // Both listeners are added before any session starts, since a session reports only to the
        // collect listeners present at its start.
        screen.merger->AddCollectItemListener(
            [this](const MergeableItemData& d) { collected.push_back(d.type + std::to_string(d.mult)); });
        screen.merger->AddEndMergeSessionListener([this] { ++ends; });
    }

    UIItemsMerge& board() { return *screen.board; }

    void Start(const std::vector<MergeableItemData>& tokens) {
        ASSERT_TRUE(screen.merger->CanStartNewSession());
        screen.merger->StartMergeSession();
        for (const auto& t : tokens) {
            screen.merger->AddItem(t);
        }
    }
    void Run(float seconds) {
        // Converts seconds to frames of 1/60, so 0.05 gives 3 frames. Rounding keeps a product
        // just under a whole number from losing a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60.0f)); ++i) {
            scene.Frame(1.0 / 60.0);
        }
    }
    // The index is a place on the current board, not a fixed token: after a merge or a collection
    // the later tokens move down. Keep the pointer to follow one token.
    UIMergeableItemSlot* Item(size_t i) { return board().CurrentItems.at(i).Get(); }
    std::vector<std::string> Board() {
        std::vector<std::string> out;
        for (const auto& h : board().CurrentItems) {
            out.push_back(h.Get()->data.type + std::to_string(h.Get()->data.mult));
        }
        return out;
    }
    // Token space -> screen pixels (the container sits at 45% of the height, canvas scale 1).
    glm::vec2 ScreenOf(glm::vec2 tokenPos) const { return glm::vec2(360.0f, 576.0f) + tokenPos; }
    // Press and release fall on the same point with no frame between them, so the board sees a tap
    // and not a drag.
    void Tap(UIMergeableItemSlot* s) {
        const glm::vec2 p = ScreenOf(s->position());
        ui->PointerDown(0, p);
        ui->PointerUp(0, p);
    }
    void Drag(UIMergeableItemSlot* from, UIMergeableItemSlot* to) {
        // Both ends are read once, so the tokens should have settled before a drag. Ten moves with
        // a frame each follow, the last one landing exactly on the target before the release.
        const glm::vec2 a = ScreenOf(from->position()), b = ScreenOf(to->position());
        ui->PointerDown(0, a);
        for (int i = 1; i <= 10; ++i) {
            ui->PointerMove(0, glm::mix(a, b, i / 10.0f));
            scene.Frame(1.0 / 60.0);
        }
        ui->PointerUp(0, b);
    }
};

TEST_F(MergeBoardFixture, EqualKindAndMultiplierMergeOthersDoNot) {
    Start({Token("Coin", 1), Token("Coin", 1), Token("Coin", 3), Token("Gem", 1), Token("Gem", 3)});
    struct Case {
        size_t a, b;
        // Besides the one valid pair, the cases cover a token with itself, the same kind with
        // another multiplier, and the same multiplier with another kind.
        bool merges;
    } cases[] = {{0, 1, true}, {0, 0, false}, {0, 2, false}, {0, 3, false}, {2, 4, false}, {3, 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(Item(c.a)->CanMerge(*Item(c.b)), c.merges) << c.a << " with " << c.b;
    }
    EXPECT_FALSE(Item(0)->MergeWith(*Item(3)));
    EXPECT_EQ(Item(0)->data.mult, 1);
    // The token the call is made on survives and takes the new multiplier, while the other one is
    // destroyed. CurrentItems keeps its order here, so the indices below still mean the same
    // tokens.
    EXPECT_TRUE(Item(0)->MergeWith(*Item(1)));
    EXPECT_EQ(Item(0)->data.mult, 3);
    EXPECT_EQ(Item(0)->qty.Get()->text, "X3");
    EXPECT_TRUE(Item(1)->gameObject().destroyed());
    // Now equal to the other coin x3.
    EXPECT_TRUE(Item(0)->CanMerge(*Item(2)));
}

TEST_F(MergeBoardFixture, TokensSpreadOnTheCircleInWholeDegrees) {
    for (int n : {8, 7}) {
        // Called directly and not through Start(), whose check would fail in the second round
        // because the first session is still running.
        screen.merger->StartMergeSession();
        for (int i = 0; i < n; ++i) {
            screen.merger->AddItem(Token("Coin", 1));
        }
        // The step is 360 / n cut to whole degrees: 45 for 8 tokens, and 51 instead of 51.43 for
        // 7. The seventh token then sits at 306 degrees, leaving a last gap of 54.
        const int step = n == 8 ? 45 : 51;
        for (int i = 0; i < n; ++i) {
            const float a = glm::radians(static_cast<float>(step * i));
            const glm::vec2 t = Item(i)->targetPos;
            EXPECT_NEAR(t.x, board().radius * std::cos(a), 1e-3f) << n << " tokens, #" << i;
            EXPECT_NEAR(t.y, board().radius * std::sin(a), 1e-3f) << n << " tokens, #" << i;
        }
        Run(0.05f); // the earlier board's tokens go at the end of the frame
    }
}

TEST_F(MergeBoardFixture, DraggingATokenOntoItsPartnerMergesThem) {
    Start({Token("Coin", 1), Token("Gem", 1), Token("Coin", 1), Token("Key", 1)});
    // Gives the tokens time to reach their places, because Drag aims at the positions it reads at
    // its start.
    Run(1.0f);
    Drag(Item(2), Item(0)); // the dragged coin survives
    Run(0.1f);
    // The coin at index 0 is gone, so the gem moves down to 0 and the surviving coin to 1.
    EXPECT_EQ(Board(), (std::vector<std::string>{"Gem1", "Coin3", "Key1"}));
    // A gem dragged onto the key does not merge; it stays where it was dropped.
    UIMergeableItemSlot* gem = Item(0);
    Drag(gem, Item(2));
    Run(0.5f);
    EXPECT_EQ(Board().size(), 3u);
    EXPECT_FALSE(gem->Dragging);
    EXPECT_LT(glm::distance(gem->position(), Item(2)->position()), 1.0f);
    EXPECT_TRUE(collected.empty());
}

TEST_F(MergeBoardFixture, TapWithoutAnyPairCollectsTappedFirstThenSmallestUpAndEndsOnce) {
    Start({Token("Coin", 9), Token("Gem", 1), Token("Key", 3), Token("Coin", 3)});
    Run(0.5f);
    Tap(Item(3)); // Coin3
    // Were this tap not ignored, Coin9 would be collected out of turn.
    Tap(Item(0)); // ignored: collecting
    Run(10.0f);
    // The tapped Coin3 leads, then the rest follow by multiplier: 1, 3, 9.
    EXPECT_EQ(collected, (std::vector<std::string>{"Coin3", "Gem1", "Key3", "Coin9"}));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(board().CurrentItems.empty());
    EXPECT_EQ(board().CurrentMergeSession(), nullptr);
    EXPECT_TRUE(screen.merger->CanStartNewSession());
    EXPECT_FALSE(screen.merger->SessionRunning());
}

TEST_F(MergeBoardFixture, TapWithAPartnerSelectsThePairAndAutoModeMergesItFirst) {
    Start({Token("Gem", 1), Token("Coin", 1), Token("Key", 1), Token("Gem", 1), Token("Coin", 1)});
    Run(1.0f);
    // The gems sit at 0 and 3, the coins at 1 and 4, so a board that simply took its first pair
    // would choose the gems.
    Tap(Item(1)); // the coins, not the first pair (gems)
    ASSERT_TRUE(board().forcedMergePair.has_value());
    EXPECT_EQ(board().forcedMergePair->slot1.Get(), Item(1));
    EXPECT_EQ(board().forcedMergePair->slot2.Get(), Item(4));
    EXPECT_TRUE(board().mergeLine.Get()->enabled());
    // With a pair left elsewhere, a tap on the key collects only the key.
    Tap(Item(2));
    Run(1.0f);
    EXPECT_EQ(collected, (std::vector<std::string>{"Key1"}));
    EXPECT_EQ(ends, 0);

    board().AutoMode(true);
    // Stops at the first merge, when 4 tokens become 3, so the board can be checked before the
    // gems merge as well. The limit of 600 frames is ten seconds.
    for (int i = 0; i < 600 && Board().size() == 4; ++i) {
        scene.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(Board(), (std::vector<std::string>{"Gem1", "Coin3", "Gem1"}));
    Run(10.0f);
    // The gems merge to x3 next, which leaves Gem3 and Coin3 with equal multipliers. The coin
    // stands later on the board and is therefore collected first.
    EXPECT_EQ(collected, (std::vector<std::string>{"Key1", "Coin3", "Gem3"}));
    EXPECT_EQ(ends, 1);
}

TEST_F(MergeBoardFixture, FullAutomaticModeMergesEveryPairThenCollectsEverything) {
    Start({Token("Coin", 1), Token("Coin", 1), Token("Coin", 1), Token("Coin", 3), Token("Coin", 3),
           Token("Coin", 3), Token("Gem", 1)});
    board().AutoMode(true);
    Run(20.0f);
    // 3 x1 -> one x3 and a lone x1; four x3 -> two x9 -> one x27. Smallest first; among equals
    // the later token on the board first.
    EXPECT_EQ(collected, (std::vector<std::string>{"Gem1", "Coin1", "Coin27"}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(board().CurrentMergeSession(), nullptr);
}

TEST_F(MergeBoardFixture, WholeSessionOfTheSampleBatchByTouches) {
    Start(SampleMergeTokens());
    EXPECT_TRUE(screen.board->screen.Get()->activeSelf());
    Run(1.0f);
    // Drag the last coin x1 onto the first.
    Drag(Item(6), Item(0));
    Run(0.2f);
    // The batch has eight tokens, and the drag turned two of them into one.
    EXPECT_EQ(Board().size(), 7u);
    // Let the board finish on its own.
    screen.merger->AutoMode(true);
    Run(30.0f);
    // Coins: 1+1 -> 3 (drag), then 3+3 -> 9, lone 1; gems 1+1 -> 3, +3 -> 9; the key never merges.
    std::vector<std::string> sorted = collected;
    // Sorted because this test is about what the session yields, not the order in which it is
    // collected.
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"Coin1", "Coin9", "Gem9", "Key1"}));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(screen.merger->CanStartNewSession());
}

TEST_F(MergeBoardFixture, HidingTheBoardPausesCollectionAndShowingItResumes) {
    Start({Token("Coin", 1), Token("Gem", 1)});
    Run(0.2f);
    board().CollectAll();
    // Long enough for collection to be under way, but too short for the first token to be
    // reported.
    Run(0.1f);
    screen.root->SetActive(false);
    // The same time is enough to collect both tokens once the board is shown again, so an empty
    // list here means that collection really stood still.
    Run(5.0f);
    EXPECT_TRUE(collected.empty());
    screen.root->SetActive(true);
    Run(5.0f);
    EXPECT_EQ(collected.size(), 2u);
    EXPECT_EQ(ends, 1);
}

TEST(ItemMergerTest, SessionHearsTheListenersOfItsStartAndNoControllerDoesNothing) {
    engine::Scene scene;
    scene.AddSystem<engine::ui::UiSystem>(scene);
    MergeBoardScreen screen = BuildMergeBoardScreen(scene);
    int early = 0, late = 0;
    screen.merger->AddCollectItemListener([&](const MergeableItemData&) { ++early; });
    // The session takes over the collect listeners present at this moment, so the one added on the
    // next line is not heard until a later session.
    screen.merger->StartMergeSession();
    screen.merger->AddCollectItemListener([&](const MergeableItemData&) { ++late; });
    // Goes straight to the session, so listeners are tested without waiting for the board to
    // collect a token.
    screen.board->CurrentMergeSession()->CollectItem(Token("Coin", 1));
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);

    auto* lone = scene.CreateObject("Lone")->AddComponent<ItemMerger>();
    EXPECT_FALSE(lone->CanStartNewSession());
    EXPECT_FALSE(lone->SessionRunning());
    // This merger has no board attached, so the calls have nothing to act on. The test only
    // requires that they return normally.
    lone->StartMergeSession();
    lone->AddItem(Token("Coin", 1));
    lone->AutoMode(true);

    // The tester starts only when the board is free, and copies what it adds.
    auto* tester = scene.CreateObject("Tester")->AddComponent<ItemsMergeTester>();
    tester->merger = screen.merger->handle<ItemMerger>();
    tester->StartMergeSession(Token("Gem", 1)); // a session runs: refused
    EXPECT_TRUE(screen.board->CurrentItems.empty());
    // Unlike the tester's start, adding is allowed while a session runs. The single token on the
    // board comes from this call alone.
    tester->AddItem(Token("Gem", 1));
    EXPECT_EQ(screen.board->CurrentItems.size(), 1u);
}

TEST(ItemMergerTest, TokenWithNoKindWarnsAndStillPlays) {
    engine::Scene scene;
    scene.AddSystem<engine::ui::UiSystem>(scene);
    MergeBoardScreen screen = BuildMergeBoardScreen(scene);
    // Capturing starts after the screen is built, so only messages from the session itself are
    // counted.
    engine::LogCapture log;
    screen.merger->StartMergeSession();
    MergeableItemData bad;
    // The type stays empty on purpose, and the sprite name is what identifies the warning in the
    // log.
    bad.sprite = "mystery";
    screen.merger->AddItem(bad);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "mystery"), 1);
    EXPECT_EQ(screen.board->CurrentItems.size(), 1u);
}

} // namespace
