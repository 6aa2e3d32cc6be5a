/*
 * Rebuilds the strip of level zones from scratch on each Refresh and scrolls it to a level.
 * Refresh empties the container, fits its scale to the parent, places zones with CreateZone, asks
 * each zone for its buttons, adds the clouds and finally calls GotoToButton. The order matters:
 * buttons need the zones, and scrolling needs both the buttons and the scale. Levels are counted
 * from 0 throughout, and lastLevel remembers the player's level from the previous refresh to
 * detect a change.
 */
#include "game/ui/meta/UISagaMap.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/ui/meta/UISagaMapButton.h"
#include "game/ui/meta/UISagaMapZone.h"

#include <algorithm>

namespace horde {

void UISagaMap::Setup(UIAppLink* app) {
    app_ = app;
    lastLevel = app ? app->PlayerLevel() : 0;
}

void UISagaMap::ShowFromMenu(UIAppLink* app) {
    Setup(app);
    Refresh(true);
}

// Builds one zone with its left edge at x and start as its first level index. It always returns a
// zone, falling back to a placeholder, so the caller can read its width unchecked. The container
// must exist, which Refresh checks before calling.
UISagaMapZone* UISagaMap::CreateZone(const SagaMapZoneDef& def, long long start, float x) {
    engine::GameObject& cont = container->gameObject();
    engine::GameObject* go = nullptr;
    if (const engine::data::Template* t = def.zoneTemplate.get(); t && library) {
        go = library->Instantiate(*t, scene(), &cont);
    }
    UISagaMapZone* zone = go ? go->GetComponent<UISagaMapZone>() : nullptr;
    if (!zone) {
        if (!warnedTemplate_) {
            warnedTemplate_ = true;
            engine::Log::Warning("Saga map zone template '" + def.zoneTemplate.id +
                                 "' is missing or has no UISagaMapZone: a plain zone is shown instead");
        }
        if (go) {
            // The template did produce an object, only without the zone component; it is removed
            // so that it does not stay in the container beside the placeholder.
            scene().Destroy(go);
        }
        // A placeholder the width of the map, so the levels still line up.
        go = scene().CreateObject("Zone(placeholder)", &cont);
        auto* rt = go->AddComponent<engine::ui::RectTransform>();
        rt->sizeDelta = {refHeight, refHeight};
        go->AddComponent<engine::ui::Image>()->color = {0.25f, 0.25f, 0.3f, 1.0f};
        zone = go->AddComponent<UISagaMapZone>();
        // Evenly spread anchors so its levels still show.
        const int count = std::max(1, def.levelCount);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* slot = scene().CreateObject("S" + std::to_string(i), go);
            auto* srt = slot->AddComponent<engine::ui::RectTransform>();
            srt->anchorMin = srt->anchorMax = glm::vec2(0.0f);
            // Each anchor sits in the middle of its equal share of the width. With refHeight 1280
            // and 4 levels a share is 320, giving x = 160, 480, 800 and 1120, all at y = 640.
            srt->anchoredPosition = {refHeight * (static_cast<float>(i) + 0.5f) / static_cast<float>(count),
                                     refHeight * 0.5f};
            zone->buttonsPositions.emplace_back();
            zone->buttonsPositions.back().target = srt->handle<engine::ui::RectTransform>();
        }
    }
    // Anchors and pivot all go to the lower left corner, so x is the zone's left edge and the
    // caller can place the next zone by adding widths.
    if (auto* rt = go->GetComponent<engine::ui::RectTransform>()) {
        rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
        rt->pivot = glm::vec2(0.0f);
        rt->anchoredPosition = {x, 0.0f};
    }
    zone->Setup(&def, start);
    zones_.push_back(zone->handle<UISagaMapZone>());
    return zone;
}

void UISagaMap::Refresh(bool showStarsChange) {
    engine::ui::RectTransform* rt = container.get();
    if (!rt) {
        return;
    }
    engine::GameObject& cont = rt->gameObject();
    // 1. Empty the container: gone from the map now, destroyed at the end of the frame.
    std::vector<engine::GameObject*> old(cont.children().begin(), cont.children().end());
    for (engine::GameObject* child : old) {
        child->SetActive(false);
        scene().Destroy(child);
    }
    allButtons_.clear();
    zones_.clear();

    // 2. One design height, whatever the screen.
    const engine::ui::RectTransform* parent = rt->parentRect();
    const float parentHeight = parent ? parent->rect().size().y : 0.0f;
    // A parent 1920 high with refHeight 1280 gives 1.5. When there is no parent rect or a height
    // is not positive, the scale stays 1, which also avoids a division by zero.
    const float scale = parentHeight > 0.0f && refHeight > 0.0f ? parentHeight / refHeight : 1.0f;
    rt->scale = {scale, scale};
    rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
    rt->pivot = {0.0f, 0.5f};

    const std::vector<SagaMapZoneDef>& defs = sagaMapDef.mapZones;
    const long long player = app_ ? app_->PlayerLevel() : 0;
    float x = 0.0f;
    float width = 0.0f;
    if (!defs.empty()) {
        // The minimum of one makes start grow on every pass of the loop below, which would
        // otherwise never end if all the zones were empty.
        auto levelsOf = [this](const SagaMapZoneDef& d) {
            if (d.levelCount < 1 && !warnedCount_) {
                warnedCount_ = true;
                engine::Log::Warning("A saga map zone ('" + d.zoneTemplate.id +
                                     "') holds fewer than one level: it counts as one");
            }
            return static_cast<long long>(std::max(1, d.levelCount));
        };
        // 4. Zones up to a few levels past the player's.
        size_t z = 0;
        long long start = 0;
        // With the player at 7, levelsAfter 3 and zones of 5 levels, the limit is 10: zones start
        // at 0, 5 and 10, and the loop stops at 15. The modulo returns to the first definition
        // after the last one.
        while (start <= player + levelsAfter) {
            UISagaMapZone* zone = CreateZone(defs[z], start, x);
            x += zone->Width();
            start += levelsOf(defs[z]);
            z = (z + 1) % defs.size();
        }
        // Taken before the look-ahead zone is added, so that zone lies beyond the container's
        // width.
        width = x;
        // 5. The look-ahead zone.
        CreateZone(defs[z], start, x);
    }
    // Both anchors share one point, so sizeDelta is the full size, in design units before scaling.
    rt->sizeDelta = {width + marginLeft, refHeight};

    // 6. The buttons, zone after zone.
    const bool transition = player != lastLevel;
    const engine::data::Template* buttonTpl = buttonTemplate.get();
    if (buttonTpl && library) {
        // The look-ahead zone is in this list too, so it gets buttons like the rest.
        for (const auto& zh : zones_) {
            UISagaMapZone* zone = zh.Get();
            if (!zone || !zone->Def()) {
                continue;
            }
            for (int i = 0; i < zone->Def()->levelCount; ++i) {
                // Here i counts within the zone. The transition flag is true only when the
                // player's level differs from the one at the last refresh or Setup.
                if (UISagaMapButton* b = zone->CreateButton(app_, *library, *buttonTpl, i, transition,
                                                            showStarsChange, cont)) {
                    // A level that yields no button is left out of the list, so GotoToButton
                    // cannot find it.
                    allButtons_.push_back(b->handle<UISagaMapButton>());
                }
            }
        }
    } else if (!defs.empty() && !warnedTemplate_) {
        warnedTemplate_ = true;
        engine::Log::Warning("Saga map '" + gameObject().name() +
                             "' has no button template: no level is shown");
    }

    // 7. Clouds along the bottom and top edges.
    if (const engine::data::Template* c = clouds.get(); c && library) {
        if (engine::GameObject* bottom = library->Instantiate(*c, scene(), &cont)) {
            if (auto* r = bottom->GetComponent<engine::ui::RectTransform>()) {
                // The pivot on its top edge makes this copy hang below the map's bottom edge; the
                // second copy mirrors it, standing on the top edge and shifted by topCloudsAnchor.
                r->pivot = {0.5f, 1.0f};
                r->anchorMin = r->anchorMax = {0.5f, 0.0f};
                r->anchoredPosition = glm::vec2(0.0f);
            }
        }
        if (engine::GameObject* top = library->Instantiate(*c, scene(), &cont)) {
            if (auto* r = top->GetComponent<engine::ui::RectTransform>()) {
                r->pivot = {0.5f, 0.0f};
                r->anchorMin = r->anchorMax = {0.5f, 1.0f};
                r->anchoredPosition = topCloudsAnchor;
            }
        }
    }

    // 8.
    lastLevel = player;
    // Comes last because it looks through the buttons just built and uses the scale set above.
    GotoToButton(app_ ? app_->SelectedLevel() : 0);
}

void UISagaMap::GotoToButton(long long index) {
    engine::ui::RectTransform* rt = container.get();
    if (!rt) {
        return;
    }
    for (const auto& h : allButtons_) {
        UISagaMapButton* b = h.Get();
        // Skips buttons that no longer exist. If no index matches, the scroll position stays as it
        // was.
        if (!b || b->LevelIndex() != index) {
            continue;
        }
        auto* br = b->GetComponent<engine::ui::RectTransform>();
        const float bx = br ? br->anchoredPosition.x : 0.0f;
        // The button's x is in unscaled container units, hence the factor. At x = 1000 and scale
        // 1.5 the container moves to -1500, which brings the button to the parent's centre;
        // gotoDeltaX then shifts it from there.
        rt->anchoredPosition.x = -bx * rt->scale.x + gotoDeltaX;
        return;
    }
}

} // namespace horde
