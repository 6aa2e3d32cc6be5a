/*
 * Turns a player's aim events into crosshair feedback: finding or losing an enemy sets the scale,
 * while hits and kills share one path that shows the hit image and triggers a clip.
 */
#include "game/ui/hud/UICrosshair.h"

#include "engine/scene/GameObject.h"
#include "game/player/Player.h"

namespace horde {

void UICrosshair::Awake() {
    ShowHit(false);
}

// Keeps a hit image that was showing at disable time from reappearing on the next enable.
void UICrosshair::OnDisable() {
    ShowHit(false);
}

void UICrosshair::Setup(Player* player) {
    subs_.Clear();
    // The previous player's lost event can no longer arrive, so the tightened scale is reset by
    // hand.
    OnEnemyLost();
    ShowHit(false);
    if (player == nullptr) {
        return;
    }
    subs_ += player->onEnemyHit.Subscribe([this] { OnEnemyHit(); });
    subs_ += player->onEnemyKill.Subscribe([this] { OnEnemyKill(); });
    subs_ += player->onEnemyFound.Subscribe([this] { OnEnemyFound(); });
    subs_ += player->onEnemyLost.Subscribe([this] { OnEnemyLost(); });
}

void UICrosshair::ShowHit(bool show) {
    if (engine::ui::Image* img = imgHitFeedback.get()) {
        img->gameObject().SetActive(show);
    }
}

void UICrosshair::OnEnemyFound() {
    if (engine::ui::Image* img = imgCrosshair.get()) {
        img->rectTransform()->scale = glm::vec2(0.6f);
    }
}

void UICrosshair::OnEnemyLost() {
    if (engine::ui::Image* img = imgCrosshair.get()) {
        img->rectTransform()->scale = glm::vec2(1.0f);
    }
}

void UICrosshair::Feedback(const std::string& clip) {
    if (clip.empty()) {
        return;
    }
    ShowHit(true);
    if (auto* a = anim.get()) {
        a->SetTrigger(clip); // a trigger restarts the clip from its start
    }
}

} // namespace horde
