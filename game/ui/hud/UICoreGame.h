#pragma once
// The in-game screen: level and score counters, the wave counter, the damage flash, the
// crosshair, the floating movement joystick, the next-day button and the quit confirmation.
//
// Set-up (once, by the root): listens to the score (counter and stars), the core's player
// creation, wave start and wave completion; sets up the section strip. Show: level counter =
// player level + 1, score 0, section strip reset, stars of the current level, joystick hidden,
// crosshair set up. A touch that starts on the left half of the screen (and that the interface did not take)
// shows the joystick there; moving writes the knob's offset over half the joystick's width into
// `movementInput`; lifting recentres and hides it.
//
// Each player it listens to drives the equipment display, the aimed pickup's card and take
// button, the weapon panel and every combo display below the screen. A wave that ends with chests opens the
// loot choices (`wavesLoot`) with the player's equipment; the next wave's start hides them.
//
// Quit: time scale 0 and the confirmation; confirming restores time scale 1, shows an
// interstitial and quits; cancelling restores time scale 1.
#include "engine/data/TemplateRefs.h"
#include "engine/input/InputFrame.h"
#include "engine/ui/Selectable.h"
#include "game/player/Player.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/tuto/LaunchTuto.h"
#include "game/ui/hud/UICrosshair.h"
#include "game/ui/hud/UIDamageOverlay.h"
#include "game/ui/hud/UIDisplayOnTouch.h"
#include "game/ui/hud/UIPlayerHealth.h"
#include "game/ui/hud/UIVirtualJoystick.h"
#include "game/ui/hud/UIWaveCount.h"
#include "game/ui/hud/UIWeaponInfos.h"
#include "game/ui/loot/UIAimedLoot.h"
#include "game/ui/loot/UIEquipmentDisplay.h"
#include "game/ui/loot/UIWaveLootChoices.h"
#include "game/ui/meta/UIConfirmPopup.h"
#include "game/ui/meta/UIMenu.h"
#include "game/ui/widgets/UILevelSectionsProgression.h"
#include "game/ui/widgets/UIStarsScores.h"
#include "game/zombies/UIZombieIndicator.h"

#include <glm/glm.hpp>

namespace horde {

class InputsManager;

class UICoreGame : public UIMenu {
public:
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> level;
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> score;
    engine::data::ComponentRef<UIWaveCount> waveCount;
    engine::data::ComponentRef<UIStarsScores> stars;
    engine::data::ComponentRef<UILevelSectionsProgression> sectionsProgression;
    engine::data::ComponentRef<UIDamageOverlay> damageOverlay;
    engine::data::ComponentRef<UICrosshair> crosshair;
    engine::data::ComponentRef<UIVirtualJoystick> leftVirtualJoystick;
    engine::data::ComponentRef<engine::ui::Button> btnNextDay;
    engine::data::ComponentRef<engine::ui::Button> btnQuit;
    engine::data::ComponentRef<UIConfirmPopup> quitConfirmPopup;
    engine::data::ComponentRef<UIWaveLootChoices> wavesLoot;
    engine::data::ComponentRef<UIEquipmentDisplay> equipmentDisplay;
    // The card and take button of the pickup under the crosshair.
    engine::data::ComponentRef<UIAimedLoot> aimedLoot;
    engine::data::ComponentRef<UIWeaponInfos> weaponInfos;
    engine::data::ComponentRef<UIDisplayOnTouch> touchIndicator;
    engine::data::ComponentRef<UIZombieIndicator> zombieIndicator;
    engine::data::ComponentRef<UIPlayerHealth> health;
    // The first level's idle tap hint, set up at each show.
    engine::data::ComponentRef<LaunchTuto> tuto;
    glm::vec2 leftJoystickSize{100.0f, 100.0f};

    void Show() override;
    void OnEnable() override;
    void OnDisable() override;

    // Joystick input in screen pixels (the touch handlers call these).
    void OnMovementFingerDown(glm::vec2 screen);
    void OnMovementFingerMove(glm::vec2 screen);
    void OnMovementFingerUp();
    // The knob's offset over half the joystick width (length up to 1).
    glm::vec2 movementInput() const { return movementInput_; }

    void NextDay();
    void Quit();

    Player* currentListening() const { return listening_.Get(); }

protected:
    void OnSetup() override;

private:
    void ListenTo(Player* player);
    void OnWaveStarted();
    void OnWaveCompleted(const std::vector<Chest*>& chests);
    void ShowJoystick(bool show);

    engine::SubscriptionBag coreSubs_;
    engine::SubscriptionBag buttonSubs_;
    engine::SubscriptionBag inputSubs_;
    engine::Handle<Player> listening_;
    engine::Handle<InputsManager> inputs_;
    engine::Subscription hitSub_;
    engine::Subscription indicatorSub_;
    int movementFinger_ = -1;
    glm::vec2 movementInput_{0.0f};
};

template <class V> void visit(UICoreGame& r, V& v) {
    v("level", r.level);
    v("score", r.score);
    v("waveCount", r.waveCount);
    v("stars", r.stars);
    v("sectionsProgression", r.sectionsProgression);
    v("damageOverlay", r.damageOverlay);
    v("crosshair", r.crosshair);
    v("leftVirtualJoystick", r.leftVirtualJoystick);
    v("btnNextDay", r.btnNextDay);
    v("btnQuit", r.btnQuit);
    v("quitConfirmPopup", r.quitConfirmPopup);
    v("wavesLoot", r.wavesLoot);
    v("equipmentDisplay", r.equipmentDisplay);
    v("aimedLoot", r.aimedLoot);
    v("weaponInfos", r.weaponInfos);
    v("touchIndicator", r.touchIndicator);
    v("zombieIndicator", r.zombieIndicator);
    v("health", r.health);
    v("leftJoystickSize", r.leftJoystickSize);
    v("tuto", r.tuto);
}

} // namespace horde
