#include "game/zombies/UIZombieIndicator.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

namespace horde {

void UIZombieIndicator::Awake() {
    if (GetComponent<engine::ui::RectTransform>() == nullptr) {
        gameObject().AddComponent<engine::ui::RectTransform>()->StretchToParent();
    }
}

engine::ui::RectTransform* UIZombieIndicator::MakeArrow() {
    engine::GameObject* go = nullptr;
    if (arrowTemplate != nullptr) {
        go = arrowTemplate->Build(scene(), &gameObject());
    } else if (!warnedNoTemplate_ && arrowSprite.empty()) {
        warnedNoTemplate_ = true;
        engine::Log::Warning("UIZombieIndicator: no arrow template; plain arrows are used.");
    }
    if (go == nullptr) {
        go = scene().CreateObject("ZombieArrow", &gameObject());
        go->AddComponent<engine::ui::RectTransform>();
        auto* img = go->AddComponent<engine::ui::Image>();
        img->raycastTarget = false;
        img->color = arrowColor;
        img->sprite = arrowSprite;
    }
    auto* rt = go->GetComponent<engine::ui::RectTransform>();
    if (rt == nullptr) {
        rt = go->AddComponent<engine::ui::RectTransform>();
    }
    // Placed by its centre from the display's bottom-left corner.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->pivot = glm::vec2(0.5f);
    return rt;
}

void UIZombieIndicator::UpdateArrows(const std::vector<ZombieDirection>& groups, float detectionRadius) {
    for (const auto& h : arrows_) {
        if (engine::ui::RectTransform* rt = h.Get()) {
            rt->gameObject().SetActive(false);
        }
    }
    if (groups.empty()) {
        return;
    }
    const engine::ui::UiSystem* ui = scene().GetSystem<engine::ui::UiSystem>();
    const glm::vec2 screen = ui != nullptr ? ui->screenSize() : glm::vec2(0.0f);
    if (screen.x < 1.0f || screen.y < 1.0f) {
        if (!warnedNoScreen_) {
            warnedNoScreen_ = true;
            engine::Log::Warning("UIZombieIndicator: no screen size known; arrows stay hidden.");
        }
        return;
    }
    // Arrows freed with their objects are made again.
    std::erase_if(arrows_, [](const auto& h) { return !h; });
    while (arrows_.size() < groups.size()) {
        arrows_.push_back(MakeArrow()->handle<engine::ui::RectTransform>());
    }

    // The display covers the screen: pixels become canvas units by the canvas's scale (known
    // before this frame's layout, unlike the display's own rectangle).
    const engine::ui::Canvas* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    const float unitsPerPixel = 1.0f / (canvas != nullptr ? canvas->ScaleFactorFor(screen) : 1.0f);
    const ArrowLook look{baseSize, minScale, maxScale};
    const int w = static_cast<int>(screen.x);
    const int h = static_cast<int>(screen.y);
    for (size_t i = 0; i < groups.size(); ++i) {
        engine::ui::RectTransform* rt = arrows_[i].Get();
        const IndicatorArrowPlacement a = PlaceArrow(groups[i], detectionRadius, w, h, look);
        rt->gameObject().SetActive(true);
        rt->anchoredPosition = a.position * unitsPerPixel;
        rt->rotation = a.rotationDegrees;
        rt->sizeDelta = glm::vec2(a.size);
    }
}

} // namespace horde
