#include "game/tuto/LaunchTuto.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/player/InputsManager.h"
#include "game/player/Player.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/tuto/TutoController.h"

#include <algorithm>

namespace horde {

namespace {

// Interface elements are placed by anchoredPosition and other objects by their local position, so
// the hint can be built either way.
glm::vec2 LocalPos(engine::GameObject& go) {
    if (auto* rt = go.GetComponent<engine::ui::RectTransform>()) {
        return rt->anchoredPosition;
    }
    return glm::vec2(go.transform().localPosition());
}

void SetLocalPos(engine::GameObject& go, glm::vec2 p) {
    if (auto* rt = go.GetComponent<engine::ui::RectTransform>()) {
        rt->anchoredPosition = p;
    } else {
        // The local z is reset to 0 here, not kept.
        go.transform().SetLocalPosition(glm::vec3(p, 0.0f));
    }
}

} // namespace

// Its own generator, so showing the hint never shifts the game's draws.
LaunchTuto::LaunchTuto() : rng_(VARN::Toolkit::SharedRandom::Generator().NextUInt32()) {}

void LaunchTuto::Setup(int currentLevel, Player* player) {
    currentLevel_ = currentLevel;
    player_ = player != nullptr ? player->handle<Player>() : engine::Handle<Player>{};
    if (engine::GameObject* v = visual.get()) {
        v->SetActive(false);
    }
    touchCountWhenShown_ = player != nullptr ? player->ActionsCount : 0;
}

bool LaunchTuto::IsShown() const {
    engine::GameObject* v = visual.get();
    return v != nullptr && v->activeSelf();
}

void LaunchTuto::Show() {
    if (engine::GameObject* v = visual.get()) {
        v->SetActive(true);
    }
    if (Player* p = player_.Get()) {
        // The count at this moment is the baseline: any later difference means the player has
        // acted and the hint can go.
        touchCountWhenShown_ = p->ActionsCount;
    }
}

void LaunchTuto::Update() {
    Player* player = player_.Get();
    if (player == nullptr) {
        return;
    }
    // The running tutorial shows its own hints: a second hand would point elsewhere.
    if (const TutoController* tuto = TutoController::Instance(); tuto != nullptr && tuto->Running()) {
        if (IsShown()) {
            visual.get()->SetActive(false);
        }
        touchCountWhenShown_ = player->ActionsCount;
        return;
    }
    const double now = scene().clock().time();
    const InputsManager* inputs = player->inputsManager;
    const bool held = inputs != nullptr && (inputs->movementFinger || inputs->lookFinger);
    if (held) {
        lastHeldTime_ = now;
        if (IsShown() && player->ActionsCount > 0) {
            if (engine::GameObject* v = visual.get()) {
                v->SetActive(false);
            }
        }
        return;
    }
    if (currentLevel_ == 0 && player->ActionsCount == 0 && !IsShown()) {
        Show();
    }
    if (IsShown()) {
        if (now - lastChangeTime_ > changePosDelay) {
            if (engine::GameObject* hand = tapHand.get()) {
                hand->SetActive(false);
                hand->SetActive(true);
            }
            engine::GameObject* cont = tapHandCont.get();
            engine::GameObject* center = centerRef.get();
            if (cont != nullptr && center != nullptr) {
                const float dx = randomPosDelta.x;
                const float dy = randomPosDelta.y;
                const glm::vec2 jitter(dx > 0.0f ? (rng_.NextFloat() * 2.0f - 1.0f) * dx : 0.0f,
                                       dy > 0.0f ? (rng_.NextFloat() * 2.0f - 1.0f) * dy : 0.0f);
                SetLocalPos(*cont, LocalPos(*center) + jitter);
            }
            lastChangeTime_ = now;
        }
        if (player->ActionsCount != touchCountWhenShown_) {
            if (engine::GameObject* v = visual.get()) {
                v->SetActive(false);
            }
        }
    } else if (now - std::max<double>(player->LastActionTime, lastHeldTime_) > showIfIdleDelay) {
        Show();
    }
}

} // namespace horde
