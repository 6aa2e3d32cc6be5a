#include "game/core/AppController.h"

#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "game/core/AppSettings.h"
#include "game/core/CoreController.h"
#include "game/core/ScoreController.h"
#include "game/core/StarsManager.h"
#include "game/health/Damageable.h"
#include "game/items/AppInventoryController.h"
#include "game/items/EquipmentManager.h"
#include "game/items/ItemCatalogProvider.h"
#include "game/meta/MetaDef.h"
#include "game/meta/idle/IdleController.h"
#include "game/meta/leaderboard/LeaderboardController.h"
#include "game/meta/skins/PlayerSkinController.h"
#include "game/meta/upgrades/UpgradableController.h"
#include "game/player/Player.h"
#include "game/player/weapons/Weapon.h"
#include "game/publisher/MetaQuill.h"
#include "game/save/SavedDataController.h"
#include "game/toolkit/abtests/ABFeaturesController.h"
#include "game/zombies/ZombieShowcase.h"
#include "game/zombies/ZombieTemplates.h"
#include "game/zombies/ZombiesController.h"

#include <algorithm>

namespace horde {

// Members are initialised in the order of their declaration, so hooks_, which moves `def` away,
// has to be declared after the members that read from it.
AppController::AppController(AppControllerDef def)
    : coreGame(def.coreGame), savedDataController(def.savedDataController),
      upgradableController(def.upgradableController), idleController(def.idleController),
      leaderboardController(def.leaderboardController), metaDef(def.metaDef),
      appInventoryController(def.appInventoryController), tutoController(def.tutoController),
      preferences(def.preferences), hooks_(std::move(def)) {}

AppController::~AppController() = default;

void AppController::Awake() {
    scene().clock().SetTargetFrameRate(60);
    if (coreGame != nullptr) {
        subs_ += coreGame->onGameStarted.Subscribe([] {});
        subs_ += coreGame->onGameOver.Subscribe([this] { OnGameOver(); });
        subs_ += coreGame->onGameWon.Subscribe([this] { OnLevelCleared(); });
        // The inventory is looked up when the event fires, so the game can run without one and a
        // win then pays nothing into it.
        subs_ += coreGame->currenciesController.onWinCurrencies.Subscribe(
            [this](int count, engine::Transform* from) {
                if (auto* inv = appInventoryController.Get()) {
                    inv->OnWinCurrency(count, from);
                }
            });
    } else {
        engine::Log::Error("AppController has no core controller");
    }
    if (auto* up = upgradableController.Get()) {
        // Only empty references are filled in, so one assigned beforehand is kept. This has to
        // happen before Setup, and the idle controller below follows the same pattern with
        // InitIdle.
        if (!up->savedDataController) {
            up->savedDataController = savedDataController;
        }
        if (!up->appInventoryController) {
            up->appInventoryController = appInventoryController;
        }
        up->Setup();
    }
    if (auto* idle = idleController.Get()) {
        if (!idle->appController) {
            idle->appController = handle<AppController>();
        }
        if (!idle->savedDataController) {
            idle->savedDataController = savedDataController;
        }
        if (!idle->inventory) {
            idle->inventory = appInventoryController;
        }
        // Points into metaDef, which therefore has to outlive the idle controller.
        if (idle->conf == nullptr && metaDef != nullptr) {
            idle->conf = &metaDef->idleConf;
        }
        idle->InitIdle();
    }
    if (auto* lb = leaderboardController.Get()) {
        lb->Setup(savedDataController, metaDef);
    }
    if (tutoController != nullptr) {
        tutoController->Setup(*this);
    }
    if (coreGame != nullptr) {
        subs_ += coreGame->onWarmup.Subscribe([] {});
    }
    // Has to come last: ResetData sets up upgrades and idle a second time and needs the references
    // handed out above. Passing false leaves out its closing Quit.
    if (tutoController != nullptr && tutoController->NeedDataReset()) {
        ResetData(false);
    }
}

// Acts on the first enable only. Without the flag, disabling and enabling the object again would
// throw the player out of a running level.
void AppController::OnEnable() {
    if (firstEnableDone_) {
        return;
    }
    firstEnableDone_ = true;
    selectedPlayerLevel = GetPlayerLevel();
    Quit();
}

// Each flag is cleared before it is acted on, so a request raised during Quit or Restart survives
// until the next frame. With both set, the quit runs first and the restart follows in the same
// frame.
void AppController::Update() {
    if (needQuit) {
        needQuit = false;
        Quit();
    }
    if (needRestart) {
        needRestart = false;
        Restart();
    }
    if (auto* up = upgradableController.Get()) {
        up->UpdateFreeUpgrade(GetPlayerLevel());
    }
}

void AppController::OnDestroy() {
    // The callbacks capture this and must not be called once the component is gone.
    subs_.Clear();
}

// Progress is kept as an inventory count, so a reward of 1 LEVEL_IDX is what moves the player up a
// level. Without saved data the level reads as 0.
long long AppController::GetPlayerLevel() const {
    SavedDataController* save = savedDataController.Get();
    return save != nullptr ? save->SavedData().inventory.GetCount(SavedDataTUType::LEVEL_IDX) : 0;
}

long long AppController::GetBestScore() const {
    SavedDataController* save = savedDataController.Get();
    return save != nullptr ? save->SavedData().inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT) : 0;
}

int AppController::GetLevelsStarsCount(int levelIdx) const {
    SavedDataController* save = savedDataController.Get();
    if (save == nullptr) {
        return 0;
    }
    const auto& levels = save->SavedData().levelsData;
    // The list may be shorter than the level asked for; such a level reads as having no stars.
    if (levelIdx < 0 || levelIdx >= static_cast<int>(levels.size())) {
        return 0;
    }
    return levels[static_cast<size_t>(levelIdx)].starsCount;
}

// Chooses and prepares a level without touching saved progress, so earlier levels can be played
// again.
void AppController::SetLevel(long long level) {
    selectedPlayerLevel = level;
    if (coreGame != nullptr) {
        coreGame->Warmup(level);
    }
}

void AppController::GoCurrentLevel() {
    SetLevel(GetPlayerLevel());
}

void AppController::Go() {
    // The tutorial gets its check before the game starts.
    if (tutoController != nullptr) {
        tutoController->CheckStart();
    }
    if (coreGame != nullptr) {
        coreGame->Go();
    }
}

// Listeners hear of the exit first, while the game has not been prepared anew. The skin is applied
// before Prewarmup; the skin controller reaches the game through the callback given to it in
// GetPlayerSkinController.
void AppController::Quit() {
    onGameExited.Invoke();
    if (PlayerSkinController* skins = GetPlayerSkinController()) {
        skins->ApplyCurrent();
    }
    if (coreGame != nullptr) {
        coreGame->Prewarmup();
    }
}

void AppController::Restart() {
    Quit();
    if (coreGame != nullptr) {
        // Uses the selected level, not the saved one, so restarting a replayed earlier level stays
        // on that level.
        coreGame->Warmup(selectedPlayerLevel);
    }
    Go();
}

void AppController::SaveData() {
    if (SavedDataController* save = savedDataController.Get()) {
        save->SaveData();
    }
}

int AppController::StarsFor(long long score) const {
    const StarsManager* stars = coreGame != nullptr ? coreGame->starsManager : nullptr;
    if (stars == nullptr) {
        return 0;
    }
    return stars->GetStarsCount(score);
}

void AppController::RecordBestScore() {
    SavedDataController* save = savedDataController.Get();
    if (save == nullptr) {
        engine::Log::Error("AppController has no saved data controller: the result is not recorded");
        return;
    }
    const long long score =
        coreGame != nullptr && coreGame->scoreController != nullptr ? coreGame->scoreController->Score() : 0;
    if (selectedPlayerLevel > kMaxLevelsDataIndex) {
        engine::Log::Error("Level " + std::to_string(selectedPlayerLevel) + " is past the recorded levels");
        return;
    }
    LevelsData* entry =
        GetOrCreateLevelsData(save->SavedData().levelsData, static_cast<int>(selectedPlayerLevel));
    if (entry == nullptr) {
        return;
    }
    bool changed = false;
    if (entry->score < score) {
        entry->score = score;
        entry->starsCount = StarsFor(score);
        changed = true;
    }
    // The best of all levels, which the main menu shows.
    SavedDataInventory& inventory = save->SavedData().inventory;
    if (inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT) < score) {
        inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, score);
        changed = true;
    }
    if (changed) {
        onBestScoreChanged.Invoke();
    }
}

void AppController::OnLevelCleared() {
    RecordBestScore();
    if (SavedDataController* save = savedDataController.Get()) {
        if (selectedPlayerLevel == GetPlayerLevel()) {
            save->SavedData().inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
            selectedPlayerLevel = GetPlayerLevel(); // stays at the highest level once there
        }
    }
    SaveData();
    onLevelCleared.Invoke();
}

// A lost level still counts for the best score, but progress does not move.
void AppController::OnGameOver() {
    RecordBestScore();
    SaveData();
}

// Wipes the stored state first, then refreshes what was built from it: tutorial, settings, skin,
// upgrades, inventory display and idle. Refreshing earlier would read the old record again.
void AppController::ResetData(bool needsQuit) {
    if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
        quill->SetPlayerCohort("");
    }
    if (preferences != nullptr) {
        preferences->DeleteAll();
        preferences->Save();
    }
    if (SavedDataController* save = savedDataController.Get()) {
        save->ResetData();
    }
    if (tutoController != nullptr) {
        tutoController->ResetTuto();
    }
    // The switches are back on in the fresh record; the services must hear it.
    if (AppSettings* settings = AppSettings::Instance()) {
        settings->Apply();
    }
    if (PlayerSkinController* skins = GetPlayerSkinController()) {
        // Drops a skin forced from the debug menu, which lives outside the saved data and would
        // outlast the reset.
        skins->SetForcedValue(nullptr);
        skins->SetDefault();
        skins->ApplyCurrent();
    }
    if (auto* up = upgradableController.Get()) {
        up->Setup();
    }
    if (auto* inv = appInventoryController.Get()) {
        inv->NotifyUpdate();
    }
    onLevelChanged.Invoke();
    if (onCohortChanged.SubscriberCount() > 0) {
        onCohortChanged.Invoke();
    }
    // Read again because the selection may still name a level from the erased progress.
    selectedPlayerLevel = GetPlayerLevel();
    if (auto* idle = idleController.Get()) {
        idle->InitIdle();
    }
    if (needsQuit) {
        Quit();
    }
}

// Moves progress on without a win, so no score or stars are recorded. The selection is read back
// from the save and not incremented, which brings it into line even if an earlier level was
// selected.
void AppController::DebugNextLevel() {
    SavedDataController* save = savedDataController.Get();
    if (save == nullptr) {
        engine::Log::Error("AppController has no saved data controller");
        return;
    }
    save->SavedData().inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
    selectedPlayerLevel = GetPlayerLevel();
    SaveData();
    onLevelChanged.Invoke();
    Quit();
}

// The new cohort is set before the feature cache is cleared, and both come before listeners are
// told, so that a listener asking for features does not get answers cached for the old cohort.
void AppController::SetPlayerCohort(const std::string& cohort) {
    if (VARN::MetaQuill* quill = VARN::MetaQuill::Instance()) {
        quill->GetAbTests();
        quill->SetPlayerCohort(cohort);
    }
    if (auto* features = VARN::Toolkit::ABTests::ABFeaturesController::Instance()) {
        features->ClearCache();
    }
    onCohortChanged.Invoke();
    Quit();
}

// Built on first use and kept. While the save or metaDef is missing it returns null and tries
// again on the next call, so callers have to test the result.
PlayerSkinController* AppController::GetPlayerSkinController() {
    if (!playerSkinController_) {
        if (!savedDataController || metaDef == nullptr) {
            return nullptr;
        }
        playerSkinController_ = std::make_unique<PlayerSkinController>(
            savedDataController, *metaDef,
            [this](const PlayerSkinDef& skin) {
                // coreGame is read when a skin is applied, not when the controller is built.
                if (coreGame != nullptr) {
                    coreGame->SetPlayerSkin(&skin);
                }
            },
            [this](const SavedDataTU& cost) {
                auto* inv = appInventoryController.Get();
                // Without an inventory the payment is refused, so nothing is handed out for free.
                return inv != nullptr && inv->PayCost(cost);
            });
    }
    return playerSkinController_.get();
}

// The list is built once. Sections, ambiances or skins that are added after the first call do not
// appear in it.
const std::vector<DebugFunction>& AppController::debugFunctions() {
    if (!debugFunctions_) {
        BuildDebugFunctions();
    }
    return *debugFunctions_;
}

void AppController::DebugShowcase(const std::string& zombieTemplate, bool crowd) {
    Player* player = coreGame != nullptr ? coreGame->CurrentPlayer() : nullptr;
    ZombiesController* zombies = coreGame != nullptr ? coreGame->zombiesController() : nullptr;
    const engine::render::Camera* camera = engine::render::RenderWorld::Of(scene()).mainCamera();
    if (player == nullptr || zombies == nullptr || camera == nullptr) {
        engine::Log::Warning("Showcase: no game running");
        return;
    }
    if (crowd) {
        ShowcaseCrowd(*zombies, zombieTemplate, camera->gameObject(), &player->gameObject(), 10);
    } else {
        // Left of the crosshair, so the automatic fire leaves it alone and the weapon hides none of it.
        ShowcaseZombie(*zombies, zombieTemplate, camera->gameObject(), {-0.6f, 3.0f});
    }
}

const std::vector<DebugFunction>& AppController::scriptTools() {
    if (!scriptTools_) {
        BuildScriptTools();
    }
    return *scriptTools_;
}

void AppController::BuildScriptTools() {
    auto entry = [](std::string name, std::function<void()> fn, engine::input::Key, glm::vec3, bool) {
        DebugFunction f;
        f.function = std::move(fn);
        f.name = std::move(name);
        return f;
    };
    auto sub = [](std::string name, std::function<void()> fn) {
        DebugFunction f;
        f.function = std::move(fn);
        f.name = std::move(name);
        return f;
    };
    using engine::input::Key;
    std::vector<DebugFunction> list;
    // Zombies to look at: one still in front of the camera, or a group walking in.
    DebugFunction showcase = entry("Showcase Zombies", nullptr, Key::None, {0.6f, 0.9f, 0.5f}, false);
    showcase.functions.emplace();
    if (const ZombieTemplates* templates = ZombieTemplates::Instance()) {
        for (const std::string& name : templates->Names()) {
            showcase.functions->push_back(
                sub("SHOWCASE " + name, [this, name] { DebugShowcase(name, false); }));
            showcase.functions->push_back(sub("CROWD " + name, [this, name] { DebugShowcase(name, true); }));
        }
    }
    list.push_back(std::move(showcase));

    // Items into the player's hands at once: each weapon and activable, common, level 1.
    DebugFunction give = entry("Give Item", nullptr, Key::None, {0.9f, 0.7f, 0.4f}, false);
    give.functions.emplace();
    if (const ItemCatalog* items = ItemCatalogProvider::Catalog()) {
        for (const auto& item : items->items) {
            const ItemData* data = item.get();
            if (data->Kind() == ItemCategory::Perk) {
                continue;
            }
            give.functions->push_back(sub("GIVE " + data->id, [this, data] {
                Player* player = coreGame != nullptr ? coreGame->CurrentPlayer() : nullptr;
                const ItemCatalog* catalog = ItemCatalogProvider::Catalog();
                auto* equipment = player != nullptr ? player->GetComponent<EquipmentManager>() : nullptr;
                if (equipment == nullptr || catalog == nullptr || catalog->rarities.empty()) {
                    engine::Log::Warning("Give item: no game running");
                    return;
                }
                equipment->GiveItem(ItemDef(data, catalog->rarities.front().get(), 0));
            }));
        }
    }
    list.push_back(std::move(give));

    // The player's state on demand: an empty magazine being reloaded, blows taken.
    list.push_back(sub("RELOAD", [this] {
        Player* player = coreGame != nullptr ? coreGame->CurrentPlayer() : nullptr;
        if (Weapon* w = player != nullptr ? player->equippedWeapon() : nullptr) {
            w->DebugSetAmmunition(0);
            player->TryReload();
        }
    }));
    for (int damage : {10, 25, 50, 75}) {
        list.push_back(sub("HURT " + std::to_string(damage), [this, damage] {
            Player* player = coreGame != nullptr ? coreGame->CurrentPlayer() : nullptr;
            if (VARN::Damageable::Damageable* hp = player != nullptr ? player->damageable() : nullptr) {
                hp->TakeDamages(damage);
            }
        }));
    }
    scriptTools_ = std::move(list);
}

// Builds a menu of two levels: a plain entry carries a callback, while a selection entry has none
// and holds a nested list instead. The callbacks capture this and look up their controllers when
// pressed, so the list must not outlive the controller.
void AppController::BuildDebugFunctions() {
    using engine::input::Key;
    auto entry = [](std::string name, std::function<void()> fn, Key key, glm::vec3 color, bool newLine) {
        DebugFunction f;
        f.function = std::move(fn);
        f.name = std::move(name);
        f.keyToTrigger = key;
        f.bgColor = color;
        f.newLine = newLine;
        return f;
    };
    // Nested entries get no key or colour of their own and each start a new line.
    auto sub = [](std::string name, std::function<void()> fn) {
        DebugFunction f;
        f.function = std::move(fn);
        f.name = std::move(name);
        f.newLine = true;
        return f;
    };
    const glm::vec3 white(1.0f);
    const glm::vec3 yellow(1.0f, 0.92156863f, 0.015686275f);
    std::vector<DebugFunction> list;
    list.push_back(entry(
        "POOR",
        [this] {
            if (auto* inv = appInventoryController.Get()) {
                inv->DebugPoor();
            }
        },
        Key::None, {0.5f, 1.0f, 1.0f}, false));
    list.push_back(entry(
        "RICH +1",
        [this] {
            if (auto* inv = appInventoryController.Get()) {
                inv->DebugRich(1);
            }
        },
        Key::None, white, false));
    list.push_back(entry(
        "RICH +100000",
        [this] {
            if (auto* inv = appInventoryController.Get()) {
                inv->DebugRich(100000);
            }
        },
        Key::None, {1.0f, 1.0f, 0.5f}, false));
    list.push_back(entry(
        "<color=\"blue\">W</color>IN",
        [this] {
            if (coreGame != nullptr) {
                coreGame->Win();
            }
        },
        Key::W, {0.0f, 1.0f, 0.0f}, true));
    list.push_back(entry(
        "<color=\"blue\">K</color>ill all zombies",
        [this] {
            if (coreGame == nullptr) {
                return;
            }
            if (ZombiesController* zombies = coreGame->zombiesController()) {
                zombies->DebugKillAllZombies();
            }
        },
        Key::K, {0.0f, 1.0f, 0.0f}, false));
    list.push_back(entry(
        "<color=\"blue\">L</color>OSE",
        [this] {
            if (coreGame != nullptr) {
                coreGame->GameOver();
            }
        },
        Key::L, {1.0f, 0.0f, 0.0f}, false));
    list.push_back(entry(
        "<color=\"blue\">Q</color>UIT LEVEL", [this] { Quit(); }, Key::Escape, {1.0f, 0.5f, 0.5f}, true));
    // Only raises the flag, so the restart happens in the next Update, after this callback has
    // returned. The quit entry above acts at once.
    list.push_back(entry(
        "<color=\"blue\">R</color>ESTART LEVEL", [this] { needRestart = true; }, Key::R, white, false));
    list.push_back(entry(
        "LEVEL <color=\"yellow\">U</color>P", [this] { DebugNextLevel(); }, Key::U, {0.0f, 0.0f, 1.0f},
        false));

    DebugFunction levels = entry("Select Level", nullptr, Key::None, yellow, true);
    // The nested list is optional and has to be created before anything is pushed into it.
    levels.functions.emplace();
    levels.functions->push_back(sub("DEFAULT LEVELS", [this] {
        if (hooks_.forceLevelSection) {
            hooks_.forceLevelSection("");
        }
        needQuit = true;
    }));
    if (coreGame != nullptr && coreGame->def != nullptr) {
        for (const std::string& section : coreGame->def->progression.sections) {
            // The name is copied into the callback, which runs long after the loop variable is
            // gone.
            levels.functions->push_back(sub(section, [this, section] {
                if (hooks_.forceLevelSection) {
                    hooks_.forceLevelSection(section);
                } else {
                    engine::Log::Warning("Forcing a level is not available in this scene");
                }
                // The choice takes effect when the next Update quits to the state before a level.
                needQuit = true;
            }));
        }
    }
    list.push_back(std::move(levels));

    DebugFunction ambiances =
        entry("Select Ambiance", nullptr, Key::None, {1.0f, 0.46078432f, 0.007843138f}, false);
    ambiances.functions.emplace();
    ambiances.functions->push_back(sub("DEFAULT Ambiance", [this] {
        if (hooks_.forceAmbiance) {
            hooks_.forceAmbiance("");
        }
        needQuit = true;
    }));
    for (const std::string& name : hooks_.ambianceNames) {
        ambiances.functions->push_back(sub(name, [this, name] {
            if (hooks_.forceAmbiance) {
                hooks_.forceAmbiance(name);
            }
            needQuit = true;
        }));
    }
    list.push_back(std::move(ambiances));

    DebugFunction skins = entry("Select Skin", nullptr, Key::None, white, false);
    skins.functions.emplace();
    skins.functions->push_back(sub("DEFAULT", [this] {
        if (PlayerSkinController* c = GetPlayerSkinController()) {
            c->SetForcedValue(nullptr);
        }
        needQuit = true;
    }));
    if (metaDef != nullptr) {
        for (const PlayerSkinDef& skin : metaDef->playerSkins) {
            // The callback keeps a pointer into metaDef->playerSkins, so that container must not
            // be resized or freed while this list exists.
            const PlayerSkinDef* def = &skin;
            skins.functions->push_back(sub(skin.name, [this, def] {
                if (PlayerSkinController* c = GetPlayerSkinController()) {
                    c->SetForcedValue(def);
                    // Shows the skin at once; the Quit requested below applies it again in the
                    // next Update.
                    c->ApplyCurrent();
                }
                needQuit = true;
            }));
        }
    }
    list.push_back(std::move(skins));

    list.push_back(entry(
        "Show Logs",
        [this] {
            if (hooks_.toggleLogs) {
                hooks_.toggleLogs();
            }
        },
        Key::None, yellow, true));
    // No advertising service is connected, so no ad is ever shown to close.
    list.push_back(entry(
        "Close Ad (<color=\"blue\">esc</color>)", [] {}, Key::None, white, false));
    // Stored only when complete, so debugFunctions() never hands out a partly built list.
    debugFunctions_ = std::move(list);
}

} // namespace horde
