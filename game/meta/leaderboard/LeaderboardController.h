#pragma once
// The player's leaderboard rank: a saved number (1 is best, 5000 for a new player) that moves up
// by a random amount after a win and down after a loss. There is no server.
//
//   lb->Setup(save, &meta);                 // by the application controller at start
//   int change = lb->RegisterPlayerRank(true);   // +4..+14 with the defaults; saved at once
//   lb->GetAIRank();                        // the player's rank plus a random offset
//
// The rank never goes below 1. A configuration whose bounds are reversed (min above max) uses
// the min as the only value. Without a save controller the rank reads 5000 and nothing moves.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/toolkit/random/Random.h"

#include <cstdint>
#include <optional>

namespace horde {

class SavedDataController;
struct MetaDef;

class LeaderboardController : public engine::Component {
public:
    // Seeded from the clock; pass a seed for reproducible moves.
    explicit LeaderboardController(std::optional<uint64_t> seed = std::nullopt);

    bool feactureActive = true;
    engine::Handle<SavedDataController> savedDataController;
    const MetaDef* metaDef = nullptr;

    void Setup(engine::Handle<SavedDataController> save, const MetaDef* meta);
    bool FeatureIsActive() const { return feactureActive; }
    // Moves the rank and saves; answers the signed change (positive = better).
    int RegisterPlayerRank(bool playerWon);
    int GetPlayerRank() const;
    int GetAIRank();

    VARN::Toolkit::Random& random() { return random_; }

private:
    VARN::Toolkit::Random random_;
};

} // namespace horde
