#pragma once
// What kind of item something is, and the player statistics a perk can change.
// Values are stored by number in authored content, so they must never change.
#include <array>
#include <utility>

namespace horde {

enum class ItemCategory { Weapon = 0, Activable = 1, Perk = 2 };
constexpr auto EnumEntries(ItemCategory) {
    return std::array{std::pair{ItemCategory::Weapon, "Weapon"},
                      std::pair{ItemCategory::Activable, "Activable"}, std::pair{ItemCategory::Perk, "Perk"}};
}

enum class PlayerStat { MaxHealth = 0, Damage = 1, FireRate = 2, CooldownReduction = 3 };
constexpr auto EnumEntries(PlayerStat) {
    return std::array{std::pair{PlayerStat::MaxHealth, "MaxHealth"}, std::pair{PlayerStat::Damage, "Damage"},
                      std::pair{PlayerStat::FireRate, "FireRate"},
                      std::pair{PlayerStat::CooldownReduction, "CooldownReduction"}};
}

} // namespace horde
