#pragma once
// Earns the run's score as the player plays: every kill of the section's registry, every head
// and every limb his bullets shoot off goes into the ScoreController at once, by the ScoreRule.
//
//   auto* scorer = go->AddComponent<KillScorer>(core, ScoreRule(def.score, kinds));
//   // kill of a Walker at combo 3: rule.Points(KillPoints("Walker"), 3, upgrade, zombiesHpMult)
//
// The upgrade multiplier is the stars manager's `scoreMultiplier` of this warm-up (1 without
// one); the combo is the player's running GENERIC_COMBO count, the deed's own increment
// included. Only a running game scores (started or in a wave): the victory freeze, the game-over
// screen and the menus earn nothing. Fractions of a point carry over to the next deed, so a
// multiplier of 1.1 on small values still counts; the carry restarts at each warm-up.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/core/ScoreRule.h"
#include "game/zombies/ZombieBodyPartType.h"

#include <cstdint>

namespace horde {

class CoreController;

class KillScorer : public engine::Component {
public:
    KillScorer(CoreController* core, ScoreRule rule) : core_(core), rule_(std::move(rule)) {}

    const ScoreRule& rule() const { return rule_; }

    // Scores `points` (before multipliers) from `source`; returns what the score gained.
    int64_t Score(float points, engine::GameObject* source);

    void Awake() override;
    void OnDestroy() override { subs_.Clear(); }

private:
    bool Running() const;
    int ComboCount() const;
    void OnWarmup();
    void OnPlayerCreated();

    CoreController* core_;
    ScoreRule rule_;
    double carry_ = 0.0;
    float levelMultiplier_ = 1.0f;
    engine::SubscriptionBag subs_;
    engine::Subscription deathsSub_;
    engine::Subscription partsSub_;
};

} // namespace horde
