#include "game/ui/hud/UIDamageNumbers.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace horde {

namespace {
const glm::vec4 kBody{1.0f, 1.0f, 1.0f, 1.0f};
const glm::vec4 kHead{1.0f, 0.85f, 0.2f, 1.0f};
const glm::vec4 kKill{1.0f, 0.3f, 0.22f, 1.0f};
} // namespace

void UIDamageNumbers::Awake() {
    auto* rt = GetComponent<engine::ui::RectTransform>();
    if (rt == nullptr) {
        gameObject().AddComponent<engine::ui::RectTransform>()->StretchToParent();
    }
    const int count = std::clamp(poolSize, 1, 64);
    numbers_.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = scene().CreateObject("Damage" + std::to_string(i), &gameObject());
        auto* r = go->AddComponent<engine::ui::RectTransform>();
        r->anchorMin = r->anchorMax = glm::vec2(0.0f);
        r->pivot = glm::vec2(0.5f);
        r->sizeDelta = {160.0f, 60.0f};
        auto* text = go->AddComponent<engine::ui::Text>();
        text->raycastTarget = false;
        text->bold = true;
        text->fontSize = fontSize;
        text->overflow = engine::ui::TextOverflow::Overflow;
        numbers_[static_cast<size_t>(i)].label = text->handle<engine::ui::Text>();
        go->SetActive(false);
    }
}

void UIDamageNumbers::OnEnable() {
    sub_ = HitFeed::Of(scene()).onHit.Subscribe([this](const HitReport& r) {
        if (r.zombie && r.damage > 0) {
            Pop(r);
        }
    });
}

void UIDamageNumbers::OnDisable() {
    sub_.Reset();
    for (Number& n : numbers_) {
        n.age = -1.0f;
        if (engine::ui::Text* t = n.label.Get()) {
            t->gameObject().SetActive(false);
        }
    }
}

void UIDamageNumbers::Pop(const HitReport& report) {
    if (numbers_.empty()) {
        return;
    }
    Number& n = numbers_[next_];
    next_ = (next_ + 1) % numbers_.size();
    engine::ui::Text* t = n.label.Get();
    if (t == nullptr) {
        return;
    }
    n.point = report.point;
    n.age = 0.0f;
    const bool head = report.part == ZombieBodyPartType::HEAD;
    n.scale = report.killed ? 1.35f : head ? 1.25f : 1.0f;
    t->text = std::to_string(report.damage);
    t->color = report.killed ? kKill : head ? kHead : kBody;
    t->fontSize = fontSize * n.scale;
    t->gameObject().SetActive(true);
    Place(n);
}

int UIDamageNumbers::showing() const {
    return static_cast<int>(
        std::count_if(numbers_.begin(), numbers_.end(), [](const Number& n) { return n.age >= 0.0f; }));
}

void UIDamageNumbers::Update() {
    const float dt = scene().clock().unscaledDeltaTime();
    for (Number& n : numbers_) {
        if (n.age < 0.0f) {
            continue;
        }
        n.age += dt;
        engine::ui::Text* t = n.label.Get();
        if (t == nullptr || n.age >= lifetime) {
            n.age = -1.0f;
            if (t != nullptr) {
                t->gameObject().SetActive(false);
            }
            continue;
        }
        Place(n);
    }
}

void UIDamageNumbers::Place(Number& n) {
    engine::ui::Text* t = n.label.Get();
    const engine::render::Camera* cam = engine::render::RenderWorld::Of(scene()).mainCamera();
    const engine::ui::Canvas* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
    if (t == nullptr || cam == nullptr || canvas == nullptr) {
        return;
    }
    const glm::vec3 v = cam->WorldToViewportPoint(n.point);
    if (v.z <= 0.0f) {
        t->color.a = 0.0f; // behind the camera
        return;
    }
    const float k = std::clamp(n.age / std::max(lifetime, 1e-3f), 0.0f, 1.0f);
    auto* rt = t->GetComponent<engine::ui::RectTransform>();
    const glm::vec2 size = canvas->size();
    // A quick pop, then a slowing rise and a fade over the last half.
    const float ease = 1.0f - (1.0f - k) * (1.0f - k);
    rt->anchoredPosition = glm::vec2(v.x * size.x, v.y * size.y + 30.0f + rise * ease);
    const float pop = k < 0.15f ? 1.0f + 0.5f * (1.0f - k / 0.15f) : 1.0f;
    rt->scale = glm::vec2(pop);
    t->color.a = k < 0.5f ? 1.0f : 1.0f - (k - 0.5f) / 0.5f;
}

} // namespace horde
