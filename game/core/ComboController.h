#pragma once
// Chains of kills, headshots and dismemberments that follow each other closely (one counter
// per player).
//
//   combo->IncCombo(ComboType::GENERIC_COMBO, ComboInReason::KILL);
//   // first increment: onComboStart(state, reason); every increment: onComboInc(state, reason)
//   // more than def.duration seconds of game time without an increment: onComboEnd(state)
//
// At most one combo runs per type. A type without a definition logs
// "No combo def defined to type <TYPE>" and changes nothing.
#include "engine/event/Event.h"
#include "game/core/ComboDef.h"
#include "game/player/ComboFeed.h"

#include <array>
#include <memory>
#include <vector>

namespace horde {

struct ComboState {
    ComboDef def;
    int currentCount = 0;
    double lastTime = 0.0; // game time of the last increment
};

class ComboController : public ComboFeed {
public:
    // Authored; checked when the component wakes and on SetComboDefs (see CheckedComboDefs).
    std::vector<ComboDef> comboDefs{ComboDef{}};

    engine::Event<const ComboState&, ComboInReason> onComboStart;
    engine::Event<const ComboState&, ComboInReason> onComboInc;
    engine::Event<const ComboState&> onComboEnd;

    void SetComboDefs(std::vector<ComboDef> defs);
    void IncCombo(ComboType type, ComboInReason reason);
    // The player's feed: KILL, HEADSHOT and DISMEMBER map to the reasons of the same names.
    void IncCombo(ComboType type, ComboAction action) override;

    // The running combo of `type`, or null.
    const ComboState* ActiveCombo(ComboType type) const;
    size_t ActiveCount() const { return activeCombos_.size(); }
    // Statistics since the component was created (or ResetStats): the highest count any
    // combo reached, and the increments received for each reason.
    int BestCount() const { return bestCount_; }
    int ReasonCount(ComboInReason reason) const;
    void ResetStats();

    // Definitions as they will be used: a negative duration becomes 0 and a NaN one the
    // default; a second definition of a type is ignored. Each correction warns.
    static std::vector<ComboDef> CheckedComboDefs(std::vector<ComboDef> defs);

    void Awake() override;
    void Update() override;

private:
    const ComboDef* FindDef(ComboType type) const;
    ComboState* FindActive(ComboType type) const;
    double Now() const;

    std::vector<std::unique_ptr<ComboState>> activeCombos_;
    int bestCount_ = 0;
    std::array<int, 4> reasonCounts_{};
};

} // namespace horde
