#pragma once
// What the player plays and sets on its arms rig's animator and on its body's (the content checks
// hold the shipped controllers to these names; the weapons' own are in WeaponAnimatorNames.h).
//
//   arms rig   floats kRightHandWeight, kTacSprintWeight, kGrenadeWeight, kGait; trigger
//              kThrowGrenade; bool kHolstered; layers kTriggerDiscipline, kRightHand, kTacSprint;
//              state kUnholster on layer kHolsterLayer
//   body       trigger kDeath
// Every clip event of the arms rig goes to CharacterAnimationEventHandler.
#include <string_view>

namespace horde::player_anim {

inline constexpr std::string_view kRightHandWeight = "RightHandWeight";
inline constexpr std::string_view kTacSprintWeight = "TacSprintWeight";
inline constexpr std::string_view kGrenadeWeight = "GrenadeWeight";
inline constexpr std::string_view kThrowGrenade = "ThrowGrenade";
inline constexpr std::string_view kGait = "Gait";
inline constexpr std::string_view kHolstered = "Holstered";
inline constexpr std::string_view kTriggerDiscipline = "TriggerDiscipline";
inline constexpr std::string_view kRightHand = "RightHand";
inline constexpr std::string_view kTacSprint = "TacSprint";
inline constexpr std::string_view kUnholster = "Unholster";
inline constexpr int kHolsterLayer = 1;
inline constexpr std::string_view kDeath = "Death";

} // namespace horde::player_anim
