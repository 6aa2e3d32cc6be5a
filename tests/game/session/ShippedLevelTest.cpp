// Scenery of the shipped sections in a running game: the courtyard's lift carries the player
// who walks onto it, and a barrel of the docks that stray pellets set off hurts the zombies
// near it.
#include "ShippedGame.h"
#include "game/level/MovingPlatforme.h"

#include <algorithm>

namespace horde::test {
namespace {

engine::GameObject* FindNamed(engine::Scene& scene, const std::string& name) {
    for (engine::GameObject* root : scene.roots()) {
        if (engine::GameObject* found = root->name() == name ? root : root->FindDeep(name)) {
            if (found->activeInHierarchy()) {
                return found;
            }
        }
    }
    return nullptr;
}

TEST(ShippedLevel, TheCourtyardLiftCarriesThePlayerWhoWalksOntoIt) {
    ShippedGame g(2, 1); // level 2 of seed 1 starts in the courtyard
    ASSERT_TRUE(g.ok());
    std::vector<MovingPlatforme*> platforms;
    g.scene().FindComponents(platforms);
    ASSERT_FALSE(platforms.empty()) << "the courtyard has its lift";
    engine::GameObject& lift = platforms.front()->gameObject();
    auto liftAt = [&] { return lift.transform().position(); };
    auto flatDistance = [&] {
        const glm::vec3 d = g.player().transform().position() - liftAt();
        return glm::length(glm::vec2(d.x, d.z));
    };

    // Walk to it, looking at where it stands, and stop on it.
    g.aim = [&]() -> std::optional<glm::vec3> {
        return glm::vec3(liftAt().x, g.player().transform().position().y + 1.6f, liftAt().z);
    };
    g.input().KeyDown(engine::input::Key::W);
    const bool reached = g.RunUntil([&] { return flatDistance() < 0.4f; }, 20.0);
    g.input().KeyUp(engine::input::Key::W);
    g.aim = nullptr;
    ASSERT_TRUE(reached) << "the player walked onto the lift (" << flatDistance() << " m off)";

    // A whole cycle of the lift (up for 3 s, down for 3 s): the player rides it.
    float low = 1e9f, high = -1e9f, liftLow = 1e9f, liftHigh = -1e9f, worstGap = 0.0f;
    g.onFrame = [&] {
        const float y = g.player().transform().position().y;
        low = std::min(low, y);
        high = std::max(high, y);
        liftLow = std::min(liftLow, liftAt().y);
        liftHigh = std::max(liftHigh, liftAt().y);
        worstGap = std::max(worstGap, std::abs((y - liftAt().y) - (high - liftHigh)));
    };
    g.Seconds(6.5);
    g.onFrame = nullptr;
    EXPECT_NEAR(liftHigh - liftLow, 2.5f, 0.05f) << "the lift's travel";
    EXPECT_NEAR(high - low, liftHigh - liftLow, 0.15f) << "the player rose and sank with it";
    EXPECT_LT(flatDistance(), 1.4f) << "still standing on it";
}

TEST(ShippedLevel, ABarrelSetOffByStrayPelletsHurtsTheZombiesNearIt) {
    ShippedGame g(5, 1); // level 5 of seed 1 starts on the docks, with their fuel barrels
    ASSERT_TRUE(g.ok());
    engine::GameObject* barrel = FindNamed(g.scene(), "Barrel3");
    ASSERT_NE(barrel, nullptr);
    const glm::vec3 at = barrel->transform().position();
    const engine::Handle<engine::GameObject> barrelHandle = barrel->handle();

    // A plated zombie just beside the barrel takes the shots; a walker past it, well off the
    // line of fire, only the blast can reach.
    glm::vec3 toward = g.player().transform().position() - at;
    toward.y = 0.0f;
    toward = glm::normalize(toward);
    const glm::vec3 side(toward.z, 0.0f, -toward.x);
    Zombie* target = g.SpawnZombie("Armoured", glm::vec3(at.x, 0.0f, at.z) + side * 0.75f);
    Zombie* near = g.SpawnZombie("Walker", glm::vec3(at.x, 0.0f, at.z) - side * 2.5f - toward * 0.5f);
    ASSERT_TRUE(target && near);
    int blastBlows = 0, otherBlows = 0;
    engine::SubscriptionBag subs;
    subs += near->damageable->onHit.Subscribe([&](const VARN::Damageable::DamageableHitData& hit) {
        (hit.damager.damager == barrelHandle ? blastBlows : otherBlows) += 1;
    });

    g.player().CanShoot = false;
    g.Take("shotgun", "rarity_common", 0);
    g.aim = [&]() -> std::optional<glm::vec3> {
        return ShippedGame::PartPosition(*target, ZombieBodyPartType::BODY);
    };
    g.Seconds(0.6);
    g.player().CanShoot = true;
    const bool blown = g.RunUntil([&] { return barrelHandle.Get() == nullptr; }, 10.0);
    g.player().CanShoot = false;
    g.Seconds(0.2);
    ASSERT_TRUE(blown) << "pellets that miss the zombie hit the barrel behind it";
    EXPECT_GT(blastBlows, 0) << "the blast reached the walker beside the barrel";
    EXPECT_EQ(otherBlows, 0) << "nothing else did";
    EXPECT_TRUE(near->IsDead());
}

} // namespace
} // namespace horde::test
