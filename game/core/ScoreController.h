#pragma once
// The run's score. Nothing raises it during a game yet; the game flow resets it at warm-up.
#include "engine/event/Event.h"
#include "game/core/CoreBehaviour.h"

#include <cstdint>

namespace horde {

class ScoreController : public CoreBehaviour {
public:
    int64_t Score() const { return score_; }
    void ResetScore() { SetScore(0); }
    void SetScore(int64_t score) {
        score_ = score;
        onScoreChanged.Invoke(score_);
    }
    engine::Event<int64_t> onScoreChanged;

private:
    int64_t score_ = 0;
};

} // namespace horde
