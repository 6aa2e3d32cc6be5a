#include "game/core/ScoreController.h"

#include "engine/log/Log.h"

#include <limits>
#include <string>

namespace horde {

void ScoreController::SetScore(int64_t score) {
    if (score < 0) {
        engine::Log::Warning("Score: a negative score (" + std::to_string(score) + ") is refused");
        return;
    }
    score_ = score;
    onScoreChanged.Invoke(score_);
}

void ScoreController::IncScore(int64_t inc, engine::GameObject* source, ScoreType type) {
    if (inc < 0) {
        engine::Log::Warning("Score: a negative increment (" + std::to_string(inc) + ") is refused");
        return;
    }
    int64_t next = 0;
    if (__builtin_add_overflow(score_, inc, &next)) {
        next = std::numeric_limits<int64_t>::max();
    }
    SetScore(next);
    onScore.Invoke(inc, source, type);
}

} // namespace horde
