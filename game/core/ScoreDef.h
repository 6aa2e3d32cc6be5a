#pragma once
// How a run scores (core.json "score"): what a kill, a headshot and a dismemberment are worth
// and how the combo multiplies them. The zombie kinds carry their own kill points
// (`scoreValue` of each zombie file); ScoreRule.h puts the pieces together.
namespace horde {

struct ScoreDef {
    // Points of a kill of a zombie kind that has no scoreValue.
    float defaultKillPoints = 1.0f;
    // Points of a head shot off, and of an arm or a leg shot off.
    float headshotBonus = 0.0f;
    float dismemberBonus = 0.0f;
    // The running combo multiplies points by 1 + comboStep x (count - 1), up to comboMaxMultiplier.
    float comboStep = 0.0f;
    float comboMaxMultiplier = 1.0f;
};
template <class V> void visit(ScoreDef& r, V& v) {
    v("defaultKillPoints", r.defaultKillPoints);
    v("headshotBonus", r.headshotBonus);
    v("dismemberBonus", r.dismemberBonus);
    v("comboStep", r.comboStep);
    v("comboMaxMultiplier", r.comboMaxMultiplier);
}

} // namespace horde
