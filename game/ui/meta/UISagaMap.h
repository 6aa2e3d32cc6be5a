#pragma once
// The main menu's map of levels: zones of level buttons laid out left to right from level 1 to
// a few levels past the player's, then one more zone; zones repeat in turn past the authored
// list. The map is centred on the selected level.
//
//   map->Setup(app);            // lastLevel = the player level (no transition on the first refresh)
//   map->Refresh(true);         // rebuilds; the level just won plays "Transition" once
//   map->GotoToButton(12);      // centres on level index 12
//
// The container is anchored at its parent's centre with its pivot on its left edge, so its
// local x is how far the map is scrolled. A zone template that is missing builds a plain
// placeholder zone (one warning); a zone with fewer anchors than levels logs each missing
// button and the next zones still start at the right level. Zones of fewer than one level count
// as one level (warned once) so the map always ends.
//
// Only the zones the map can show around the selected level are built (with a zone to spare on
// each side, at most kMaxZonesEachSide each way): where every other zone would start is
// computed, so a refresh costs the same at level 10 as at level 100,000. Levels past the
// highest a save can hold (kMaxPlayerLevel) are shown as that level.
#include "engine/data/Template.h"
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIAppLink.h"
#include "game/ui/meta/SagaMapDef.h"

#include <vector>

namespace horde {

class UISagaMapButton;
class UISagaMapZone;

class UISagaMap : public engine::Component {
public:
    SagaMapDef sagaMapDef;
    engine::data::ComponentRef<engine::ui::RectTransform> container;
    int levelsBefore = 0; // not read by the game
    int levelsAfter = 3;
    float gotoDeltaX = 0.0f;
    engine::data::TemplateRef buttonTemplate;
    engine::data::TemplateRef clouds; // optional
    glm::vec2 topCloudsAnchor{0.0f};
    float refHeight = 1280.0f;
    float marginLeft = 0.0f;
    long long lastLevel = -1;
    // Builds zones and buttons (the interface sets it).
    const engine::data::TemplateLibrary* library = nullptr;

    // Zones built on either side of the selected level's at most.
    static constexpr long long kMaxZonesEachSide = 8;

    // The buttons and zones built, in level order.
    const std::vector<engine::Handle<UISagaMapButton>>& allButtons() const { return allButtons_; }
    const std::vector<engine::Handle<UISagaMapZone>>& zones() const { return zones_; }

    void Setup(UIAppLink* app);
    void Refresh(bool showStarsChange);
    // Nothing when no button shows that level.
    void GotoToButton(long long index);
    // The saga menu's showing: no transition, stars changes shown.
    void ShowFromMenu(UIAppLink* app);
    void DebugRefresh() { Refresh(true); }
    void GoTo0() { GotoToButton(0); }
    void GoTo50() { GotoToButton(50); }
    void GoTo99() { GotoToButton(99); }

private:
    UISagaMapZone* CreateZone(const SagaMapZoneDef& def, long long start, float x);
    // The width of a zone of this definition (built and dropped at once).
    float MeasureZone(const SagaMapZoneDef& def);
    UIAppLink* app_ = nullptr;
    std::vector<engine::Handle<UISagaMapButton>> allButtons_;
    std::vector<engine::Handle<UISagaMapZone>> zones_;
    bool warnedTemplate_ = false;
    bool warnedCount_ = false;
};

// A screen holding the map: showing it refreshes the map without a transition.
class UISagaMapMenu : public engine::Component {
public:
    engine::data::ComponentRef<UISagaMap> map;
    void Show(UIAppLink* app) {
        if (UISagaMap* m = map.get()) {
            m->ShowFromMenu(app);
        }
    }
};

template <class V> void visit(UISagaMapMenu& r, V& v) {
    v("map", r.map);
}

template <class V> void visit(UISagaMap& r, V& v) {
    v("sagaMapDef", r.sagaMapDef);
    v("container", r.container);
    v("levelsBefore", r.levelsBefore);
    v("levelsAfter", r.levelsAfter);
    v("gotoDeltaX", r.gotoDeltaX);
    v("buttonTemplate", r.buttonTemplate);
    v("clouds", r.clouds);
    v("topCloudsAnchor", r.topCloudsAnchor);
    v("refHeight", r.refHeight);
    v("marginLeft", r.marginLeft);
}

} // namespace horde
