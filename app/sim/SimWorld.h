#pragma once
// What every headless run does to a game the same way: take the loot screen's first offer and
// keep the player on solid ground.
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class Chest;
struct ItemDef;
class Player;

// The simulator's loot choice: the first chest with an offer. The item goes into the player's
// equipment (destroyed when the player has none). Returns true when an item was taken; `taken`,
// when given, receives the offer's item definition.
bool TakeFirstOffer(const std::vector<Chest*>& chests, Player* player, ItemDef* taken = nullptr,
                    bool* equipped = nullptr);

// Sections authored without geometry still need something to stand on: a wide floor at the
// player's feet when nothing lies below it, under `parent` (null: the scene root) so a game's
// container can take it away with the rest.
void EnsureGround(engine::Scene& scene, const Player& player, engine::GameObject* parent = nullptr);

} // namespace horde
