#include "../core/CoreFixture.h"
#include "engine/anim/Animator.h"
#include "engine/input/InputCollector.h"
#include "engine/input/InputSystem.h"
#include "game/health/Damageable.h"
#include "game/player/InputController.h"
#include "game/player/InputsManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/player/UiTouchBlocker.h"

namespace horde::test {
namespace {

class TopHalfBlocker : public UiTouchBlocker {
public:
    bool BlocksTouch(int, glm::vec2 p) const override { return p.y > 1000.0f; }
};

class PlayerInGameTest : public CoreFixture {
protected:
    void SetUp() override {
        AddTimer("long", 100.0f);
        AddLevel({"long"});
        Build();
        // Made after Build(), because the router is given a handle to the core.
        router = scene.CreateObject("Inputs")->AddComponent<InputController>();
        router->core = core->handle<CoreController>();
    }
    // The input frame has to be set before the scene steps, or the touches would be seen one frame
    // late.
    void Frame() {
        engine::input::InputSystem::Of(scene).SetFrame(collector.BuildFrame());
        scene.Frame(1.0 / 60.0);
    }
    Player* player() const { return core->CurrentPlayer(); }
    InputController* router = nullptr;
    engine::input::InputCollector collector;
};

TEST_F(PlayerInGameTest, TouchesReachThePlayerOnlyWhilePlayingAndNotThroughTheUi) {
    core->Warmup(0);
    collector.TouchDown(0, {100.0f, 100.0f});
    Frame();
    // Lifted again before play starts, so that no finger is still held when Go() comes.
    collector.TouchUp(0, {100.0f, 100.0f});
    Frame();
    EXPECT_EQ(player()->ActionsCount, 0) << "no receiver during warm-up";

    core->Go();
    Step(0.5);
    collector.TouchDown(0, {100.0f, 100.0f});
    Frame();
    EXPECT_EQ(player()->ActionsCount, 1);
    EXPECT_FLOAT_EQ(player()->LastActionTime, static_cast<float>(scene.clock().time()));
    collector.TouchUp(0, {100.0f, 100.0f});
    Frame();
    EXPECT_FALSE(router->downValid);

    // Added this late so that the touches above pass freely. From now on a touch with y above 1000
    // belongs to the UI.
    scene.AddSystem<TopHalfBlocker>();
    collector.TouchDown(1, {100.0f, 1500.0f}); // on a button
    Frame();
    // The finger leaves the blocked area, since 200 is below 1000, yet it stays ignored because
    // its down was refused.
    collector.TouchMove(1, {100.0f, 200.0f});
    Frame();
    EXPECT_EQ(player()->ActionsCount, 1);
    EXPECT_FALSE(router->downValid) << "the button's touch is not followed";
}

TEST_F(PlayerInGameTest, ARevivedPlayerComesBackAliveAndPlaysOn) {
    Start();
    Step(0.5);
    Player* p = player();
    p->Kill();
    ASSERT_TRUE(p->IsDead());
    // Death does not end the game at once, so the test runs on for a limited time until the state
    // changes.
    ASSERT_TRUE(RunUntil([&] { return State() == &core->GS_GAME_OVER; }, 5.0));
    EXPECT_FALSE(p->playerMovement->canMove);
    EXPECT_FALSE(p->inputsManager->enabled());
    auto* body = p->GetComponent<engine::anim::Animator>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->enabled());

    core->Revive();
    // No frame runs after Revive(), so the state and everything checked below must be restored
    // within the call itself.
    EXPECT_EQ(State(), &core->GS_WAVE);
    // The pointer from before the death is used again: the same player comes back and no new one
    // is made.
    EXPECT_FALSE(p->IsDead());
    EXPECT_EQ(p->Health(), p->damageable()->InitHp());
    EXPECT_TRUE(p->playerMovement->canMove);
    EXPECT_TRUE(p->inputsManager->enabled());
    // The body animator plays the death and is switched off again for normal play.
    EXPECT_FALSE(body->enabled());

    // The game goes on: a later death ends it again, as any death does.
    p->Kill();
    EXPECT_TRUE(RunUntil([&] { return State() == &core->GS_GAME_OVER; }, 5.0));
}

} // namespace
} // namespace horde::test
