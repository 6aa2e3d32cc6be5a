/*
 * Builds a row of section marks and keeps each one's current and complete flags in step with the
 * run. Setup stores the level source and subscribes to the core's section events; InitSections
 * then rebuilds the marks and ends with a refresh. Later events go straight to RefreshSections,
 * which works on the handles InitSections stored, so it does nothing until marks exist.
 */
#include "game/ui/widgets/UILevelSectionsProgression.h"

#include "engine/data/Template.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"

namespace horde {

void UILevelSectionsProgression::Setup(CoreController& core, std::function<long long()> playerLevel) {
    playerLevel_ = std::move(playerLevel);
    // Cleared first, so that calling Setup again does not leave two refreshes per event.
    subs_.Clear();
    subs_ += core.onSectionCompleted.Subscribe([this] { RefreshSections(true); });
    subs_ += core.onSectionChanged.Subscribe([this] { RefreshSections(false); });
}

void UILevelSectionsProgression::InitSections(int sectionCount) {
    const long long level = playerLevel_ ? playerLevel_() : 0;
    if (UISection* start = startSection.get()) {
        start->SetLevel(level + 1);
        start->Refresh(false, true);
    }
    sections_.clear();
    engine::GameObject* cont = sectionsCont.get();
    if (!cont) {
        return;
    }
    // A copy of the list, because destroying children may change the container's own list during
    // the loop.
    std::vector<engine::GameObject*> old(cont->children().begin(), cont->children().end());
    for (engine::GameObject* child : old) {
        scene().Destroy(child);
    }
    const engine::data::Template* t = sectionTemplate.get();
    if (!t) {
        if (sectionCount > 0) {
            engine::Log::Warning("Section strip: no section template; the strip stays empty");
        }
        return;
    }
    // Templates are built through the library that loaded them; the strip's own owner hands it.
    for (int i = 0; i < sectionCount && library; ++i) {
        engine::GameObject* go = library->Instantiate(*t, scene(), cont);
        UISection* mark = go ? go->GetComponent<UISection>() : nullptr;
        if (!mark) {
            continue;
        }
        sections_.push_back(mark->handle<UISection>());
        // With a level of 5, the start mark shows 6 and the last section 7; the marks between get
        // no number.
        if (i == sectionCount - 1) {
            mark->SetLevel(level + 2);
        }
    }
    RefreshSections(false);
}

void UILevelSectionsProgression::RefreshSections(bool currentComplete) {
    const int c = currentSectionIndex ? currentSectionIndex() : 0;
    for (size_t i = 0; i < sections_.size(); ++i) {
        if (UISection* s = sections_[i].Get()) {
            const int idx = static_cast<int>(i);
            // At index 2 of 4, marks 0 and 1 are complete and 2 is current; currentComplete makes
            // 2 complete as well, and 3 stays plain.
            s->Refresh(idx == c, idx < c || (currentComplete && idx == c));
        }
    }
}

} // namespace horde
