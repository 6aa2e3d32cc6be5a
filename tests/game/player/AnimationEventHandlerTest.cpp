// The arms rig's animation events reach the player through CharacterAnimationEventHandler.
#include "PlayerTestScene.h"
#include "engine/log/Log.h"
#include "game/player/CharacterAnimationEventHandler.h"

#include <functional>
#include <gtest/gtest.h>

namespace horde::test {
namespace {

// Builds an event by hand, so a handler can be tested without playing a clip.
engine::anim::AnimationEvent Event(const char* name, int intParameter = 0) {
    engine::anim::AnimationEvent e;
    e.function = name;
    e.intParameter = intParameter;
    return e;
}

// The handler sits on the skeleton root, next to the animation that fires the events, and not on
// the player object.
CharacterAnimationEventHandler* HandlerOf(Player& p) {
    return p.skeletonRoot->GetComponent<CharacterAnimationEventHandler>();
}

TEST(CharacterAnimationEvents, EachEventRunsItsPlayerOperation) {
    // Each case puts the player in a state where the event must make a visible difference, sends
    // it and checks the result. Flags are set to the opposite of what is expected, so an ignored
    // event fails.
    struct Case {
        const char* event;
        int parameter;
        std::function<void(PlayerScene&)> before;
        std::function<void(PlayerScene&)> check;
    };
    // For the ammunition fill a parameter of 0 means a full magazine, 2 to 10, while a positive
    // one is added, 2 + 3 = 5.
    const Case cases[] = {
        {"OnAnimationEndedEquip", 0, [](PlayerScene& s) { s.player->equipping = true; },
         [](PlayerScene& s) { EXPECT_FALSE(s.player->equipping); }},
        {"OnAnimationStartedUnequip", 0, [](PlayerScene& s) { s.player->equipping = false; },
         [](PlayerScene& s) { EXPECT_TRUE(s.player->equipping); }},
        {"OnAnimationEndedHolster", 0, [](PlayerScene& s) { s.player->holstering = true; },
         [](PlayerScene& s) { EXPECT_FALSE(s.player->holstering); }},
        {"OnAmmunitionFill", 0, [](PlayerScene& s) { s.weapon->SetAmmo(2); },
         [](PlayerScene& s) { EXPECT_EQ(s.weapon->ammo(), 10); }},
        {"OnAmmunitionFill", 3, [](PlayerScene& s) { s.weapon->SetAmmo(2); },
         [](PlayerScene& s) { EXPECT_EQ(s.weapon->ammo(), 5); }},
        {"OnAmmunitionFill", 0,
         [](PlayerScene& s) {
             s.weapon->SetAmmo(2);
             // Same call as the full refill, so the flag alone explains why the ammunition stays
             // at 2.
             s.player->throwing = true;
         },
         [](PlayerScene& s) { EXPECT_EQ(s.weapon->ammo(), 2) << "a throw blocks the fill"; }},
        {"OnAnimationEndedReload", 0, [](PlayerScene& s) { s.player->reloading = true; },
         [](PlayerScene& s) {
             EXPECT_FALSE(s.player->reloading);
             // The weapon has to be told as well; clearing the player's flag alone would leave its
             // own reload unfinished.
             EXPECT_EQ(s.weapon->endReloads, 1);
         }},
        {"OnAnimationStartThrowing", 0, [](PlayerScene&) {},
         [](PlayerScene& s) {
             EXPECT_FALSE(s.weapon->gameObject().activeSelf()) << "the weapon is put away";
         }},
        {"OnAnimationEndedThrowing", 0,
         [](PlayerScene& s) {
             s.player->throwing = true;
             // Setting up the scene may already have equipped the weapon, so the counter is zeroed
             // to count only the event's effect.
             s.weapon->equips = 0;
         },
         [](PlayerScene& s) {
             EXPECT_FALSE(s.player->throwing);
             EXPECT_EQ(s.weapon->equips, 1) << "the weapon comes back";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event) + "(" + std::to_string(c.parameter) + ")");
        // A new scene for each case keeps flags and counters from leaking into the next.
        PlayerScene s;
        c.before(s);
        // Receive returns true when the handler knows the event name, so a misspelt entry stops
        // here instead of failing in its check.
        ASSERT_TRUE(HandlerOf(*s.player)->Receive(Event(c.event, c.parameter)));
        c.check(s);
    }
}

TEST(CharacterAnimationEvents, TheRigsOwnClipsDriveTheHandler) {
    PlayerScene s;
    // Set by hand so that only the event inside the clip can clear it.
    s.player->equipping = true;
    s.player->skeletalAnim->Play("Equip");
    s.Frames(40); // the 0.5 s equip clip ends the equip
    EXPECT_FALSE(s.player->equipping);
}

TEST(CharacterAnimationEvents, AcceptedEventsWithoutEffectAndAHandlerWithoutPlayerDoNothing) {
    // Known names that must be accepted without changing the player or the weapon.
    const char* ignored[] = {"OnSetActiveKnife",
                             "OnGrenade",
                             "OnSetActiveMagazine",
                             "OnAnimationEndedBolt",
                             "OnAnimationStartedEquip",
                             "OnAnimationEndedUnequip",
                             "OnAnimationEndedMelee",
                             "OnAnimationEndedInspect",
                             "OnSlideBack"};
    PlayerScene s;
    // 4 is neither empty nor the full 10, so a fill or a loss would both be noticed.
    s.weapon->SetAmmo(4);
    engine::LogCapture log;
    for (const char* e : ignored) {
        EXPECT_TRUE(HandlerOf(*s.player)->Receive(Event(e, 1))) << e;
    }
    EXPECT_EQ(s.weapon->ammo(), 4);
    EXPECT_FALSE(s.player->equipping || s.player->reloading || s.player->throwing || s.player->holstering);

    CharacterAnimationEventHandler* h = HandlerOf(*s.player);
    // With an empty handle the handler has no player to act on; the events must still be accepted.
    h->player = {};
    // An end-of-reload event that still reached the player would clear this flag.
    s.player->reloading = true;
    for (const char* e :
         {"OnAmmunitionFill", "OnAnimationEndedReload", "OnAnimationEndedThrowing",
          "OnAnimationStartedUnequip", "PlayFootstepSound", "OnEjectCasing", "OnReloadLoop"}) {
        EXPECT_TRUE(h->Receive(Event(e))) << e;
    }
    EXPECT_TRUE(s.player->reloading);
    // The unequip event would have set this flag if it had got through, just as the fill would
    // have raised the ammunition to 10.
    EXPECT_FALSE(s.player->equipping);
    EXPECT_EQ(s.weapon->ammo(), 4);
    // Neither the ignored events nor the absent player may produce a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

} // namespace
} // namespace horde::test
