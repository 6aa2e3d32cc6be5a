// The shipped zombie kinds keep the parts of their design that the health model carries: plated
// zombies shrug off head and limb shots, unplated ones lose their head and die of it.
#include "ZombieWorld.h"
#include "game/zombies/ZombieBodyPart.h"

#include <gtest/gtest.h>

namespace horde::testing {
namespace {

class ShippedZombiesTest : public ZombieWorld {
protected:
    ShippedZombiesTest() : ZombieWorld(HORDE_CONTENT_DIR) {}

    static ZombieBodyPart* Part(Zombie* z, ZombieBodyPartType type) {
        for (const auto& p : z->bodyParts) {
            if (p->type == type) {
                return p.Get();
            }
        }
        return nullptr;
    }
    // Pistol-sized hits on one part until the zombie dies (or 200 hits); answers the count.
    static int HitsToKill(Zombie* z, ZombieBodyPartType type) {
        ZombieBodyPart* part = Part(z, type);
        EXPECT_NE(part, nullptr);
        int hits = 0;
        while (part != nullptr && z->damageable->Alive() && hits < 200) {
            part->damageable()->TakeDamages(12, {});
            ++hits;
        }
        return hits;
    }
};

TEST_F(ShippedZombiesTest, HeadshotsKillTheUnplatedFastAndDoNothingExtraToTheArmoured) {
    engine::LogCapture quiet;
    struct Case {
        const char* kind;
        bool plated;
    };
    for (const Case c :
         {Case{"Walker", false}, Case{"Runner", false}, Case{"Crawler", false}, Case{"Armoured", true}}) {
        SCOPED_TRACE(c.kind);
        Zombie* head = Spawn({0, 0, 12}, c.kind);
        Zombie* body = Spawn({4, 0, 12}, c.kind);
        ASSERT_TRUE(head && body);
        const int byHead = HitsToKill(head, ZombieBodyPartType::HEAD);
        const int byBody = HitsToKill(body, ZombieBodyPartType::BODY);
        if (c.plated) {
            EXPECT_EQ(byHead, byBody) << "the helmet adds no damage";
            EXPECT_FALSE(Part(head, ZombieBodyPartType::HEAD)->destroyed) << "plates never break";
        } else {
            EXPECT_LT(byHead, byBody) << "losing the head kills";
        }
    }
}

TEST_F(ShippedZombiesTest, TheBossOutlastsEveryOtherKind) {
    engine::LogCapture quiet;
    Zombie* boss = Spawn({0, 0, 12}, "Boss");
    ASSERT_NE(boss, nullptr);
    for (const char* kind : {"Walker", "Runner", "Crawler", "Brute", "Armoured"}) {
        Zombie* z = Spawn({4, 0, 12}, kind);
        ASSERT_NE(z, nullptr) << kind;
        EXPECT_GT(boss->damageable->InitHp(), 3 * z->damageable->InitHp()) << kind;
        EXPECT_GT(boss->gameObject().transform().localScale().x, z->gameObject().transform().localScale().x)
            << kind;
    }
}

} // namespace
} // namespace horde::testing
