// Body parts: their share of the zombie's health, breaking off into pooled pieces, sub-parts,
// reports made once per destruction, and whole parts again on a reused zombie.
#include "game/zombies/ZombieBodyPart.h"

#include "ZombieWorld.h"
#include "game/zombies/BrokenBodyPiece.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace horde {
namespace {

using VARN::Damageable::Damageable;
using VARN::Damageable::DamagerData;
using VARN::Toolkit::Pooling::PoolsManager;

// Parts on their own objects, set up as a zombie of `totalHp` would.
class LoosePartsTest : public ::testing::Test {
protected:
    // Fills in the fields but does not call Setup, so a test can still change them first; Setup
    // derives health and extra damage from them. The position is set after the object is parented.
    ZombieBodyPart* MakePart(const std::string& name, float localHP, glm::vec3 at = glm::vec3(0.0f),
                             engine::GameObject* parent = nullptr) {
        engine::GameObject* go = scene.CreateObject(name, parent);
        go->transform().SetPosition(at);
        auto* part = go->AddComponent<ZombieBodyPart>();
        part->localHP = localHP;
        part->destroyedMesh = engine::render::MakeBox({0.1f, 0.3f, 0.1f});
        part->rng = &rng;
        return part;
    }
    // Counts the pieces present in the scene now, one BrokenBodyPiece for each part that broke
    // off.
    int PieceCount() const {
        std::vector<BrokenBodyPiece*> pieces;
        scene.FindComponents(pieces);
        return static_cast<int>(pieces.size());
    }

    // Declared before the scene, so it exists before the scene is built and until after it is
    // destroyed.
    engine::LogCapture log;
    engine::Scene scene;
    // A fixed seed makes the trials with a chance between 0 and 1 give the same result on each
    // run.
    VARN::Toolkit::Random rng{2024};
};

// The first two fields are the part's settings; the rest is what Setup must make of them for a
// zombie with 100 health.
struct ShareCase {
    float localHP;
    float addRatio;
    int hp;
    int addDamages;
    int warnings;
};

class BodyPartShares : public LoosePartsTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(BodyPartShares, HealthAndExtraDamageFollowTheZombiesHealth) {
    const ShareCase& c = GetParam();
    ZombieBodyPart* part = MakePart("Part", c.localHP);
    part->destroyAddDamagesRatio = c.addRatio;
    part->Setup(nullptr, 100, {});
    EXPECT_EQ(part->damageable()->InitHp(), c.hp);
    EXPECT_EQ(part->destroyAddDamages, c.addDamages);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
    EXPECT_EQ(part->gameObject().tag(), "Blood");
}

// Health is the share of 100 but at least 1: 0.3 gives 30, while 0.004 gives 0.4 and is raised to
// 1 without a warning. A share that is zero, negative or not a number also gives 1, but logs one
// warning. A negative damage ratio counts as 0 and warns too.
INSTANTIATE_TEST_SUITE_P(Shares, BodyPartShares,
                         ::testing::Values(ShareCase{0.3f, 0.5f, 30, 50, 0}, ShareCase{0.004f, 0.0f, 1, 0, 0},
                                           ShareCase{0.0f, 0.0f, 1, 0, 1}, ShareCase{-0.5f, 0.2f, 1, 20, 1},
                                           ShareCase{std::numeric_limits<float>::quiet_NaN(), 0.0f, 1, 0, 1},
                                           ShareCase{0.5f, -1.0f, 50, 0, 1}));

TEST_F(LoosePartsTest, TheDetachChanceDecidesWhetherAKilledPartBreaksOff) {
    auto breaks = [&](float chance, int trials) {
        int broken = 0;
        for (int i = 0; i < trials; ++i) {
            // Each trial needs a new part, because a part can be destroyed only once. Its health
            // is 10, so the hit of 100 always kills it and only the chance decides whether it
            // breaks off.
            ZombieBodyPart* p = MakePart("Arm", 0.1f);
            p->Setup(nullptr, 100, {});
            p->TakeHit(100, DamagerData{{}, 0.0f, chance});
            broken += p->brokenOff() ? 1 : 0;
            // Destroyed and broken off are separate states: a part that stays attached still
            // counts as destroyed.
            EXPECT_TRUE(p->destroyed);
        }
        return broken;
    };
    EXPECT_EQ(breaks(1.0f, 20), 20);
    EXPECT_EQ(breaks(0.0f, 20), 0);
    EXPECT_EQ(breaks(-1.0f, 5), 0);
    // With 400 trials the expected count is 200 and the standard deviation is 10, so the bounds of
    // 160 and 240 lie four deviations out.
    const int half = breaks(0.5f, 400);
    EXPECT_GT(half, 160);
    EXPECT_LT(half, 240);
}

TEST_F(LoosePartsTest, ABrokenPartHidesItsBoneAndFliesAwayFromTheKillerWithItsSubPart) {
    engine::GameObject* shooter = scene.CreateObject("Shooter");
    shooter->transform().SetPosition({-10.0f, 1.0f, 0.0f});
    ZombieBodyPart* forearm = MakePart("Forearm", 0.3f, {0.0f, 1.0f, 0.0f});
    ZombieBodyPart* hand = MakePart("Hand", 0.1f, {0.2f, 1.0f, 0.0f}, &forearm->gameObject());
    // This link makes the hand break off together with the forearm; the hand is never hit itself.
    forearm->subPart = hand->handle<ZombieBodyPart>();
    BodyPartCommonConf conf;
    // Equal minimum and maximum values take the randomness out of the impulse: nothing upwards and
    // always 10 away from the killer.
    conf.destroyImpulseUpMinMax = {0.0f, 0.0f};
    conf.destroyImpulseBackMinMax = {10.0f, 10.0f};
    forearm->Setup(nullptr, 100, conf);
    hand->Setup(nullptr, 100, conf);
    int brokenReports = 0;
    engine::Subscription s = forearm->onPartBrokenOff.Subscribe([&](ZombieBodyPart&) { ++brokenReports; });

    // The forearm has 0.3 * 100 = 30 health, so this hit is exactly enough.
    const BodyPartHit hit = forearm->TakeHit(30, DamagerData{shooter->handle(), 0.0f, 1.0f});
    EXPECT_TRUE(hit.destroyedNow);
    EXPECT_TRUE(hit.brokeOffNow);
    EXPECT_EQ(brokenReports, 1);
    EXPECT_TRUE(hand->brokenOff());
    // The bone is hidden by scaling it to zero.
    EXPECT_EQ(forearm->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(PieceCount(), 2);

    std::vector<BrokenBodyPiece*> pieces;
    scene.FindComponents(pieces);
    for (int i = 0; i < 6; ++i) {
        scene.Frame(1.0 / 60.0);
    }
    for (BrokenBodyPiece* p : pieces) {
        EXPECT_GT(p->transform().position().x, 0.05f)
            << p->gameObject().name() << " flies away from the shooter";
    }
    // The order is part of the check: the piece of the part that was hit comes first, then that of
    // its sub-part.
    EXPECT_EQ(pieces[0]->gameObject().name(), "Forearm_Broken");
    EXPECT_EQ(pieces[1]->gameObject().name(), "Hand_Broken");
}

// Setup is never called here. The part must notice this by itself and warn once, not again on each
// frame.
TEST_F(LoosePartsTest, APartWithNoZombieAboveItIsReportedOnce) {
    MakePart("Stray", 1.0f);
    scene.Frame(1.0 / 60.0);
    scene.Frame(1.0 / 60.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no zombie above it"), 1);
}

// Real zombies from the default content, with object pools.
class ZombieBodyPartTest : public testing::ZombieWorld {
protected:
    // The pools must exist before a test spawns its first zombie.
    ZombieBodyPartTest() { pools = scene.CreateObject("Pools")->AddComponent<PoolsManager>(); }
    // Looks a part up by the name of its object and skips empty handles. It answers nullptr when
    // there is no match, so callers assert on the result first.
    static ZombieBodyPart* Part(Zombie* z, const std::string& name) {
        for (const auto& p : z->bodyParts) {
            if (p && p->gameObject().name() == name) {
                return p.Get();
            }
        }
        return nullptr;
    }
    int LivePieces() const {
        std::vector<BrokenBodyPiece*> pieces;
        scene.FindComponents(pieces);
        return static_cast<int>(pieces.size());
    }
    PoolsManager* pools = nullptr;
};

TEST_F(ZombieBodyPartTest, TwoShotsOnTheHeadInOneStepReportTheHeadshotAndTheBreakOnce) {
    Zombie* z = Spawn({0, 0, 8});
    Run(0.2);
    ZombieBodyPart* head = Part(z, "Head");
    ASSERT_NE(head, nullptr);
    VARN::Toolkit::Pooling::ObjectTemplate marker(
        "Headshot", [](engine::Scene& s, engine::GameObject* p) { return s.CreateObject("Headshot", p); });
    engine::GameObject* hud = scene.CreateObject("HeadshotContainer");
    z->uiHeadshotTemplate = &marker;
    z->tHeadshotContainer = hud->handle();
    int destroyedReports = 0;
    engine::Subscription s =
        head->onPartDestroyed.Subscribe([&](ZombieBodyPart&, const DamagerData&) { ++destroyedReports; });

    const DamagerData shot{target->handle(), 0.0f, 1.0f};
    const BodyPartHit first = head->TakeHit(40, shot);
    // No frame runs between the two shots. The first takes all 40 health of the head, so the
    // second must remove nothing and repeat none of the reports.
    const BodyPartHit second = head->TakeHit(40, shot);
    EXPECT_TRUE(first.destroyedNow);
    EXPECT_TRUE(first.brokeOffNow);
    EXPECT_FALSE(second.destroyedNow);
    EXPECT_FALSE(second.brokeOffNow);
    EXPECT_EQ(second.removed, 0);
    EXPECT_EQ(destroyedReports, 1);
    EXPECT_EQ(hud->children().size(), 1u);
    EXPECT_EQ(LivePieces(), 1);
    EXPECT_TRUE(z->IsDead()); // the head's extra damage is the whole health

    // The ragdoll leaves the broken head hidden and out of the physics world.
    Run(0.5);
    EXPECT_EQ(head->transform().localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(head->collider->enabled());
    EXPECT_FALSE(head->body->enabled());
}

TEST_F(ZombieBodyPartTest, APartThatCannotBreakOffStillForwardsItsExtraDamage) {
    Zombie* z = Spawn({0, 0, 8});
    ZombieBodyPart* arm = Part(z, "ArmL");
    ASSERT_NE(arm, nullptr);
    // Without a mesh for the piece the arm cannot break off, even at a detach chance of 1, but its
    // destruction still has to cost the zombie the extra damage.
    arm->destroyedMesh = nullptr;
    const BodyPartHit hit = arm->TakeHit(30, DamagerData{{}, 0.0f, 1.0f});
    EXPECT_TRUE(hit.destroyedNow);
    EXPECT_FALSE(hit.brokeOffNow);
    EXPECT_EQ(z->damageable->CurrentHp(), 100 - 30 - 10); // the hit, then 0.1 of the health
    EXPECT_EQ(LivePieces(), 0);
    EXPECT_NE(arm->transform().localScale(), glm::vec3(0.0f));
}

TEST_F(ZombieBodyPartTest, AReusedZombieComesBackWithWholeParts) {
    Zombie* z = Spawn({0, 0, 8});
    ZombieBodyPart* leg = Part(z, "LegL");
    ASSERT_NE(leg, nullptr);
    // Saved before the hit, because breaking off sets the scale to zero and the reused part must
    // return to this exact value.
    const glm::vec3 scale = leg->transform().localScale();
    leg->TakeHit(1000, DamagerData{{}, 0.0f, 1.0f});
    ASSERT_TRUE(leg->brokenOff());
    z->Kill();
    // Waits past destroyDelay so the zombie is back in its pool before the next Spawn.
    Run(z->destroyDelay + 0.5); // back in its pool
    Zombie* again = Spawn({0, 0, 8});
    // The checks below read leg, which belongs to the first zombie, so they mean something only if
    // the same object came back.
    ASSERT_EQ(again, z);
    EXPECT_FALSE(leg->brokenOff());
    EXPECT_FALSE(leg->destroyed);
    EXPECT_EQ(leg->transform().localScale(), scale);
    EXPECT_TRUE(leg->collider->enabled());
    EXPECT_TRUE(leg->body->enabled());
    EXPECT_EQ(leg->damageable()->CurrentHp(), leg->damageable()->InitHp());
}

} // namespace
} // namespace horde
