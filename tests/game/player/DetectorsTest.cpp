/*
 * Tests the parts around the player that react to what is looked at, aimed for or walked over. The
 * loot tests place objects on the player's line of sight, step frames and check that the detector,
 * its events and the take button agree. The others check a direction arrow, a target whose health
 * comes from an upgradable number, and the panning and fixed rotation of objects under the player.
 * Fakes stand in for loot, button and number, and they record calls or return what the test sets.
 */
#include "PlayerTestScene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "game/player/InputsManager.h"
#include "game/player/LootDetector.h"
#include "game/player/PanWithPlayerMovement.h"
#include "game/player/PlayerDirArrow.h"
#include "game/player/SampleTarget.h"

namespace horde::test {
namespace {

// Records what the detector does to it. `shown` is the last state asked for, while `previews`
// counts the requests to show and leaves out those to hide.
class FakeLoot : public DetectableLoot {
public:
    std::string item;
    bool shown = false;
    int previews = 0;
    void ShowPreview(bool show, PlayerEquipment*) override {
        shown = show;
        previews += show ? 1 : 0;
    }
    void LootInto(PlayerEquipment& e) override { lootedInto.push_back(&e); }
    std::vector<PlayerEquipment*> lootedInto;
};

class FakeButton : public LootTakeButton {
public:
    bool visible = false;
    std::vector<std::function<void()>> listeners;
    void Show(bool show) override { visible = show; }
    void AddClickListener(std::function<void()> l) override { listeners.push_back(std::move(l)); }
    void RemoveAllListeners() override { listeners.clear(); }
    // Runs the listeners in the order they were added. They must not add or remove listeners
    // meanwhile, as that would change the list under the loop.
    void Click() {
        for (auto& l : listeners) {
            l();
        }
    }
};

// Wires a fake button to the player's detector and counts its two events, so a test can tell a
// state that holds from one that is announced again each frame.
class LootDetectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        button = s.scene.CreateObject("Take")->AddComponent<FakeButton>();
        detector().btnLoot = button->handle<LootTakeButton>();
        subs += detector().onLootDetected.Subscribe([this](DetectableLoot*) { ++detected; });
        subs += detector().onLootLost.Subscribe([this] { ++lost; });
    }
    LootDetector& detector() { return *s.player->lootDetector; }
    FakeLoot* AddLoot(const std::string& item, glm::vec3 at) {
        engine::GameObject* go = s.scene.CreateObject(item);
        go->transform().SetPosition(at);
        // The detector finds loot through physics, so the object needs a collider; the default box
        // is enough.
        go->AddComponent<engine::BoxCollider>();
        auto* l = go->AddComponent<FakeLoot>();
        l->item = item;
        return l;
    }
    PlayerScene s;
    FakeButton* button = nullptr;
    int detected = 0;
    int lost = 0;
    // Declared last and so destroyed first, while the scene and the counters that the callbacks
    // use still exist.
    engine::SubscriptionBag subs;
};

TEST_F(LootDetectorTest, LookingAtLootOnceArmsTheButtonAndLookingAwayDisarmsItOnce) {
    FakeLoot* rifle = AddLoot("Rifle", {0.0f, 1.7f, 3.0f});
    // Twenty frames of looking at the same loot must count as one detection and leave one
    // listener, not one per frame.
    s.Frames(20);
    EXPECT_EQ(detected, 1);
    EXPECT_TRUE(rifle->shown);
    EXPECT_TRUE(button->visible);
    ASSERT_EQ(button->listeners.size(), 1u);
    button->Click();
    EXPECT_EQ(rifle->lootedInto, std::vector<PlayerEquipment*>{s.equipment});

    // Switching the object off takes it out of sight just as looking away would, without turning
    // the player.
    rifle->gameObject().SetActive(false);
    s.Frames(20);
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(rifle->shown);
    EXPECT_FALSE(button->visible);
    EXPECT_TRUE(button->listeners.empty());
}

TEST_F(LootDetectorTest, SlidingFromOneLootToAnotherKeepsOneListener) {
    // Both lie on the same line, so the medkit at 2 m hides the grenade at 4 m until it is
    // switched off.
    FakeLoot* near = AddLoot("Medkit", {0.0f, 1.7f, 2.0f});
    FakeLoot* far = AddLoot("Grenade", {0.0f, 1.7f, 4.0f});
    s.Frame();
    near->gameObject().SetActive(false);
    s.Frame();
    EXPECT_EQ(detected, 2);
    // Going straight from one loot to the next raises a second detection but no loss. The old
    // listener has to be replaced, or one click would take both.
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(near->shown);
    EXPECT_TRUE(far->shown);
    ASSERT_EQ(button->listeners.size(), 1u);
    button->Click();
    EXPECT_EQ(far->lootedInto, std::vector<PlayerEquipment*>{s.equipment});
    EXPECT_TRUE(near->lootedInto.empty());
}

TEST_F(LootDetectorTest, LootBeyondItsRangeOrWithTheDetectorOffIsIgnored) {
    AddLoot("Far", {0.0f, 1.7f, 8.0f});
    s.Frames(3);
    EXPECT_EQ(detected, 0);
    // Loot at 3 m is found in the first test, so here it is the disabled detector and not the
    // distance that keeps the count at 0.
    AddLoot("Near", {0.0f, 1.7f, 3.0f});
    detector().SetEnabled(false);
    s.Frames(3);
    EXPECT_EQ(detected, 0);
}

TEST(PlayerDirArrowTest, TheArrowShowsAndPointsAtTheForcedTargetOnlyWhileThereIsOne) {
    PlayerScene s;
    engine::GameObject* arrowNode = s.scene.CreateObject("Arrow", &s.player->gameObject());
    auto* arrow = s.player->gameObject().AddComponent<PlayerDirArrow>();
    arrow->dirArrow = arrowNode->handle();
    s.Frame();
    EXPECT_FALSE(arrowNode->activeSelf());
    engine::GameObject* goal = s.scene.CreateObject("Goal");
    // The goal is 5 m up, yet the arrow must stay level: it points along x with no y part, so the
    // height is dropped.
    goal->transform().SetPosition({10.0f, 5.0f, 0.0f});
    arrow->ForceTarget(goal);
    s.Frame();
    EXPECT_TRUE(arrowNode->activeSelf());
    const glm::vec3 f = arrowNode->transform().forward();
    EXPECT_NEAR(f.x, 1.0f, 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    arrow->ForceTarget(nullptr);
    s.Frame();
    EXPECT_FALSE(arrowNode->activeSelf());
}

// An empty value stands for a number that is not available.
class FixedNumber : public UpgradableNumber {
public:
    std::optional<float> value;
    std::optional<float> CurrentValue() const override { return value; }
};

TEST(SampleTargetTest, HealthFollowsTheUpgradableValueAndEachHitTakesOnePoint) {
    engine::Scene scene;
    engine::GameObject* go = scene.CreateObject("Target");
    auto* d = go->AddComponent<VARN::Damageable::Damageable>(50);
    auto* value = go->AddComponent<FixedNumber>();
    // The fraction is cut off, not rounded: 3.9 gives 3 points. This also replaces the 50 the
    // component was created with.
    value->value = 3.9f;
    auto* target = go->AddComponent<SampleTarget>();
    target->damageable = d->handle<VARN::Damageable::Damageable>();
    target->templateNumberValue = value->handle<UpgradableNumber>();
    scene.Frame(0.016);
    EXPECT_EQ(target->GetMaxHp(), 3);
    EXPECT_EQ(d->CurrentHp(), 3);
    value->value = 5.0f;
    // Raises the refresh event by hand, since setting the field alone tells nobody. The target
    // then takes 5 as its new starting health without another frame.
    value->onRefresh.Invoke();
    EXPECT_EQ(d->InitHp(), 5);
    for (int i = 0; i < 5; ++i) {
        // Checked before each hit, so the target must survive four hits and fall to the fifth.
        EXPECT_TRUE(target->IsAlive());
        target->OnHit();
    }
    EXPECT_FALSE(target->IsAlive());
    // With no value to read, the maximum falls back to 1 and not to 0.
    value->value.reset();
    EXPECT_EQ(target->GetMaxHp(), 1);
}

} // namespace
} // namespace horde::test

namespace horde::test {
namespace {

TEST(PlayerCosmeticsTest, PanningFollowsTheWalkAndFixedRotationIgnoresTheParent) {
    PlayerScene s;
    engine::GameObject* ground = s.scene.CreateObject("Treadmill", &s.player->gameObject());
    auto* renderer = ground->AddComponent<engine::render::MeshRenderer>(
        engine::render::MakeBox(glm::vec3(1.0f)), engine::render::MakeMaterial("Panned"));
    auto* pan = ground->AddComponent<PanWithPlayerMovement>();
    pan->target = renderer->handle<engine::render::Renderer>();
    pan->baseXSpeed = 0.5f;
    auto* fixed = ground->AddComponent<FixedRotation>();
    fixed->eulerWorldRotation = {0.0f, 90.0f, 0.0f};
    s.player->Go();
    s.player->inputsManager->SetMovementAmount({0.0f, 1.0f});
    // Turns the parent by 1 radian. The child would turn with it, but a fixed yaw of 90 degrees
    // has to keep its forward on world x, so the dot product below is 1.
    s.player->transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0.0f, 1.0f, 0.0f)));
    s.Frames(60);
    EXPECT_NEAR(pan->yPan, 5.0f, 0.3f); // a second at 5 m/s forward
    // There is no sideways input, so this comes from the base speed alone: 0.5 a second for 60
    // frames.
    EXPECT_NEAR(pan->xPan, 0.5f, 0.05f);
    EXPECT_NEAR(glm::dot(ground->transform().forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 1.0f, 1e-4f);
}

} // namespace
} // namespace horde::test
