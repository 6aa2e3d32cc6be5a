#include "game/meta/leaderboard/LeaderboardController.h"

#include "game/meta/MetaDef.h"
#include "game/save/SavedDataController.h"

namespace horde {

LeaderboardController::LeaderboardController(std::optional<uint64_t> seed)
    : random_(seed ? *seed : VARN::Toolkit::ClockSeed()) {}

void LeaderboardController::Setup(engine::Handle<SavedDataController> save, const MetaDef* meta) {
    savedDataController = save;
    metaDef = meta;
}

int LeaderboardController::GetPlayerRank() const {
    SavedDataController* save = savedDataController.Get();
    return save != nullptr ? save->SavedData().playerRank : SavedData{}.playerRank;
}

int LeaderboardController::RegisterPlayerRank(bool playerWon) {
    SavedDataController* save = savedDataController.Get();
    if (save == nullptr) {
        return 0;
    }
    const LeadearboardConf conf = metaDef != nullptr ? metaDef->leaderboardConf : LeadearboardConf{};
    const int64_t old = save->SavedData().playerRank;
    // The upper bound is exclusive.
    const int64_t d = random_.Next(conf.rankUpMinPlayer, conf.rankUpMaxPlayer);
    const int64_t change = playerWon ? d : -d;
    // A lower number is better, so a win subtracts: 5000 with a change of 10 becomes 4990, and a
    // loss gives 5010. The 64-bit arithmetic leaves room to limit the result before narrowing it.
    int64_t rank = old - change;
    if (rank < 2) {
        rank = 1;
    }
    if (rank > INT32_MAX) {
        rank = INT32_MAX;
    }
    save->SavedData().playerRank = static_cast<int32_t>(rank);
    save->SaveData();
    // Answers the drawn change even when the rank was limited: a win of 10 from rank 3 stores 1
    // and returns 10.
    return static_cast<int>(change);
}

int LeaderboardController::GetAIRank() {
    const LeadearboardConf conf = metaDef != nullptr ? metaDef->leaderboardConf : LeadearboardConf{};
    // Both ends included.
    const int64_t offset = conf.rankRdmMaxBetweenPlayer >= conf.rankRdmMinBetweenPlayer
                               ? random_.Next(conf.rankRdmMinBetweenPlayer, conf.rankRdmMaxBetweenPlayer + 1)
                               : conf.rankRdmMinBetweenPlayer;
    return static_cast<int>(GetPlayerRank() + offset);
}

} // namespace horde
