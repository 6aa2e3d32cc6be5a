#pragma once
// Goals authored as data assets, and the three kinds the waves use.
//
//   GoalTimer      completes once `duration` seconds of game time have passed
//   GoalKillCount  completes after `countTarget` zombie deaths reported during the goal
//   GoalWaveEnd    completes after as many deaths as the wave has zombies
#include "game/core/goals/IGoal.h"

#include <memory>
#include <string>

namespace horde {

class GoalBase : public IGoal {
public:
    std::string name;     // asset name
    std::string goalIcon; // image shown by the widget

    engine::Event<IGoal*>& Completed() override { return completed_; }
    engine::Event<IGoal*, std::string>& Failed() override { return failed_; }
    void Begin(const GoalContext& ctx) override { _ctx = ctx; }
    void Tick(float) override {}
    void Abort() override {}
    virtual void Complete() { completed_.Invoke(this); }
    virtual void Fail(const std::string& reason) { failed_.Invoke(this, reason); }

    const GoalContext& context() const { return _ctx; }

protected:
    GoalUIRouter* Router() const;
    GoalContext _ctx;

private:
    engine::Event<IGoal*> completed_;
    engine::Event<IGoal*, std::string> failed_;
};
template <class V> void visit(GoalBase& r, V& v) {
    v("goalIcon", r.goalIcon);
}

class GoalTimer : public GoalBase {
public:
    float duration = 120.0f;
    float Remaining() const { return _remaining; }

    void Begin(const GoalContext& ctx) override;
    void Tick(float dt) override;
    void Abort() override;

private:
    float _remaining = 0.0f;
    bool running_ = false;
};
template <class V> void visit(GoalTimer& r, V& v) {
    visit(static_cast<GoalBase&>(r), v);
    v("duration", r.duration);
}

// Shared by the kill-based goals: counts deaths reported by the section's registry.
class GoalKillBase : public GoalBase {
public:
    int CountKilled() const { return _countKilled; }
    int CountTarget() const { return target_; }

    void Abort() override { sub_.Reset(); }
    void Complete() override;

protected:
    void StartCounting(const GoalContext& ctx, int target);

private:
    void OnZombieDie();
    int _countKilled = 0;
    int target_ = 0;
    engine::Subscription sub_;
};

class GoalKillCount : public GoalKillBase {
public:
    int countTarget = 15;
    void Begin(const GoalContext& ctx) override { StartCounting(ctx, countTarget); }
};
template <class V> void visit(GoalKillCount& r, V& v) {
    visit(static_cast<GoalBase&>(r), v);
    v("countTarget", r.countTarget);
}

class GoalWaveEnd : public GoalKillBase {
public:
    void Begin(const GoalContext& ctx) override;
};
template <class V> void visit(GoalWaveEnd& r, V& v) {
    visit(static_cast<GoalBase&>(r), v);
}

} // namespace horde
