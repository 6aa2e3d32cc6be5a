/*
 * Draws the ambiance strip from the ambiance controller. Start subscribes Refresh to ambiance
 * changes and runs it once. Refresh picks the level, sets the two thumbnails, then replaces the
 * marks with new ones for the level's place in the cycle. The thumbnails are updated even when the
 * marks cannot be built.
 */
#include "game/ui/widgets/UIAmbiancesProgression.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/level/AmbianceController.h"
#include "game/level/AmbianceDef.h"

#include <algorithm>

namespace horde {

void UIAmbiancesProgression::Start() {
    if (AmbianceController* amb = AmbianceController::Instance()) {
        changed_ = amb->OnAmbianceChange.Subscribe([this] { Refresh(); });
    }
    Refresh();
}

void UIAmbiancesProgression::Refresh() {
    AmbianceController* amb = AmbianceController::Instance();
    const AmbiancesDef* all = amb ? amb->ambiancesDef() : nullptr;
    if (!all || all->ambiances.empty()) {
        return;
    }
    const int n = static_cast<int>(all->ambiances.size());
    const long long levelIdx = levelSource ? levelSource() : amb->CurrentLevelIdx();
    // The double modulo keeps a negative index in range: with 4 ambiances, -1 becomes 3.
    const int current =
        levelSource ? amb->AmbianceRealIdxOfLevel(levelIdx) : ((amb->CurrentAmbianceRealIdx() % n) + n) % n;
    if (auto* img = thumbCurrent.get()) {
        img->sprite = all->ambiances[static_cast<size_t>(current)].thumb;
    }
    if (auto* img = thumbAfter.get()) {
        // The last ambiance is followed by the first; a single one is its own successor.
        img->sprite = all->ambiances[static_cast<size_t>((current + 1) % n)].thumb;
    }

    for (const auto& h : marks_) {
        if (UIAmbiancesProgressionLevel* m = h.Get()) {
            m->gameObject().SetActive(false);
            scene().Destroy(&m->gameObject());
        }
    }
    marks_.clear();
    engine::GameObject* cont = levelCont.get();
    const engine::data::Template* tpl = levelTemplate.get();
    if (!cont || !tpl || !library) {
        return;
    }
    // At least one, since the count is the divisor below.
    const int count = std::max(1, amb->ChangeAmbianceSectionCount());
    // With 5 levels per cycle, level 12 gives k = 2: marks 0 and 1 are done and 2 is current.
    // Level -1 gives 4.
    const long long k = ((levelIdx % count) + count) % count;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = library->Instantiate(*tpl, scene(), cont);
        auto* mark = go ? go->GetComponent<UIAmbiancesProgressionLevel>() : nullptr;
        if (!mark) {
            if (go) {
                scene().Destroy(go);
            }
            continue;
        }
        if (auto* a = mark->anim.get()) {
            a->SetBool("Done", i < k);
            a->SetBool("Current", i == k);
        }
        marks_.push_back(mark->handle<UIAmbiancesProgressionLevel>());
    }
}

} // namespace horde
