/*
 * Counts increments that arrive close together and tells listeners when a chain starts, grows and
 * ends. IncCombo finds or creates the running state of a type and stamps it with the game time;
 * Update compares that stamp with the allowed gap and retires the states that have run out.
 * Definitions pass through CheckedComboDefs before use, which leaves at most one per type and no
 * NaN or negative gap.
 */
#include "game/core/ComboController.h"

#include "engine/data/Record.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace horde {

std::vector<ComboDef> ComboController::CheckedComboDefs(std::vector<ComboDef> defs) {
    std::vector<ComboDef> out;
    out.reserve(defs.size());
    for (ComboDef& d : defs) {
        const std::string name(engine::data::EnumName(d.type));
        // NaN needs its own test because every ordered comparison with it is false: it would slip
        // past the negative check, and the expiry test in Update would never end the combo.
        if (std::isnan(d.duration)) {
            engine::Log::Warning("Combo " + name + ": duration is NaN; using " +
                                 std::to_string(ComboDef{}.duration) + " s.");
            d.duration = ComboDef{}.duration;
        } else if (d.duration < 0.0f) {
            engine::Log::Warning("Combo " + name + ": negative duration clamped to 0.");
            d.duration = 0.0f;
        }
        const bool duplicate =
            std::any_of(out.begin(), out.end(), [&](const ComboDef& o) { return o.type == d.type; });
        if (duplicate) {
            engine::Log::Warning("Combo " + name + ": defined twice; the first definition is used.");
            continue;
        }
        out.push_back(d);
    }
    return out;
}

void ComboController::SetComboDefs(std::vector<ComboDef> defs) {
    comboDefs = CheckedComboDefs(std::move(defs));
}

void ComboController::Awake() {
    comboDefs = CheckedComboDefs(std::move(comboDefs));
    activeCombos_.reserve(comboDefs.size());
}

double ComboController::Now() const {
    return scene().clock().time();
}

const ComboDef* ComboController::FindDef(ComboType type) const {
    for (const ComboDef& d : comboDefs) {
        if (d.type == type) {
            return &d;
        }
    }
    return nullptr;
}

const ComboState* ComboController::ActiveCombo(ComboType type) const {
    return FindActive(type);
}

ComboState* ComboController::FindActive(ComboType type) const {
    for (const auto& s : activeCombos_) {
        if (s->def.type == type) {
            return s.get();
        }
    }
    return nullptr;
}

// An action outside the three cases falls through the switch and is counted as UNKNOWN rather than
// dropped.
void ComboController::IncCombo(ComboType type, ComboAction action) {
    switch (action) {
    case ComboAction::KILL:
        IncCombo(type, ComboInReason::KILL);
        return;
    case ComboAction::HEADSHOT:
        IncCombo(type, ComboInReason::HEADSHOT);
        return;
    case ComboAction::DISMEMBER:
        IncCombo(type, ComboInReason::DISMEMBER);
        return;
    }
    IncCombo(type, ComboInReason::UNKNOWN);
}

void ComboController::IncCombo(ComboType type, ComboInReason reason) {
    ComboState* state = FindActive(type);
    if (state == nullptr) {
        const ComboDef* def = FindDef(type);
        if (def == nullptr) {
            engine::Log::Error("No combo def defined to type " + std::string(engine::data::EnumName(type)));
            return;
        }
        auto fresh = std::make_unique<ComboState>();
        // The definition is copied, so a running combo keeps its duration even if SetComboDefs
        // replaces the list meanwhile.
        fresh->def = *def;
        state = fresh.get();
        activeCombos_.push_back(std::move(fresh));
        // Start listeners see a count of 0, because the first increment is applied just after; the
        // onComboInc that follows reports 1.
        onComboStart.Invoke(*state, reason);
    }
    state->lastTime = Now();
    state->currentCount += 1;
    bestCount_ = std::max(bestCount_, state->currentCount);
    const auto r = static_cast<size_t>(reason);
    if (r < reasonCounts_.size()) {
        ++reasonCounts_[r];
    }
    onComboInc.Invoke(*state, reason);
}

int ComboController::ReasonCount(ComboInReason reason) const {
    const auto r = static_cast<size_t>(reason);
    return r < reasonCounts_.size() ? reasonCounts_[r] : 0;
}

// Running combos keep their counts: with one at 7, the next increment after a reset makes the best
// count 8.
void ComboController::ResetStats() {
    bestCount_ = 0;
    reasonCounts_.fill(0);
}

void ComboController::Update() {
    const double now = Now();
    for (size_t i = 0; i < activeCombos_.size();) {
        // The gap must be exceeded, not just reached: with a duration of 2 and a last increment at
        // 10.0, the combo still runs at 12.0 and ends at 12.1.
        if (now - activeCombos_[i]->lastTime > activeCombos_[i]->def.duration) {
            // Out of the list before the notification, so a handler may start a new one.
            std::unique_ptr<ComboState> ended = std::move(activeCombos_[i]);
            // The index stays put after an erase, since the next state has moved into this slot.
            activeCombos_.erase(activeCombos_.begin() + static_cast<std::ptrdiff_t>(i));
            onComboEnd.Invoke(*ended);
            continue;
        }
        ++i;
    }
}

} // namespace horde
