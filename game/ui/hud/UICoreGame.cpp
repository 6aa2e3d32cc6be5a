#include "game/ui/hud/UICoreGame.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/core/ComboController.h"
#include "game/core/CoreController.h"
#include "game/core/CoreDef.h"
#include "game/core/ScoreController.h"
#include "game/core/TimeManager.h"
#include "game/health/Damageable.h"
#include "game/items/EquipmentManager.h"
#include "game/player/InputsManager.h"
#include "game/player/Player.h"
#include "game/ui/hud/UICoreCombo.h"
#include "game/zombies/ZombieIndicatorManager.h"

#include <algorithm>

namespace horde {

void UICoreGame::OnSetup() {
    // Both bags are emptied first so that running the set-up again does not double the handlers.
    coreSubs_.Clear();
    buttonSubs_.Clear();
    if (CoreController* core = app() ? app()->Core() : nullptr) {
        if (core->scoreController) {
            coreSubs_ += core->scoreController->onScoreChanged.Subscribe([this](int64_t s) {
                if (auto* c = score.get()) {
                    c->SetTargetValue(s);
                }
                if (auto* st = stars.get()) {
                    st->UpdateScore(true, s);
                }
            });
        }
        if (auto* strip = sectionsProgression.get()) {
            UIAppLink* link = app();
            // The strip gets a callback rather than a number, so it can read the player level
            // again whenever it calls.
            strip->Setup(*core, [link] { return link->PlayerLevel(); });
        }
        coreSubs_ += core->onPlayerCreated.Subscribe([this, core] { ListenTo(core->CurrentPlayer()); });
        coreSubs_ += core->onWaveStarted.Subscribe([this] { OnWaveStarted(); });
        coreSubs_ += core->onWaveCompleted.Subscribe(
            [this](const std::vector<Chest*>& chests) { OnWaveCompleted(chests); });
        if (auto* touch = touchIndicator.get(); touch != nullptr && core->def != nullptr) {
            touch->showHumanHand = core->def->showHumanHand;
        }
    }
    // The loot choices share the equipment display that ListenTo points at the current player.
    if (auto* loot = wavesLoot.get()) {
        loot->equipmentDisplay = engine::Handle<UIEquipmentDisplay>::From(equipmentDisplay.get());
    }
    if (auto* b = btnNextDay.get()) {
        buttonSubs_ += b->onClick.Subscribe([this] { NextDay(); });
    }
    if (auto* b = btnQuit.get()) {
        buttonSubs_ += b->onClick.Subscribe([this] { Quit(); });
    }
}

void UICoreGame::Show() {
    UIMenu::Show();
    if (auto* c = level.get()) {
        // Player levels count from 0 and are shown from 1: level 0 reads as 1, which is also the
        // value without an app link.
        c->Init(app() ? app()->PlayerLevel() + 1 : 1);
    }
    if (auto* c = score.get()) {
        c->Init(0);
    }
    CoreController* core = app() ? app()->Core() : nullptr;
    if (auto* strip = sectionsProgression.get()) {
        // The level builder plays one section per level.
        strip->InitSections(core && core->CurrentSection() ? 1 : 0);
    }
    if (auto* st = stars.get(); st && core) {
        st->ShowForCurrentLevel(*core);
    }
    if (auto* c = crosshair.get()) {
        c->Setup(core ? core->CurrentPlayer() : nullptr);
    }
    if (auto* t = tuto.get()) {
        t->Setup(app() ? static_cast<int>(app()->PlayerLevel()) : 0, core ? core->CurrentPlayer() : nullptr);
    }
    // Only hides the counter outside the wave state; OnWaveStarted is what fills it in and shows
    // it.
    if (auto* w = waveCount.get(); w && core && core->CurrentState() != &core->GS_WAVE) {
        w->gameObject().SetActive(false);
    }
    ShowJoystick(false);
}

void UICoreGame::OnEnable() {
    if (CoreController* core = app() ? app()->Core() : nullptr) {
        ListenTo(core->CurrentPlayer());
    }
}

void UICoreGame::OnDisable() {
    inputSubs_.Clear();
    hitSub_.Reset();
    // Forgetting the player matters: ListenTo returns early for the player it already has, so
    // without this OnEnable would not restore the subscriptions just dropped.
    listening_.Reset();
    // With the input subscriptions gone, the finger's release can no longer arrive, so a joystick
    // in use is let go here.
    if (movementFinger_ >= 0) {
        OnMovementFingerUp();
    }
}

void UICoreGame::ListenTo(Player* player) {
    if (!player || listening_.Get() == player) {
        return;
    }
    listening_ = engine::Handle<Player>::From(player);
    hitSub_.Reset();
    if (auto* d = equipmentDisplay.get()) {
        d->SetPlayer(player);
    }
    if (auto* a = aimedLoot.get()) {
        if (auto* choices = wavesLoot.get()) {
            a->hideWhileShown = engine::Handle<engine::ui::CanvasGroup>::From(
                choices->GetComponent<engine::ui::CanvasGroup>());
        }
        a->SetPlayer(player);
    }
    if (auto* w = weaponInfos.get()) {
        w->SetPlayer(player);
    }
    std::vector<UICoreCombo*> combos;
    gameObject().GetComponentsInChildren(combos, true);
    for (UICoreCombo* c : combos) {
        c->Setup(player->GetComponent<ComboController>());
    }
    // The player's input manager decides which finger moves (left half, not on a button) and
    // walks with what the joystick writes back.
    inputSubs_.Clear();
    inputs_ = engine::Handle<InputsManager>::From(player->GetComponent<InputsManager>());
    if (InputsManager* inputs = inputs_.Get()) {
        inputSubs_ += inputs->onMovementFingerDown.Subscribe([this](const engine::input::Touch& t) {
            movementFinger_ = t.fingerId;
            OnMovementFingerDown(t.position);
        });
        inputSubs_ += inputs->onMovementFingerMove.Subscribe(
            [this](const engine::input::Touch& t) { OnMovementFingerMove(t.position); });
        inputSubs_ += inputs->onMovementFingerUp.Subscribe(
            [this](const engine::input::Touch&) { OnMovementFingerUp(); });
    }
    if (VARN::Damageable::Damageable* hp = player->damageable()) {
        hitSub_ = hp->onHit.Subscribe([this](const VARN::Damageable::DamageableHitData&) {
            if (auto* d = damageOverlay.get()) {
                d->OnDamage();
            }
        });
    }
    if (auto* bar = health.get()) {
        bar->Track(player->damageable());
    }
    indicatorSub_.Reset();
    if (auto* watch = player->GetComponent<ZombieIndicatorManager>()) {
        indicatorSub_ = watch->onZombiesDetected.Subscribe(
            [this](const std::vector<ZombieDirection>& groups, float radius) {
                if (auto* arrows = zombieIndicator.get()) {
                    arrows->UpdateArrows(groups, radius);
                }
            });
    }
}

void UICoreGame::OnWaveCompleted(const std::vector<Chest*>& chests) {
    if (auto* w = waveCount.get()) {
        w->gameObject().SetActive(false);
    }
    UIWaveLootChoices* loot = wavesLoot.get();
    if (loot == nullptr || chests.empty()) {
        return;
    }
    Player* player = listening_.Get();
    // The screen may have no attached player, for instance after OnDisable, so the core's current
    // one is the fallback; with neither, the choices open with null equipment.
    if (player == nullptr) {
        CoreController* core = app() ? app()->Core() : nullptr;
        player = core ? core->CurrentPlayer() : nullptr;
    }
    loot->Show(chests, player != nullptr ? player->GetComponent<EquipmentManager>() : nullptr);
}

void UICoreGame::OnWaveStarted() {
    if (auto* loot = wavesLoot.get(); loot != nullptr && loot->gameObject().activeSelf()) {
        loot->Hide();
    }
    CoreController* core = app() ? app()->Core() : nullptr;
    if (!core) {
        return;
    }
    if (auto* w = waveCount.get()) {
        // The wave index counts from 0: index 0 in a level of 5 waves is shown as wave 1 of 5.
        w->SetWave(core->waveIdx + 1, static_cast<int>(core->CurrentLevelDef().waves.size()));
        w->gameObject().SetActive(true);
    }
}

void UICoreGame::ShowJoystick(bool show) {
    if (auto* j = leftVirtualJoystick.get()) {
        j->gameObject().SetActive(show);
    }
}

void UICoreGame::OnMovementFingerDown(glm::vec2 screen) {
    UIVirtualJoystick* joy = leftVirtualJoystick.get();
    auto* screenRect = GetComponent<engine::ui::RectTransform>();
    if (!joy || !joy->rectTransform() || !screenRect) {
        return;
    }
    engine::ui::RectTransform& rt = *joy->rectTransform();
    const engine::ui::Rect area = screenRect->rect();
    const glm::vec2 half = leftJoystickSize * 0.5f;
    // Works in the screen's local space, where the joystick's centre must stay half its size away
    // from each edge. With an area from -400 to 400 and a 100 wide joystick, a touch at -390 puts
    // the centre at -350.
    glm::vec2 p = screenRect->ScreenToLocal(screen);
    // Keep the whole joystick on screen; a screen smaller than the joystick centres it.
    const glm::vec2 lo = area.min + half, hi = area.max - half;
    p.x = lo.x <= hi.x ? std::clamp(p.x, lo.x, hi.x) : area.center().x;
    p.y = lo.y <= hi.y ? std::clamp(p.y, lo.y, hi.y) : area.center().y;
    // Anchored to the parent's minimum corner with a centred pivot, the position becomes the
    // centre's distance from that corner: -350 - (-400) = 50 in the example above.
    // OnMovementFingerMove relies on this to find the centre again.
    rt.anchorMin = rt.anchorMax = glm::vec2(0.0f);
    rt.pivot = glm::vec2(0.5f);
    rt.sizeDelta = leftJoystickSize;
    rt.anchoredPosition = p - area.min;
    if (auto* knob = joy->knob.get()) {
        knob->anchoredPosition = glm::vec2(0.0f);
    }
    movementInput_ = glm::vec2(0.0f);
    ShowJoystick(true);
}

void UICoreGame::OnMovementFingerMove(glm::vec2 screen) {
    UIVirtualJoystick* joy = leftVirtualJoystick.get();
    auto* screenRect = GetComponent<engine::ui::RectTransform>();
    if (!joy || !joy->rectTransform() || !screenRect) {
        return;
    }
    const float halfWidth = leftJoystickSize.x * 0.5f;
    // Guards the divisions below: past this point halfWidth is positive, and len is only divided
    // by when it is larger still.
    if (halfWidth <= 0.0f) {
        return;
    }
    const engine::ui::Rect area = screenRect->rect();
    const glm::vec2 centre = area.min + joy->rectTransform()->anchoredPosition;
    glm::vec2 offset = screenRect->ScreenToLocal(screen) - centre;
    const float len = glm::length(offset);
    // Limits the knob to a circle, keeping its direction. For a half width of 50, an offset of
    // (60, 80) has length 100 and shrinks to (30, 40), giving an input of (0.6, 0.8).
    if (len > halfWidth) {
        offset *= halfWidth / len;
    }
    if (auto* knob = joy->knob.get()) {
        knob->anchoredPosition = offset;
    }
    movementInput_ = offset / halfWidth;
    if (InputsManager* inputs = inputs_.Get()) {
        inputs->SetMovementAmount(movementInput_);
    }
}

void UICoreGame::OnMovementFingerUp() {
    // -1 means no finger is down, which is what OnDisable tests for.
    movementFinger_ = -1;
    movementInput_ = glm::vec2(0.0f);
    if (UIVirtualJoystick* joy = leftVirtualJoystick.get()) {
        if (auto* knob = joy->knob.get()) {
            knob->anchoredPosition = glm::vec2(0.0f);
        }
    }
    ShowJoystick(false);
}

void UICoreGame::NextDay() {
    if (CoreController* core = app() ? app()->Core() : nullptr) {
        core->NextWave();
    }
}

void UICoreGame::Quit() {
    TimeManager* time = app() ? app()->Time() : nullptr;
    if (time) {
        time->SetTimeScale(0.0f);
    }
    UIConfirmPopup* popup = quitConfirmPopup.get();
    if (!popup) {
        return;
    }
    UIAppLink* link = app();
    // The callbacks capture the link and the time manager instead of this screen. Confirming
    // restores the time scale before the interstitial is requested, and quitting waits for the
    // interstitial's callback.
    popup->Show(
        [link, time] {
            if (time) {
                time->SetTimeScale(1.0f);
            }
            if (link) {
                link->ShowInterstitial([link] { link->Quit(); });
            }
        },
        [time] {
            if (time) {
                time->SetTimeScale(1.0f);
            }
        });
}

} // namespace horde
