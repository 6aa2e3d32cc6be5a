#pragma once
// What the weapons play and set on the arms rig's animator and on their own (the content checks
// hold the shipped controllers to these names):
//
//   every weapon       states kIdle, kFire, kEquip, kIKMovement, kReloadTac, kReloadEmpty;
//                      float kReloadSpeed (the reload states' speed); trigger kUnEquip
//   with a fire-out    state kFireOut (weapon animator)
//   with equip override state kEquipOverride (arms rig)
//   shell by shell     states kReloadStart, kReloadLoop, kReloadEnd
//
// A reload plays its state with kReloadSpeed = the state's clip length over the reload time.
#include <string_view>

namespace horde::weapon_anim {

inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kFire = "Fire";
inline constexpr std::string_view kFireOut = "FireOut";
inline constexpr std::string_view kEquip = "Equip";
inline constexpr std::string_view kEquipOverride = "Equip_Override";
inline constexpr std::string_view kIKMovement = "IKMovement";
inline constexpr std::string_view kUnEquip = "UnEquip";
inline constexpr std::string_view kReloadTac = "Reload_Tac";
inline constexpr std::string_view kReloadEmpty = "Reload_Empty";
inline constexpr std::string_view kReloadStart = "Reload_Start";
inline constexpr std::string_view kReloadLoop = "Reload_Loop";
inline constexpr std::string_view kReloadEnd = "Reload_End";
inline constexpr std::string_view kReloadSpeed = "ReloadSpeed";

} // namespace horde::weapon_anim
