#include "game/core/CoreController.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/AI.h"
#include "game/core/CamController.h"
#include "game/core/Character.h"
#include "game/core/ComboController.h"
#include "game/core/ScoreController.h"
#include "game/core/StarsManager.h"
#include "game/core/TeamHandler.h"
#include "game/core/TimeManager.h"
#include "game/core/VirtualCamera.h"
#include "game/core/goals/GoalBase.h"
#include "game/core/goals/GoalManager.h"
#include "game/level/AmbianceController.h"
#include "game/level/Chest.h"
#include "game/level/LevelBuilderSingleSections.h"
#include "game/level/Section.h"
#include "game/level/SpawnPos.h"
#include "game/player/Player.h"
#include "game/player/PlayerLook.h"
#include "game/toolkit/pooling/PoolsManager.h"
#include "game/toolkit/random/RandomExtensions.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/zombies/ZombieIndicatorManager.h"
#include "game/zombies/ZombieLayers.h"
#include "game/zombies/ZombiesController.h"
#include "game/zombies/spawning/ZombiesSpawner.h"

#include <set>
#include <string>

namespace horde {

namespace {
constexpr float kDeathToGameOverSeconds = 2.0f;
} // namespace

CoreController::CoreController(const CoreDef* d, std::optional<uint64_t> seed)
    : def(d), random_(seed ? *seed : VARN::Toolkit::ClockSeed()) {
    coreDef = d;
}

CoreController::~CoreController() = default;

// The machine is created here because it needs the scene's clock. SetState dereferences it
// unchecked and so must not run earlier, whereas CurrentState answers null until then.
void CoreController::Awake() {
    if (def == nullptr) {
        def = GetCoreDef();
    }
    fsm_ = std::make_unique<VARN::Toolkit::FiniteStateMachine<GameStateType>>(scene().clock());
    BuildStates();
    if (def != nullptr) {
        currenciesController.Setup(def->currencies);
    }
    // Gives a first Warmup(0) its seed: currentLevelIdx_ also starts at 0, so that call counts as
    // a repeat and reuses this value when replays are enabled.
    currentSeed = random_.Next();
}

// The lambdas read the members when they run, so cam or levelBuilder may still be assigned after
// Awake. Only GS_STARTED and GS_WAVE get an input listener here; GetCurrentInputsListener answers
// null for a state without one. GS_PREWARMUP needs no action because Prewarmup cleans up before
// entering it.
void CoreController::BuildStates() {
    auto playerInputs = [this]() -> IInputsListener* { return CurrentPlayer(); };
    GS_WARMUP.startAction = [this] { DoWarmup(); };
    GS_STARTED.startAction = [this] { EnterGame(); };
    GS_STARTED.updateAction = [] {};
    GS_STARTED.leaveAction = [this] {
        if (cam != nullptr) {
            cam->gameObject().SetActive(true);
        }
    };
    GS_STARTED.getInputsListenerFunc = playerInputs;
    GS_WAVE.startAction = [this] { EnterWave(); };
    GS_WAVE.getInputsListenerFunc = playerInputs;
    // Time spent in the state decides when to move on: with the default sectionEndingDuration of
    // 0.5, the first update past 0.5 starts the transition. Without a def the state does not
    // advance by itself.
    GS_SECTION_ENDING.updateAction = [this] {
        if (def && fsm_->GetCurrentStateDuration() > def->sectionEndingDuration) {
            SetState(GS_SECTION_TRANSTION);
        }
    };
    GS_SECTION_TRANSTION.startAction = [this] {
        if (levelBuilder == nullptr || !levelBuilder->NextSection()) {
            Win();
        }
        onSectionChanged.Invoke();
    };
    GS_SECTION_TRANSTION.updateAction = [this] {
        if (def && fsm_->GetCurrentStateDuration() > def->sectionTransitionDuration) {
            SetState(GS_STARTED);
        }
    };
    GS_WON.startAction = [this] { EnterWon(); };
    GS_GAME_OVER.startAction = [this] { EnterGameOver(); };
}

void CoreController::Update() {
    fsm_->Update();
}

void CoreController::SetState(GameStateType& state) {
    fsm_->SetState(&state);
}

const GameStateType* CoreController::CurrentState() const {
    return fsm_ ? fsm_->CurrentState() : nullptr;
}

const LevelDef& CoreController::CurrentLevelDef() const {
    // Static, so the returned reference stays valid after the call.
    static const LevelDef kNone{};
    return currentLevelDef_ ? *currentLevelDef_ : kNone;
}

Player* CoreController::CurrentPlayer() const {
    return player_.Get();
}

Section* CoreController::CurrentSection() const {
    return levelBuilder ? levelBuilder->CurrentSection() : nullptr;
}

ZombiesController* CoreController::zombiesController() const {
    return zombiesController_.Get();
}

ZombiesSpawner* CoreController::zombiesSpawner() const {
    return zombiesSpawner_.Get();
}

// The list holds handles, so AIs destroyed since warm-up are left out. The returned raw pointers
// have no such check; use them at once instead of storing them.
std::vector<AI*> CoreController::AIs() const {
    std::vector<AI*> out;
    for (const auto& h : ais_) {
        if (AI* a = h.Get()) {
            out.push_back(a);
        }
    }
    return out;
}

// Filters like AIs(), but also includes the player's character, since PlaceCharacter registers
// both kinds.
std::vector<Character*> CoreController::AllCharacters() const {
    std::vector<Character*> out;
    for (const auto& h : allCharacters_) {
        if (Character* c = h.Get()) {
            out.push_back(c);
        }
    }
    return out;
}

// ---- Operations -------------------------------------------------------------------------

void CoreController::Warmup(long long levelIdx) {
    if (def == nullptr) {
        engine::Log::Error("Warmup: the core controller has no CoreDef.");
        return;
    }
    int seed = 0;
    // Decides whether a repeated level plays out the same. Another level always draws a new seed,
    // after the builder is told to prepare; the same level keeps currentSeed if
    // replaySameLevelsAfterGameOver is set. With it set, Warmup(4) twice uses one seed for both
    // games, and Warmup(5) then draws another.
    if (levelIdx != currentLevelIdx_) {
        if (levelBuilder != nullptr) {
            levelBuilder->PrepareNewLevel();
        }
        seed = random_.Next();
    } else if (def->progression.replaySameLevelsAfterGameOver) {
        seed = currentSeed;
    } else {
        seed = random_.Next();
    }
    currentSeed = seed;
    // Reseeding here makes level generation and spawn picks follow from currentSeed alone. An
    // extra draw from random_ between this line and the warm-up would change what a given seed
    // produces.
    random_ = VARN::Toolkit::Random(static_cast<uint64_t>(seed));
    waveIdx = 0;
    // DoWarmup reads the index and the level, so both must be set before the state is entered.
    currentLevelIdx_ = levelIdx;
    // Normally points into def's progression, so def must outlive the game and its level list must
    // not be changed meanwhile.
    currentLevelDef_ = &def->GetLevel(levelIdx);
    SetState(GS_WARMUP);
}

void CoreController::Go() {
    if (!InState(GS_WARMUP)) {
        engine::Log::Error("state is not in warmup and should not be able to Go().");
        return;
    }
    // Listeners run while the state is still GS_WARMUP, before EnterGame starts the characters.
    onGameStarted.Invoke();
    SetState(GS_STARTED);
}

void CoreController::Prewarmup() {
    CleanUp();
    SetState(GS_PREWARMUP);
}

void CoreController::Wave() {
    // GS_WAVE itself is accepted because a completed wave leaves the game in that state, and
    // NextWave is called from there.
    if (!InState(GS_WARMUP) && !InState(GS_STARTED) && !InState(GS_WAVE)) {
        engine::Log::Error("state is not in Started or Wave and should not be able to start.");
        return;
    }
    SetState(GS_WAVE);
}

void CoreController::NextWave() {
    // EnterWave reads waveIdx, so it has to be raised before the state is entered.
    ++waveIdx;
    Wave();
}

void CoreController::Win() {
    // A finished game keeps its outcome: without this test, a goal completed after a game over
    // would turn the loss into a win, and a second Win would play the victory again.
    if (InState(GS_WON) || InState(GS_GAME_OVER)) {
        return;
    }
    SetState(GS_WON);
}

void CoreController::GameOver() {
    // Returns without logging because late calls are normal: a failed goal and the delayed death
    // can both arrive, and the second one finds the game already over.
    if (!InState(GS_STARTED) && !InState(GS_WAVE)) {
        return;
    }
    SetState(GS_GAME_OVER);
}

void CoreController::Revive() {
    // Only a game that is over can be revived, and only once: reviving a running game would
    // restart its waves, and a second revive would break the single-revive rule.
    if (!InState(GS_GAME_OVER)) {
        engine::Log::Error("Revive: the game is not over.");
        return;
    }
    if (ReviveDone) {
        engine::Log::Error("Revive: the revive of this game was already used.");
        return;
    }
    ReviveDone = true;
    // A death that was still on its way to the game over (the goal had failed first, or the
    // game was ended by hand) must not end the revived game.
    if (pendingGameOver_) {
        StopSequence(pendingGameOver_);
        pendingGameOver_ = {};
    }
    // The wave starts again from scratch: the zombies that stood over the body go.
    if (ZombiesController* zc = zombiesController()) {
        zc->Clear();
    }
    SetState(GS_STARTED);
    onRevive.Invoke();
}

// The reward is the score itself, converted to an integer, so a score of 120 is worth 120. The
// currencyMultiplier of the definition is not applied here.
int CoreController::GetCurrenciesToWin() const {
    return scoreController ? static_cast<int32_t>(scoreController->Score()) : 0;
}

void CoreController::WinCurrencies() {
    WinCurrenciesRaw(GetCurrenciesToWin());
}

void CoreController::WinCurrenciesRaw(int rawValue) {
    // The total is raised before the event, so listeners already read the new sum; the event
    // carries just the amount added.
    currenciesController.CurrenciesWon += rawValue;
    Player* p = CurrentPlayer();
    currenciesController.onWinCurrencies.Invoke(rawValue, p ? &p->transform() : nullptr);
}

void CoreController::SetPlayerSkin(const PlayerSkinDef* skin) {
    // Stored even when there is no player yet, because CreatePlayer passes playerSkinDef to the
    // character it places at the next warm-up.
    playerSkinDef = skin;
    Player* p = CurrentPlayer();
    if (p != nullptr && p->character != nullptr && skin != nullptr) {
        p->character->UpdateSkin(*skin);
    }
}

IInputsListener* CoreController::GetCurrentInputsListener() const {
    const GameStateType* s = CurrentState();
    if (s == nullptr || !s->getInputsListenerFunc) {
        return nullptr;
    }
    return s->getInputsListenerFunc();
}

void CoreController::EndSection() {
    SetState(GS_SECTION_ENDING);
    // Listeners already see GS_SECTION_ENDING as the current state.
    onSectionCompleted.Invoke();
}

// ---- Warm-up ----------------------------------------------------------------------------

void CoreController::CleanUp() {
    if (scoreController != nullptr) {
        scoreController->ResetScore();
    }
    currenciesController.CurrenciesWon = 0;
    currenciesController.CurrenciesMultiplied = false;
    // The lists and handles are emptied before the objects are destroyed, so the accessors stop
    // answering with the old game's characters.
    ais_.clear();
    allCharacters_.clear();
    teams_.clear();
    player_.Reset();
    // Dropping the subscriptions keeps late events from the old player, goal or zombies from
    // acting on the next game.
    goalCompletedSub_.Reset();
    goalFailedSub_.Reset();
    playerDeathSub_.Reset();
    playerReviveSub_.Reset();
    zombieDieSub_.Reset();
    // A death of the previous game must not end the next one.
    if (pendingGameOver_) {
        StopSequence(pendingGameOver_);
        // An empty id lets the next game's first death start its own countdown.
        pendingGameOver_ = {};
    }
    if (dynamicCont != nullptr) {
        // Pooled pieces of the game's objects (the characters' skins) go back to their pools.
        VARN::Toolkit::Pooling::PoolsManager::ReleaseAllPooledChildren(dynamicCont);
        // Must follow the release above: pooled pieces still attached to a child would be
        // destroyed along with it.
        for (engine::GameObject* child : dynamicCont->children()) {
            scene().Destroy(child);
        }
    }
}

void CoreController::DoWarmup() {
    ReviveDone = false;
    CleanUp();
    if (AmbianceController* amb = AmbianceController::Instance()) {
        amb->SetLevelIdx(currentLevelIdx_, false, true);
    }
    // Draws from random_ before the spawn picks do; swapping the two would change the result of a
    // seed.
    Section* section = levelBuilder ? levelBuilder->GenerateLevel(*this, dynamicCont, random_) : nullptr;
    if (section == nullptr) {
        engine::Log::Error("Warm-up stopped: no section was built.");
        return;
    }
    // A working copy that TakeSpawnPos shrinks, so no two characters get the same position. It is
    // checked before any character is created, so a bad section stops the warm-up with no team
    // half filled.
    workingSpawns_ = section->SpawnPositions();
    if (!CheckSpawnPositions(*section, workingSpawns_)) {
        workingSpawns_.clear();
        return;
    }
    // Counting distinct indices is enough because the check above ruled out gaps: positions for
    // teams 0, 1, 1 give two teams, and teamIdx can index teams_ directly.
    std::set<int> teamIds;
    for (const SpawnPos* p : workingSpawns_) {
        teamIds.insert(p->teamIdx);
    }
    for (int t = 0; t < static_cast<int>(teamIds.size()); ++t) {
        teams_.emplace_back(t);
    }

    // The player goes first and takes one position of team 0; CreateAIs counts him as that team's
    // member 0.
    CreatePlayer(*section);
    CreateAIs(*section);

    // Reset first, so a section without a controller or spawner does not leave the previous
    // section's in place.
    zombiesController_.Reset();
    zombiesSpawner_.Reset();
    if (ZombiesController* zc = section->zController()) {
        zombiesController_ = zc->handle<ZombiesController>();
        zc->zombiesHpMult = CurrentLevelDef().zombiesHpMult;
        // The player is looked up at each kill instead of being captured, so a kill after he is
        // gone is ignored.
        zombieDieSub_ = zc->onZombieDie.Subscribe([this](engine::GameObject*) {
            if (Player* p = CurrentPlayer()) {
                p->OnEnemyKill();
            }
        });
        if (ZombiesSpawner* zs = section->zSpawner()) {
            zombiesSpawner_ = zs->handle<ZombiesSpawner>();
            zs->SetEnabled(true);
        } else {
            engine::Log::Error("Wave Mode: No ZombiesSpawner or Controller found.");
        }
        zc->Clear();
    }
    if (starsManager != nullptr) {
        starsManager->Setup(*this);
    }
    if (goalManager != nullptr) {
        goalCompletedSub_ = goalManager->onGoalCompleted.Subscribe([this] { OnGoalCompleted(); });
        goalFailedSub_ = goalManager->onGoalFailed.Subscribe([this] { OnGoalFailed(); });
    }
    workingSpawns_.clear();
    // Comes last, so listeners find the player, the AIs and the zombie handles ready. A warm-up
    // that stopped early does not fire it.
    onWarmup.Invoke();
}

// Ensures that team indices are gapless and that each team has enough positions, so TakeSpawnPos
// cannot run dry during creation. For teamsSize {1, 3} and positions of teams 0, 1, 1, perTeam
// becomes {1, 2}: team 1 has 2 but needs 3, and the warm-up stops.
bool CoreController::CheckSpawnPositions(const Section& section,
                                         const std::vector<SpawnPos*>& positions) const {
    std::vector<int> perTeam;
    for (const SpawnPos* p : positions) {
        if (p->teamIdx < 0) {
            engine::Log::Error("Warm-up stopped: section " + section.gameObject().name() +
                               " has a spawn position with the negative team index " +
                               std::to_string(p->teamIdx) + ".");
            return false;
        }
        if (p->teamIdx >= static_cast<int>(perTeam.size())) {
            perTeam.resize(static_cast<size_t>(p->teamIdx) + 1, 0);
        }
        ++perTeam[static_cast<size_t>(p->teamIdx)];
    }
    // Growing the table left skipped indices at 0: positions for teams 0 and 2 give {1, 0, 1}, and
    // the gap shows at team 1.
    for (size_t t = 0; t < perTeam.size(); ++t) {
        if (perTeam[t] == 0) {
            engine::Log::Error("Warm-up stopped: section " + section.gameObject().name() +
                               " has no spawn position for team " + std::to_string(t) +
                               " (team indices must run from 0 without gaps).");
            return false;
        }
    }
    // At least team 0 is checked, even with an empty teamsSize, because the player always needs a
    // position.
    const size_t teamCount = std::max(section.teamsSize.size(), size_t{1});
    for (size_t t = 0; t < teamCount; ++t) {
        int needed = t < section.teamsSize.size() ? section.teamsSize[t] : 0;
        if (t == 0) {
            needed = std::max(needed, 1); // the player
        }
        const int have = t < perTeam.size() ? perTeam[t] : 0;
        if (have < needed) {
            engine::Log::Error("Warm-up stopped: section " + section.gameObject().name() + " has " +
                               std::to_string(have) + " spawn positions for team " + std::to_string(t) +
                               " but needs " + std::to_string(needed) + ".");
            return false;
        }
    }
    return true;
}

// Picks one of the team's remaining positions at random and removes it. With entries of teams 0,
// 1, 1, team 1 has the candidates {1, 2}; a pick of 1 takes entry 2. Candidates are rebuilt on
// each call because erasing shifts the later entries.
SpawnPos* CoreController::TakeSpawnPos(int team) {
    std::vector<size_t> candidates;
    for (size_t i = 0; i < workingSpawns_.size(); ++i) {
        if (workingSpawns_[i]->teamIdx == team) {
            candidates.push_back(i);
        }
    }
    if (candidates.empty()) {
        return nullptr; // ruled out by CheckSpawnPositions
    }
    const int pick = VARN::Toolkit::RandomExtensions::ListIndex(random_, static_cast<int>(candidates.size()));
    const size_t idx = candidates[static_cast<size_t>(pick)];
    SpawnPos* p = workingSpawns_[idx];
    workingSpawns_.erase(workingSpawns_.begin() + static_cast<std::ptrdiff_t>(idx));
    return p;
}

void CoreController::PlaceCharacter(Character& c, SpawnPos& pos, const PlayerSkinDef* skin) {
    if (c.teamHandler != nullptr) {
        c.teamHandler->SetTeam(pos.teamIdx);
    }
    c.Setup(skin);
    c.transform().SetPositionAndRotation(pos.transform().position(), pos.transform().rotation());
    if (pos.teamIdx >= 0 && pos.teamIdx < static_cast<int>(teams_.size())) {
        teams_[static_cast<size_t>(pos.teamIdx)].AddCharacter(&c);
    }
    // EnterGame starts the characters found in this list, so one that is not registered here would
    // never be started by it.
    allCharacters_.push_back(c.handle<Character>());
}

void CoreController::CreatePlayer(Section& section) {
    if (Player* old = player_.Get()) {
        scene().Destroy(&old->gameObject());
    }
    Player* player = Player::Create(scene(), dynamicCont, def->player.templateName);
    player_ = player->handle<Player>();
    if (fpCam != nullptr) {
        fpCam->SetTrackingTarget(player->head);
    }
    playerDeathSub_ = player->onDie.Subscribe([this] {
        // A second death during the countdown must not start another one. The id alone does not
        // prove that the sequence still runs, so both are tested.
        if (!pendingGameOver_ || !scene().sequences().IsRunning(pendingGameOver_)) {
            pendingGameOver_ = StartSequence(DelayedGameOver());
        }
    });
    // A revive puts the game back in its started state; the player must come back with it.
    playerReviveSub_ = onRevive.Subscribe([this] {
        if (Player* p = CurrentPlayer()) {
            p->RestoreAfterRevive();
        }
    });
    SpawnPos* pos = TakeSpawnPos(0);
    player->Initialize(def->weapons, def->activables);
    // One is added only if the template brings none, which keeps a counter configured there.
    ComboController* combo = player->GetComponent<ComboController>();
    if (combo == nullptr) {
        combo = player->gameObject().AddComponent<ComboController>();
    }
    if (!def->player.comboDefs.empty()) {
        combo->SetComboDefs(def->player.comboDefs);
    }
    player->comboController = combo; // kills, headshots and dismemberments feed the combo
    // The player watches his back: zombies behind him feed the HUD's edge arrows.
    if (player->GetComponent<ZombieIndicatorManager>() == nullptr) {
        player->gameObject().AddComponent<ZombieIndicatorManager>()->zombieLayer =
            engine::LayerBit(kZombieLayer);
    }
    if (pos != nullptr && player->character != nullptr) {
        PlaceCharacter(*player->character, *pos, playerSkinDef);
    }
    if (cam != nullptr) {
        cam->Setup(&player->gameObject());
    }
    // Must happen before EnterWave starts a goal, and again at each warm-up because the player is
    // a new object.
    if (goalManager != nullptr) {
        goalManager->Initialize(this, &player->gameObject(), section.zController());
    }
    onPlayerCreated.Invoke();
}

void CoreController::CreateAIs(Section& section) {
    const std::string& defaultTemplate = def->ai.templateName;
    for (int t = 0; t < static_cast<int>(section.teamsSize.size()); ++t) {
        // Team 0 starts at 1 because the player fills its first place. With teamsSize {3, 2} and
        // the template "AI", this creates AI_0_1, AI_0_2, AI_1_0 and AI_1_1.
        for (int a = (t == 0 ? 1 : 0); a < section.teamsSize[static_cast<size_t>(t)]; ++a) {
            SpawnPos* pos = TakeSpawnPos(t);
            if (pos == nullptr) {
                continue;
            }
            const std::string& tmpl = pos->forceAiTemplate.empty() ? defaultTemplate : pos->forceAiTemplate;
            AI* ai = AI::Create(scene(), dynamicCont, tmpl);
            ai->gameObject().SetName(defaultTemplate + "_" + std::to_string(t) + "_" + std::to_string(a));
            if (ai->character != nullptr) {
                PlaceCharacter(*ai->character, *pos, nullptr);
            }
            ais_.push_back(ai->handle<AI>());
        }
    }
}

// ---- States -----------------------------------------------------------------------------

void CoreController::EnterGame() {
    engine::Log::Debug("Enter Game");
    for (Character* c : AllCharacters()) {
        c->Started = true;
        c->onGo.Invoke();
    }
    if (cam != nullptr) {
        cam->gameObject().SetActive(true);
    }
    if (ZombiesSpawner* zs = zombiesSpawner()) {
        zs->SetEnabled(true);
    }
    waveIdx = 0;
    Section* section = CurrentSection();
    if (section != nullptr && section->gameMode == GameMode::KILLALL) {
        Wave();
    }
}

void CoreController::EnterWave() {
    const auto& waves = CurrentLevelDef().waves;
    if (waveIdx < 0 || waveIdx >= static_cast<int>(waves.size())) {
        engine::Log::Error("Wave " + std::to_string(waveIdx) + " does not exist: level " +
                           std::to_string(currentLevelIdx_) + " has " + std::to_string(waves.size()) +
                           " waves.");
        return;
    }
    const WaveDef& wave = waves[static_cast<size_t>(waveIdx)];
    const ProgressionDef& prog = def->progression;
    const ZombieSpawnConfig& settings =
        wave.forcedSpawnConfig ? *wave.forcedSpawnConfig : prog.defaultSpawnConfig;
    const ZombieSpawnFlowType flow =
        wave.forcedFlowType != ZombieSpawnFlowType::None ? wave.forcedFlowType : prog.defaultFlowType;
    Player* player = CurrentPlayer();
    Section* section = CurrentSection();
    ZombiesSpawner* spawner = zombiesSpawner();
    if (spawner != nullptr &&
        !spawner->Setup(player ? &player->transform() : nullptr, section ? &section->transform() : nullptr,
                        settings, flow, wave.zombies, wave.zombieCount)) {
        // A wave that cannot spawn would never end: it does not start.
        engine::Log::Error("Wave " + std::to_string(waveIdx) + " of level " +
                           std::to_string(currentLevelIdx_) + " does not start: its spawn flow is \"" +
                           std::string(engine::data::EnumName(flow)) +
                           "\" (the wave's forcedFlowType, else the progression's defaultFlowType, must be "
                           "FixedCount or Continuous)");
        return;
    }
    IGoal* goal = wave.forcedGoalAsset;
    if (goal == nullptr && !prog.goalAssets.empty()) {
        goal = prog.goalAssets[static_cast<size_t>(
            VARN::Toolkit::SharedRandom::ListIndex(static_cast<int>(prog.goalAssets.size())))];
    }
    if (goal == nullptr) {
        engine::Log::Error("Wave " + std::to_string(waveIdx) +
                           " has no goal: it forces none and the progression lists none.");
    } else if (goalManager != nullptr) {
        goalManager->StartGoal(goal);
    }
    if (section != nullptr) {
        std::vector<Chest*> chests;
        section->gameObject().GetComponentsInChildren(chests, false);
        for (Chest* c : chests) {
            scene().Destroy(c->spawnedLoot());
            scene().Destroy(&c->gameObject());
        }
    }
    if (player != nullptr && player->playerLook != nullptr) {
        player->playerLook->forced = false;
    }
    if (spawner != nullptr) {
        spawner->SetEnabled(true);
    }
    onWaveStarted.Invoke();
}

void CoreController::OnGoalCompleted() {
    if (ZombiesSpawner* zs = zombiesSpawner()) {
        zs->SetEnabled(false);
    }
    // waveIdx counts from 0: of 3 waves, the last has index 2, and 2 + 1 equals 3. The win then
    // skips the chests.
    if (static_cast<int>(CurrentLevelDef().waves.size()) == waveIdx + 1) {
        Win();
        return;
    }
    // The override serves one wave: a value of 4 gives 4 chests now and, once zeroed, the usual 2
    // next time.
    const int chestCount = overrideNextChestCount > 0 ? overrideNextChestCount : 2;
    overrideNextChestCount = 0;
    StartSequence(EndOfWaveSequence(waveIdx, chestCount));
}

void CoreController::OnGoalFailed() {
    GameOver();
}

engine::Task CoreController::EndOfWaveSequence(int wave, int chestCount) {
    if (Player* p = CurrentPlayer(); p != nullptr && p->playerLook != nullptr) {
        p->playerLook->LookStraight(def->bulletTimeEndWave.duration);
    }
    if (TimeManager* tm = TimeManager::Instance()) {
        tm->StartSmoothBulletTime(def->bulletTimeEndWave);
        const engine::Handle<TimeManager> h = tm->handle<TimeManager>();
        co_await engine::WaitUntil{[h] {
            TimeManager* t = h.Get();
            return t == nullptr || !t->IsRampRunning();
        }};
    }
    std::vector<Chest*> chests;
    if (Section* s = CurrentSection()) {
        chests = s->TrySpawnChestNearPlayer(def->endWaveChestTemplate, CurrentPlayer(), wave, chestCount);
    }
    // The chests are out, in front of a level head: the look comes back so that the player can
    // aim at their pickups (the crosshair's loot detector shows a pickup's card and take button).
    if (Player* p = CurrentPlayer(); p != nullptr && p->playerLook != nullptr && !chests.empty()) {
        p->playerLook->forced = false;
    }
    onWaveCompleted.Invoke(chests);
}

engine::Task CoreController::DelayedGameOver() {
    co_await engine::WaitSeconds{kDeathToGameOverSeconds};
    // Cleared before GameOver, so that a CleanUp triggered by an onGameOver listener does not try
    // to stop the sequence it is running in.
    pendingGameOver_ = {};
    GameOver();
}

void CoreController::EnterWon() {
    engine::Log::Debug("VICTORY");
    if (TimeManager* tm = TimeManager::Instance()) {
        SmoothBulletTimeParam freeze;
        freeze.targetTimeScale = 0.0f;
        freeze.delay = 0.0f;
        freeze.duration = 0.5f;
        freeze.curve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
        tm->StartSmoothBulletTime(freeze);
    }
    onGameWon.Invoke();
    if (cam != nullptr) {
        cam->Win();
    }
}

void CoreController::EnterGameOver() {
    engine::Log::Debug("GAME OVER");
    onGameOver.Invoke();
    if (cam != nullptr) {
        cam->GameOver();
    }
}

} // namespace horde
