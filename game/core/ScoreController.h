#pragma once
// The run's score, read by the end screens, the best-score record and the stars.
//
//   score->IncScore(10, zombieObject, ScoreType::DEFAULT_SCORE);  // onScore(10, source, type)
//   score->Reset();                                                // back to 0 (each warm-up)
//
// The score saturates at the limits of its type instead of wrapping. A score never goes below
// 0: a negative increment or score is refused with a warning and changes nothing.
#include "engine/event/Event.h"
#include "game/core/CoreBehaviour.h"

#include <array>
#include <cstdint>
#include <utility>

namespace horde {

enum class ScoreType { DEFAULT_SCORE = 0 };
constexpr auto EnumEntries(ScoreType) {
    return std::array{std::pair{ScoreType::DEFAULT_SCORE, "DEFAULT_SCORE"}};
}

class ScoreController : public CoreBehaviour {
public:
    int multCurrency = 1; // authored; the score itself does not use it

    // Raised by IncScore with (amount, source, type); source may be null.
    engine::Event<int64_t, engine::GameObject*, ScoreType> onScore;
    // Raised on every change of Score, whatever its cause, with the new value.
    engine::Event<int64_t> onScoreChanged;

    int64_t Score() const { return score_; }
    void SetScore(int64_t score);

    // Score += inc (saturating), then onScore(inc, source, type); a negative inc is refused.
    void IncScore(int64_t inc, engine::GameObject* source, ScoreType type = ScoreType::DEFAULT_SCORE);
    // Both set the score to 0.
    void Setup() { SetScore(0); }
    void Reset() { SetScore(0); }
    void ResetScore() { SetScore(0); }

private:
    int64_t score_ = 0;
};

} // namespace horde
