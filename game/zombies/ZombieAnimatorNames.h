#pragma once
// What a zombie plays and sets on its animator (the content checks hold the shipped controller to
// these names): floats kWalkSpeed, kWalkAnim, kIdleAnim, kAttackAnim; bools kMirror,
// kAttackMirror, kHitMirror; triggers kAttack, kHit; state kIdleToRun.
#include <string_view>

namespace horde::zombie_anim {

inline constexpr std::string_view kWalkSpeed = "WalkSpeed";
inline constexpr std::string_view kWalkAnim = "WalkAnim";
inline constexpr std::string_view kIdleAnim = "IdleAnim";
inline constexpr std::string_view kAttackAnim = "AttackAnim";
inline constexpr std::string_view kMirror = "Mirror";
inline constexpr std::string_view kAttackMirror = "AttackMirror";
inline constexpr std::string_view kHitMirror = "HitMirror";
inline constexpr std::string_view kAttack = "Attack";
inline constexpr std::string_view kHit = "Hit";
inline constexpr std::string_view kIdleToRun = "IdleToRun";

} // namespace horde::zombie_anim
