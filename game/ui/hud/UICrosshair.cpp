#include "game/ui/hud/UICrosshair.h"

#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/player/projectiles/HitFeed.h"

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
    OnEnemyLost();
    ShowHit(false);
    if (player == nullptr) {
        return;
    }
    subs_ += player->onEnemyHit.Subscribe([this] { OnEnemyHit(); });
    subs_ += player->onEnemyKill.Subscribe([this] { OnEnemyKill(); });
    subs_ += player->onEnemyFound.Subscribe([this] { OnEnemyFound(); });
    subs_ += player->onEnemyLost.Subscribe([this] { OnEnemyLost(); });
    subs_ += HitFeed::Of(scene()).onHit.Subscribe(
        [this](const HitReport& r) { headshotPending_ = r.zombie && r.part == ZombieBodyPartType::HEAD; });
}

void UICrosshair::OnEnemyHit() {
    const bool head = headshotPending_ && !animHeadshotFeedback.empty();
    headshotPending_ = false;
    Feedback(head ? animHeadshotFeedback : animHitFeedback);
}

void UICrosshair::OnEnemyKill() {
    Feedback(animKillFeedback);
    if (auto* mark = killMark.get(); mark != nullptr && !animKillFeedback.empty()) {
        mark->gameObject().SetActive(true);
        mark->SetTrigger(animKillFeedback);
    }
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
