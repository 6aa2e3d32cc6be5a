// The shipped interface's rewarded-video stand-in: a panel over every screen that counts down
// its seconds of real time, even with the game frozen, and then reports the video watched.
#include "../UiFixture.h"
#include "engine/scene/GameObject.h"
#include "game/ui/ads/UIRewardedVideoStandIn.h"

#include <cmath>

namespace horde::testing {
namespace {

class RewardedVideoStandInTest : public UiFixture {};

TEST_F(RewardedVideoStandInTest, ShowsRewardCountsDownInRealTimeThenReportsWatched) {
    UIRewardedVideoStandIn* videos = ui->rewardedVideos();
    ASSERT_NE(videos, nullptr);
    ASSERT_NE(videos->panel.get(), nullptr);
    ASSERT_NE(videos->countdown.get(), nullptr);
    EXPECT_EQ(&videos->gameObject(), ui->rootObject()->children().back()) << "drawn over every screen";
    EXPECT_FALSE(videos->panel.get()->activeSelf());

    scene.clock().SetTimeScale(0.0f); // as behind the victory screen
    std::vector<bool> calls;
    videos->Play("multiplyCoins", [&](bool watched) { calls.push_back(watched); });
    EXPECT_TRUE(videos->panel.get()->activeInHierarchy());
    const engine::GameObject* title = videos->panel.get()->Find("Title");
    ASSERT_NE(title, nullptr);
    Frames(1);
    EXPECT_EQ(title->GetComponent<engine::ui::Text>()->text, "Reward");
    EXPECT_EQ(videos->countdown.get()->text, std::to_string(static_cast<int>(std::ceil(videos->duration))));

    // A second request while one shows is refused at once.
    std::vector<bool> other;
    videos->Play("Revive", [&](bool watched) { other.push_back(watched); });
    EXPECT_EQ(other, std::vector<bool>{false});

    Frames(static_cast<int>(videos->duration * 60.0f) - 10);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(videos->countdown.get()->text, "1");
    Frames(12);
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_FALSE(videos->panel.get()->activeSelf());

    videos->available = false; // a device without rewarded videos
    videos->Play("Revive", [&](bool watched) { calls.push_back(watched); });
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_FALSE(videos->panel.get()->activeSelf());
}

} // namespace
} // namespace horde::testing
