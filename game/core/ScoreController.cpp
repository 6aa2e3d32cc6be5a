/*
 * Holds the score and announces it; IncScore goes through SetScore, so onScoreChanged listeners
 * run before onScore ones.
 */
#include "game/core/ScoreController.h"

#include <limits>

namespace horde {

void ScoreController::SetScore(int64_t score) {
    score_ = score;
    onScoreChanged.Invoke(score_);
}

void ScoreController::IncScore(int64_t inc, engine::GameObject* source, ScoreType type) {
    int64_t next = 0;
    if (__builtin_add_overflow(score_, inc, &next)) {
        next = inc > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    SetScore(next);
    // Reports the requested amount, even when saturation changed the score by less.
    onScore.Invoke(inc, source, type);
}

} // namespace horde
