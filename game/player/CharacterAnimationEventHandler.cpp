/*
 * Registers a callback for each known animation event name in the constructor and forwards the
 * useful ones to the player. The player is looked up when an event fires, not at registration, so
 * it may be assigned after construction.
 */
#include "game/player/CharacterAnimationEventHandler.h"

#include "game/player/Player.h"

namespace horde {

CharacterAnimationEventHandler::CharacterAnimationEventHandler() {
    using engine::anim::AnimationEvent;
    // Wraps a player call as an event callback: f is copied into the returned lambda, which
    // resolves the handle on each event and skips the call when it is empty. The lambda also holds
    // this, so it must not be used after the component is gone.
    auto with = [this](auto f) {
        return [this, f](const AnimationEvent& e) {
            if (Player* p = player.Get()) {
                f(*p, e);
            }
        };
    };
    On("PlayFootstepSound", with([](Player& p, const AnimationEvent& e) { p.OnFootstep(e.intParameter); }));
    On("OnEjectCasing", with([](Player& p, const AnimationEvent&) { p.EjectCasing(); }));
    On("OnAmmunitionFill",
       with([](Player& p, const AnimationEvent& e) { p.FillAmmunition(e.intParameter); }));
    On("OnReloadLoop", with([](Player& p, const AnimationEvent&) { p.AnimationLoopReload(); }));
    On("OnAnimationEndedReload", with([](Player& p, const AnimationEvent&) { p.AnimationEndedReload(); }));
    On("OnAnimationStartThrowing",
       with([](Player& p, const AnimationEvent&) { p.OnAnimationStartThrowing(); }));
    On("OnAnimationThrow", with([](Player& p, const AnimationEvent&) { p.OnAnimationThrow(); }));
    On("OnAnimationEndedThrowing",
       with([](Player& p, const AnimationEvent&) { p.OnAnimationEndedThrowing(); }));
    On("OnAnimationEndedEquip", with([](Player& p, const AnimationEvent&) { p.OnAnimationEndedEquip(); }));
    On("OnAnimationStartedUnequip",
       with([](Player& p, const AnimationEvent&) { p.OnAnimationStartedUnequip(); }));
    On("OnAnimationEndedHolster", with([](Player& p, const AnimationEvent&) { p.AnimationEndedHolster(); }));
    // These names get an empty callback and do not touch the player.
    for (const char* ignored : {"OnSetActiveKnife", "OnGrenade", "OnSetActiveMagazine",
                                "OnAnimationEndedBolt", "OnAnimationStartedEquip", "OnAnimationEndedUnequip",
                                "OnAnimationEndedMelee", "OnAnimationEndedInspect", "OnSlideBack"}) {
        On(ignored, [](const AnimationEvent&) {});
    }
}

} // namespace horde
