#include "game/ui/GameUI.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiComponents.h"
#include "game/meta/idle/UIIdleRewardPopup.h"
#include "game/meta/leaderboard/UILeaderBoard.h"
#include "game/toolkit/localization/LocalizationManager.h"
#include "game/toolkit/localization/LocalizedText.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/toolkit/ui/UIIncrementableGauge.h"
#include "game/toolkit/ui/UIMenus.h"
#include "game/toolkit/ui/UIMoveToTarget.h"
#include "game/toolkit/ui/UITweenAnimator.h"
#include "game/tuto/TutoComponents.h"
#include "game/ui/ads/UIRewardedVideoStandIn.h"
#include "game/ui/debug/LogsDisplay.h"
#include "game/ui/debug/UIDebug.h"
#include "game/ui/debug/UIDebugSeed.h"
#include "game/ui/endscreens/UIGameOver.h"
#include "game/ui/endscreens/UIVictory.h"
#include "game/ui/hud/UICoreCombo.h"
#include "game/ui/hud/UICoreGame.h"
#include "game/ui/hud/UIDamageNumbers.h"
#include "game/ui/hud/UILocalizedText.h"
#include "game/ui/hud/UIPlayerHealth.h"
#include "game/ui/loot/UIAimedLoot.h"
#include "game/ui/meta/UIConfirmPopup.h"
#include "game/ui/meta/UIIdleRewardMenu.h"
#include "game/ui/meta/UILoadingScreen.h"
#include "game/ui/meta/UIMainMenu.h"
#include "game/ui/meta/UIRootController.h"
#include "game/ui/meta/UISagaMap.h"
#include "game/ui/meta/UISagaMapButton.h"
#include "game/ui/meta/UISagaMapZone.h"
#include "game/ui/meta/UISettings.h"
#include "game/ui/meta/UIUpgradeMenu.h"
#include "game/ui/widgets/UIAmbiancesProgression.h"
#include "game/ui/widgets/UIGaugeMultiply.h"
#include "game/ui/widgets/UILevelSectionsProgression.h"
#include "game/ui/widgets/UIPoppingCounter.h"
#include "game/ui/widgets/UIStarsScores.h"
#include "game/ui/widgets/UITargetArrows.h"
#include "game/ui/widgets/UITextLabel.h"
#include "game/zombies/UIZombieIndicator.h"

#include <algorithm>
#include <filesystem>

namespace horde {

namespace {
using namespace VARN::Toolkit::UI;

template <class V> void VisitMenu(UIMenuBase& m, V& v) {
    v("hideOnBack", m.hideOnBack);
}
// Counters that show localized texts translate through the scene's localization.
void LocalizeCounters(engine::GameObject& root) {
    using namespace VARN::Toolkit::Localization;
    if (LocalizationManager::Instance() == nullptr) {
        return;
    }
    std::vector<UIIncrementableCounter*> counters;
    root.GetComponentsInChildren(counters, true);
    for (auto* c : counters) {
        if (c->localized && !c->localize) {
            c->localize = [](const std::string& key) {
                auto* m = LocalizationManager::Instance();
                return m ? m->Localize(key) : key;
            };
        }
    }
}
template <class T> void SetLibrary(engine::GameObject& root, const engine::data::TemplateLibrary& library) {
    std::vector<T*> all;
    root.GetComponentsInChildren(all, true);
    for (T* c : all) {
        c->library = &library;
    }
}
} // namespace

void RegisterGameUiComponents(engine::data::ComponentRegistry& r) {
    engine::ui::RegisterUiComponents(r);
    r.Register<UIMenusController>("UIMenusController");
    r.Register<UIMenuBase>("UIMenuBase", [](UIMenuBase& m, engine::data::Reader& v) { VisitMenu(m, v); });
    r.Register<UITweenAnimator>("UITweenAnimator");
    r.Register<UIIncrementableCounter>("UIIncrementableCounter",
                                       [](UIIncrementableCounter& c, engine::data::Reader& v) {
                                           v("delay", c.delay);
                                           v("incDuration", c.incDuration);
                                           v("strFormat", c.strFormat);
                                           v("localized", c.localized);
                                       });
    r.Register<UIIncrementableGauge>("UIIncrementableGauge",
                                     [](UIIncrementableGauge& g, engine::data::Reader& v) {
                                         v("incSpeed", g.incSpeed);
                                         v("decSpeed", g.decSpeed);
                                         v("levelincSpeed", g.levelincSpeed);
                                         v("imageMaxFillRatio", g.imageMaxFillRatio);
                                         v("x", g.x);
                                         v("y", g.y);
                                         v("smoothLevelUp", g.smoothLevelUp);
                                         v("smoothLevelDown", g.smoothLevelDown);
                                         v("minRatioValue", g.minRatioValue);
                                     });
    r.Register<UIWaveCount>("UIWaveCount");
    r.Register<UIDamageOverlay>("UIDamageOverlay");
    r.Register<UIVirtualJoystick>("UIVirtualJoystick");
    r.Register<UICrosshair>("UICrosshair");
    r.Register<UIPlayerHealth>("UIPlayerHealth");
    r.Register<UIDamageNumbers>("UIDamageNumbers", [](UIDamageNumbers& n, engine::data::Reader& v) {
        v("poolSize", n.poolSize);
        v("lifetime", n.lifetime);
        v("rise", n.rise);
        v("fontSize", n.fontSize);
    });
    r.Register<UIZombieIndicator>("UIZombieIndicator", [](UIZombieIndicator& z, engine::data::Reader& v) {
        v("baseSize", z.baseSize);
        v("minScale", z.minScale);
        v("maxScale", z.maxScale);
        v("arrowSprite", z.arrowSprite);
        v("arrowColor", z.arrowColor);
    });
    r.Register<UIConfirmPopup>("UIConfirmPopup");
    r.Register<UICoreGame>("UICoreGame", [](UICoreGame& m, engine::data::Reader& v) {
        VisitMenu(m, v);
        visit(m, v);
    });
    r.Register<UIGameOver>("UIGameOver");
    r.Register<UIRewardedVideoStandIn>("UIRewardedVideoStandIn");
    r.Register<UIVictory>("UIVictory");
    r.Register<UIRootController>("UIRootController");
    r.Register<UITextLabel>("UITextLabel");
    r.Register<VARN::Toolkit::Localization::LocalizedText>(
        "LocalizedText",
        [](VARN::Toolkit::Localization::LocalizedText& t, engine::data::Reader& v) { v("key", t.key); });
    r.Register<UIMainMenu>("UIMainMenu");
    r.Register<UIIdleRewardPopup>("UIIdleRewardPopup", [](UIIdleRewardPopup&, engine::data::Reader&) {});
    r.Register<UIIdleRewardMenu>("UIIdleRewardMenu");
    r.Register<UILeaderBoard>("UILeaderBoard");
    r.Register<UILeaderBoardSlot>("UILeaderBoardSlot");
    r.Register<UISagaMap>("UISagaMap");
    r.Register<UISagaMapMenu>("UISagaMapMenu");
    r.Register<UIGaugeMultiply>("UIGaugeMultiply");
    r.Register<UIValueForGaugeMultiply>("UIValueForGaugeMultiply");
    r.Register<UIAmbiancesProgression>("UIAmbiancesProgression");
    r.Register<UIAmbiancesProgressionLevel>("UIAmbiancesProgressionLevel");
    r.Register<UISagaMapZone>("UISagaMapZone");
    r.Register<UISagaMapButton>("UISagaMapButton");
    r.Register<UIUpgradeMenu>("UIUpgradeMenu");
    r.Register<UIUpgradeButton>("UIUpgradeButton");
    r.Register<UIPoppingCounter>("UIPoppingCounter");
    r.Register<UICoins>(
        "UICoins", [](UICoins& c, engine::data::Reader& v) { visit(static_cast<UIPoppingCounter&>(c), v); });
    r.Register<VARN::Toolkit::UI::UIMoveToTarget>(
        "UIMoveToTarget", [](VARN::Toolkit::UI::UIMoveToTarget& m, engine::data::Reader& v) {
            v("initialDelay", m.initialDelay);
            v("animDuration", m.animDuration);
            v("autoStart", m.autoStart);
            v("destroyOnEnd", m.destroyOnEnd);
        });
    r.Register<UILoadingScreen>("UILoadingScreen");
    r.Register<UISettings>("UISettings");
    r.Register<LogsDisplay>("LogsDisplay");
    r.Register<UIStar>("UIStar");
    r.Register<UIStarsScores>("UIStarsScores");
    r.Register<UISection>("UISection");
    r.Register<UILevelSectionsProgression>("UILevelSectionsProgression");
    r.Register<UITargetArrow>("UITargetArrow");
    r.Register<UITargetArrows>("UITargetArrows");
    r.Register<UILocalizedText>("UILocalizedText");
    r.Register<UIWeaponInfos>("UIWeaponInfos");
    r.Register<UICoreCombo>("UICoreCombo");
    r.Register<UIDisplayOnTouch>("UIDisplayOnTouch");
    r.Register<UILootPreview>("UILootPreview");
    r.Register<UIEquipmentSlot>("UIEquipmentSlot");
    r.Register<UIActivable>("UIActivable");
    r.Register<UIEquipmentDisplay>("UIEquipmentDisplay");
    r.Register<UIAimedLoot>("UIAimedLoot");
    r.Register<UIWaveLoot>("UIWaveLoot");
    r.Register<UIWaveLootChoices>("UIWaveLootChoices");
    r.Register<UIDebug>("UIDebug");
    r.Register<UIDebugDynamicList>("UIDebugDynamicList");
    r.Register<UIDebugUpdate>("UIDebugUpdate");
    r.Register<UIDebugSeed>("UIDebugSeed");
    // The text entry's label is found below it (UIDebugSeed); nothing else is authored.
    r.Register<engine::ui::InputField>("InputField", [](engine::ui::InputField&, engine::data::Reader&) {});
    RegisterTutoComponents(r);
}

namespace {

// Does the same job as SetLibrary but takes a pointer, so passing null would clear the widgets'
// library.
template <class T> void HandLibrary(engine::GameObject& root, const engine::data::TemplateLibrary* library) {
    std::vector<T*> found;
    root.GetComponentsInChildren(found, true);
    for (T* c : found) {
        c->library = library;
    }
}

// The screens' labels translate through the scene's localization; without one, the interface
// brings its own from the content's locale tables.
void EnsureLocalization(engine::Scene& scene, const std::string& contentDir) {
    using namespace VARN::Toolkit::Localization;
    if (LocalizationManager::Instance() != nullptr) {
        return;
    }
    auto list = std::make_shared<LocalesList>();
    const std::string folder = (std::filesystem::path(contentDir) / "locales").string();
    // The directory test comes first, so the loader is not called for content without locales.
    if (!std::filesystem::is_directory(folder) || !LoadLocalesList(folder, "locales.json", *list)) {
        return; // labels then show the no-locale marker, as the localization documents
    }
    // The device's language when a table has it, else the default table, without the fallback
    // warning: an unknown device language is the usual case on desktops and in tests.
    const SystemLanguage device = DeviceLanguage();
    // With tables for English and German in that order, a German device gets German and a French
    // one gets English, the first table.
    const bool known = std::any_of(list->locales.begin(), list->locales.end(),
                                   [device](const LocaleDef& l) { return l.language == device; });
    const SystemLanguage language = known ? device : list->locales.front().language;
    // The language is picked above because this line moves the list away; `list` must not be used
    // afterwards.
    auto* lm = scene.CreateObject("Localization")->AddComponent<LocalizationManager>(std::move(list), false);
    lm->SetLanguage(language);
}

} // namespace

GameUI::GameUI() = default;
GameUI::~GameUI() {
    // The screens hold the library this object owns: they go with it.
    if (engine::GameObject* r = root_.Get(); r != nullptr && scene_ != nullptr) {
        // Flushing here completes the destruction inside this body; the members, library included,
        // are released only after it ends. When Create gave up early, scene_ is null and nothing
        // is touched.
        r->SetActive(false);
        scene_->Destroy(r);
        scene_->FlushDestroyed();
    }
}

std::unique_ptr<GameUI> GameUI::Create(engine::Scene& scene, const std::string& contentDir, UIAppLink* app) {
    const std::filesystem::path folder = std::filesystem::path(contentDir) / "ui";
    if (!std::filesystem::is_directory(folder)) {
        engine::Log::Warning("No interface templates in '" + folder.string() +
                             "': the game runs without screens");
        return nullptr;
    }
    std::unique_ptr<GameUI> ui(new GameUI());
    RegisterGameUiComponents(ui->registry_);
    ui->library_ = std::make_unique<engine::data::TemplateLibrary>(ui->registry_);
    engine::data::LoadErrors errors;
    ui->library_->LoadFolder(folder, errors);
    for (const auto& e : errors) {
        engine::Log::Warning("Interface template " + e.ToString());
    }
    EnsureLocalization(scene, contentDir);
    engine::GameObject* root = ui->library_->Instantiate("ui_root", scene);
    if (!root) {
        engine::Log::Warning("The interface template 'ui_root' is missing: the game runs without screens");
        return nullptr;
    }
    ui->root_ = root->handle();
    LocalizeCounters(*root);
    ui->scene_ = &scene;
    // Widgets that build marks from templates build them through this library.
    std::vector<UILevelSectionsProgression*> strips;
    root->GetComponentsInChildren(strips, true);
    for (auto* s : strips) {
        s->library = ui->library_.get();
    }
    SetLibrary<UIUpgradeMenu>(*root, *ui->library_);
    SetLibrary<UISagaMap>(*root, *ui->library_);
    SetLibrary<UIAmbiancesProgression>(*root, *ui->library_);
    SetLibrary<UIPoppingCounter>(*root, *ui->library_);
    std::vector<UITargetArrows*> arrows;
    root->GetComponentsInChildren(arrows, true);
    for (auto* a : arrows) {
        a->library = ui->library_.get();
    }
    HandLibrary<UIEquipmentDisplay>(*root, ui->library_.get());
    HandLibrary<UIWaveLootChoices>(*root, ui->library_.get());
    HandLibrary<UICoreCombo>(*root, ui->library_.get());
    HandLibrary<UIDebug>(*root, ui->library_.get());
    if (UIRootController* rc = ui->root()) {
        rc->Setup(app);
    } else {
        engine::Log::Warning(
            "The interface template 'ui_root' has no UIRootController: screens do not switch");
    }
    return ui;
}

// The controller is looked for on the root object itself, not below it; without one the callback
// is dropped.
void GameUI::SetBackKey(std::function<bool()> released) {
    if (engine::GameObject* r = root_.Get()) {
        if (auto* menus = r->GetComponent<UIMenusController>()) {
            menus->backKeyReleased = std::move(released);
        }
    }
}

// Follows the chain from root controller to in-game screen to loot choices; a missing link at any
// step counts as closed.
bool GameUI::WaveLootOpen() const {
    const UIRootController* rc = root();
    const UICoreGame* hud = rc != nullptr ? rc->coreGame.get() : nullptr;
    const UIWaveLootChoices* loot = hud != nullptr ? hud->wavesLoot.get() : nullptr;
    return loot != nullptr && loot->IsOpen();
}

void GameUI::ShowMainMenu() {
    if (UIRootController* rc = root()) {
        rc->ShowMainMenu();
    }
}

// Without a root controller `done` runs at once, so a caller waiting for it still goes on. It is
// moved only in the other branch, so it is intact here.
void GameUI::ShowLoadingScreen(std::function<void()> done) {
    if (UIRootController* rc = root()) {
        rc->ShowLoadingScreen(std::move(done));
    } else if (done) {
        done();
    }
}

// Looked up on each call, so the result follows the root object's lifetime; callers must handle
// null.
UIRootController* GameUI::root() const {
    engine::GameObject* r = root_.Get();
    return r ? r->GetComponent<UIRootController>() : nullptr;
}

UIRewardedVideoStandIn* GameUI::rewardedVideos() const {
    engine::GameObject* r = root_.Get();
    return r ? r->GetComponentInChildren<UIRewardedVideoStandIn>(true) : nullptr;
}

engine::GameObject* GameUI::rootObject() const {
    return root_.Get();
}

} // namespace horde
