#pragma once
// The section strip of the in-game screen: a mark for the level, then one per section of the
// generated level (the last showing the next level's number), the current one highlighted and
// those before it complete.
//
//   strip->Setup(core, playerLevel);   // once: refreshes on section completion and change
//   strip->InitSections(4);            // each time the in-game screen shows
//   strip->RefreshSections(true);      // the current section is complete too
//
// The current section's index comes from `currentSectionIndex` (the level builder's; 0 when
// unset).
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "game/ui/widgets/UISection.h"

#include <functional>
#include <vector>

namespace engine::data {
class TemplateLibrary;
}

namespace horde {

class CoreController;

class UILevelSectionsProgression : public engine::Component {
public:
    engine::data::ComponentRef<UISection> startSection;
    engine::data::ObjectRef sectionsCont;
    engine::data::TemplateRef sectionTemplate;
    std::function<int()> currentSectionIndex;
    // The library the section template came from (the interface's); without it no mark is made.
    const engine::data::TemplateLibrary* library = nullptr;

    void Setup(CoreController& core, std::function<long long()> playerLevel);
    void InitSections(int sectionCount);
    void RefreshSections(bool currentComplete);

    const std::vector<engine::Handle<UISection>>& sections() const { return sections_; }

private:
    std::function<long long()> playerLevel_;
    std::vector<engine::Handle<UISection>> sections_;
    engine::SubscriptionBag subs_;
};

template <class V> void visit(UILevelSectionsProgression& r, V& v) {
    v("startSection", r.startSection);
    v("sectionsCont", r.sectionsCont);
    v("sectionTemplate", r.sectionTemplate);
}

} // namespace horde
