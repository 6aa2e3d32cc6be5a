// The shipped sections place working props: the street's shooting range keeps its harmless
// walkers standing, and the yard's and docks' explosive props blow up when destroyed.
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/core/ContentLoader.h"
#include "game/core/GameScene.h"
#include "game/health/Damageable.h"
#include "game/level/ExplosiveDamageable.h"
#include "game/level/ShootingRange.h"
#include "game/zombies/Zombie.h"

#include <gtest/gtest.h>

namespace horde::test {
namespace {

// Loads the real content and builds the game scene afresh for each instance, so damage done in one
// test does not reach another.
struct ShippedScene {
    ShippedScene() {
        content = LoadGameContent(HORDE_CONTENT_DIR, errors);
        game = BuildGameScene(scene, *content, 5);
    }
    // The body runs before members are destroyed, so the scene's objects go while the content and
    // game they were built from still exist.
    ~ShippedScene() { scene.Clear(); }
    // Places the section below the game's root. The result may be null, so tests check it before
    // use.
    engine::GameObject* Section(const char* id) {
        return content->templates->Instantiate(id, scene, game.root);
    }
    // Steps at 60 frames per second and drops a partial frame: 0.05 s is 3 frames.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0); ++i) {
            scene.Frame(1.0 / 60.0);
        }
    }
    engine::data::LoadErrors errors;
    std::unique_ptr<GameContent> content;
    engine::Scene scene;
    GameScene game;
};

TEST(PlacedProps, TheStreetRangeKeepsThreeStillWalkersAndBringsAKilledOneBack) {
    ShippedScene s;
    ASSERT_TRUE(s.errors.empty());
    engine::GameObject* street = s.Section("street");
    ASSERT_NE(street, nullptr);
    auto* range = street->GetComponentInChildren<ShootingRange>();
    ASSERT_NE(range, nullptr);
    // Gives the range a few frames to place its walkers before they are counted.
    s.Seconds(0.1);
    std::vector<Zombie*> standing = range->Zombies();
    ASSERT_EQ(standing.size(), 3u);
    for (Zombie* z : standing) {
        EXPECT_FALSE(z->canMove);
    }
    standing[0]->GetComponent<VARN::Damageable::Damageable>()->Kill();
    // The two checks bracket the return: after 1 s the place is still empty, and by 6 s it is
    // filled again.
    s.Seconds(1.0);
    EXPECT_EQ(range->Zombies().size(), 2u);
    s.Seconds(5.0);
    EXPECT_EQ(range->Zombies().size(), 3u);
}

TEST(PlacedProps, ExplosivePropsOfTheShippedSectionsExplodeOnceAndDisappear) {
    for (const char* id : {"yard", "docks"}) {
        // A new scene per section keeps one section's explosion away from the other's props.
        ShippedScene s;
        engine::GameObject* section = s.Section(id);
        ASSERT_NE(section, nullptr) << id;
        s.Seconds(0.05);
        std::vector<ExplosiveDamageable*> props;
        section->GetComponentsInChildren(props, false);
        ASSERT_FALSE(props.empty()) << id << " places explosive props";
        ExplosiveDamageable* prop = props.front();
        // Taken before the damage, because the prop may no longer exist when the last check runs.
        auto handle = prop->gameObject().handle();
        prop->GetComponent<VARN::Damageable::Damageable>()->TakeDamages(1000);
        // Checked before another frame is stepped, so the explosion has to happen within the
        // damage call itself.
        EXPECT_TRUE(prop->Exploded()) << id;
        s.Seconds(0.05);
        // Either result counts as gone: the object has been freed, or it is marked destroyed and
        // awaits removal.
        EXPECT_TRUE(handle.Get() == nullptr || handle.Get()->destroyed()) << id;
    }
}

} // namespace
} // namespace horde::test
