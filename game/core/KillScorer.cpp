#include "game/core/KillScorer.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "game/core/ComboController.h"
#include "game/core/CoreController.h"
#include "game/core/ScoreController.h"
#include "game/core/StarsManager.h"
#include "game/player/Player.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombiesController.h"

#include <cmath>
#include <limits>

namespace horde {

void KillScorer::Awake() {
    if (core_ == nullptr) {
        engine::Log::Warning("KillScorer " + gameObject().name() + ": no core controller; nothing scores");
        return;
    }
    subs_ += core_->onWarmup.Subscribe([this] { OnWarmup(); });
    subs_ += core_->onPlayerCreated.Subscribe([this] { OnPlayerCreated(); });
}

void KillScorer::OnWarmup() {
    carry_ = 0.0;
    levelMultiplier_ =
        ScoreRule::CheckedMultiplier(core_->CurrentLevelDef().zombiesHpMult, "the level's zombiesHpMult");
    deathsSub_.Reset();
    // The core subscribed first: the player's combo already counts the kill when it scores.
    if (ZombiesController* zombies = core_->zombiesController()) {
        deathsSub_ = zombies->onZombieDie.Subscribe([this](engine::GameObject* dead) {
            const Zombie* z = dead != nullptr ? dead->GetComponent<Zombie>() : nullptr;
            Score(rule_.KillPoints(z != nullptr ? z->kind : std::string()), dead);
        });
    }
}

void KillScorer::OnPlayerCreated() {
    partsSub_.Reset();
    if (Player* player = core_->CurrentPlayer()) {
        partsSub_ = player->onEnemyDismembered.Subscribe([this](ZombieBodyPartType part) {
            if (part == ZombieBodyPartType::HEAD) {
                Score(rule_.def().headshotBonus, nullptr);
            } else if (part == ZombieBodyPartType::ARM || part == ZombieBodyPartType::LEG) {
                Score(rule_.def().dismemberBonus, nullptr);
            }
        });
    }
}

bool KillScorer::Running() const {
    const GameStateType* s = core_ != nullptr ? core_->CurrentState() : nullptr;
    return s != nullptr && (s == &core_->GS_STARTED || s == &core_->GS_WAVE);
}

int KillScorer::ComboCount() const {
    const Player* player = core_->CurrentPlayer();
    const auto* combo = player != nullptr ? player->GetComponent<ComboController>() : nullptr;
    const ComboState* state = combo != nullptr ? combo->ActiveCombo(ComboType::GENERIC_COMBO) : nullptr;
    return state != nullptr ? state->currentCount : 0;
}

int64_t KillScorer::Score(float points, engine::GameObject* source) {
    ScoreController* score = core_ != nullptr ? core_->scoreController : nullptr;
    if (score == nullptr || !Running()) {
        return 0;
    }
    if (!std::isfinite(points) || points < 0.0f) {
        engine::Log::Warning("Score: " + std::to_string(points) + " points are refused");
        return 0;
    }
    const float upgrade = core_->starsManager != nullptr ? core_->starsManager->scoreMultiplier : 1.0f;
    carry_ += rule_.Points(points, ComboCount(), upgrade, levelMultiplier_);
    const double whole = std::floor(carry_);
    if (whole < 1.0) {
        return 0;
    }
    carry_ -= whole;
    const int64_t gained =
        whole >= 9.0e18 ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(whole);
    score->IncScore(gained, source);
    return gained;
}

} // namespace horde
