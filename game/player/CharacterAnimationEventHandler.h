#pragma once
// On the arms rig: passes the rig's animation events to the player. Without a player every
// event does nothing.
//
//   "OnAmmunitionFill"(int) -> FillAmmunition    "OnReloadLoop" -> AnimationLoopReload
//   "OnAnimationEndedReload" -> AnimationEndedReload   "OnEjectCasing" -> EjectCasing
//   "OnAnimationStartThrowing", "OnAnimationThrow", "OnAnimationEndedThrowing"
//   "OnAnimationEndedEquip", "OnAnimationStartedUnequip", "OnAnimationEndedHolster"
//   "PlayFootstepSound"(int) -> OnFootstep
// and accepts, doing nothing: "OnSetActiveKnife", "OnGrenade", "OnSetActiveMagazine",
// "OnAnimationEndedBolt", "OnAnimationStartedEquip", "OnAnimationEndedUnequip",
// "OnAnimationEndedMelee", "OnAnimationEndedInspect", "OnSlideBack".
#include "engine/anim/AnimationEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace horde {

class Player;

class CharacterAnimationEventHandler : public engine::Component, public engine::anim::AnimationEventReceiver {
public:
    CharacterAnimationEventHandler();
    engine::Handle<Player> player;
};

} // namespace horde
