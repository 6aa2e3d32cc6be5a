#include "game/ui/meta/UISagaMap.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/ui/meta/UISagaMapButton.h"
#include "game/ui/meta/UISagaMapZone.h"

#include <algorithm>
#include <cmath>

namespace horde {

void UISagaMap::Setup(UIAppLink* app) {
    app_ = app;
    lastLevel = SagaMapLevel(app ? app->PlayerLevel() : 0);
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

float UISagaMap::MeasureZone(const SagaMapZoneDef& def) {
    engine::GameObject& cont = container->gameObject();
    engine::GameObject* go = nullptr;
    if (const engine::data::Template* t = def.zoneTemplate.get(); t && library) {
        go = library->Instantiate(*t, scene(), &cont);
    }
    const UISagaMapZone* zone = go ? go->GetComponent<UISagaMapZone>() : nullptr;
    const float width = zone ? zone->Width() : refHeight; // a placeholder is refHeight wide
    if (go) {
        go->SetActive(false);
        scene().Destroy(go);
    }
    return width;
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
    const glm::vec2 parentSize = parent ? parent->rect().size() : glm::vec2(0.0f);
    const float scale = parentSize.y > 0.0f && refHeight > 0.0f ? parentSize.y / refHeight : 1.0f;
    rt->scale = {scale, scale};
    rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
    rt->pivot = {0.0f, 0.5f};

    const std::vector<SagaMapZoneDef>& defs = sagaMapDef.mapZones;
    const long long player = SagaMapLevel(app_ ? app_->PlayerLevel() : 0);
    float width = 0.0f;
    if (!defs.empty()) {
        // The strip repeats the zone list end to end: zone k is definition k mod n of cycle k / n,
        // so where any zone starts (level and x) is known without building the ones before it.
        const size_t n = defs.size();
        std::vector<long long> levelsBefore(n + 1, 0);
        std::vector<double> widthBefore(n + 1, 0.0);
        double widest = 0.0;
        for (size_t j = 0; j < n; ++j) {
            if (defs[j].levelCount < 1 && !warnedCount_) {
                warnedCount_ = true;
                engine::Log::Warning("A saga map zone ('" + defs[j].zoneTemplate.id +
                                     "') holds fewer than one level: it counts as one");
            }
            levelsBefore[j + 1] = levelsBefore[j] + std::max(1, defs[j].levelCount);
            const double w = MeasureZone(defs[j]);
            widthBefore[j + 1] = widthBefore[j] + w;
            widest = std::max(widest, w);
        }
        const long long cycleLevels = levelsBefore[n];
        const auto zoneStart = [&](long long k) {
            return k / static_cast<long long>(n) * cycleLevels + levelsBefore[static_cast<size_t>(k) % n];
        };
        const auto zoneX = [&](long long k) {
            return static_cast<double>(k / static_cast<long long>(n)) * widthBefore[n] +
                   widthBefore[static_cast<size_t>(k) % n];
        };
        const auto zoneOfLevel = [&](long long level) {
            const long long cycle = level / cycleLevels;
            const long long rest = level % cycleLevels;
            size_t j = 0;
            while (j + 1 < n && levelsBefore[j + 1] <= rest) {
                ++j;
            }
            return cycle * static_cast<long long>(n) + static_cast<long long>(j);
        };
        // 4. The zones up to a few levels past the player's, then 5. the look-ahead zone; the map is
        // as wide as the first ones.
        const long long last = player + static_cast<long long>(levelsAfter);
        const long long lookAhead = last < 0 ? 0 : zoneOfLevel(last) + 1;
        width = static_cast<float>(zoneX(lookAhead));

        // Only the zones the mask can show around the selected level are built: the map's view
        // centred on that level (GotoToButton), one zone more on each side, at most
        // kMaxZonesEachSide zones each way.
        const long long selected =
            std::min(SagaMapLevel(app_ ? app_->SelectedLevel() : 0), zoneStart(lookAhead));
        const long long centre = std::min(zoneOfLevel(selected), lookAhead);
        const double view = parentSize.x > 0.0f ? parentSize.x : refHeight;
        const double reach = (view * 0.5 + std::abs(gotoDeltaX)) / scale + widest;
        const double left = zoneX(centre) - reach;
        const double right = zoneX(centre + 1) + reach;
        long long first = centre;
        while (first > 0 && centre - first < kMaxZonesEachSide && zoneX(first) > left) {
            --first;
        }
        long long end = centre + 1;
        while (end <= lookAhead && end - centre <= kMaxZonesEachSide && zoneX(end) < right) {
            ++end;
        }
        for (long long k = first; k < end; ++k) {
            CreateZone(defs[static_cast<size_t>(k) % n], zoneStart(k), static_cast<float>(zoneX(k)));
        }
    }
    rt->sizeDelta = {width + marginLeft, refHeight};

    // 6. The buttons, zone after zone.
    const bool transition = player != lastLevel;
    const engine::data::Template* buttonTpl = buttonTemplate.get();
    if (buttonTpl && library) {
        for (const auto& zh : zones_) {
            UISagaMapZone* zone = zh.Get();
            if (!zone || !zone->Def()) {
                continue;
            }
            for (int i = 0; i < zone->Def()->levelCount; ++i) {
                if (UISagaMapButton* b = zone->CreateButton(app_, *library, *buttonTpl, i, transition,
                                                            showStarsChange, cont)) {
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
    GotoToButton(SagaMapLevel(app_ ? app_->SelectedLevel() : 0));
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
