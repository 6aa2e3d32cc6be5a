#pragma once
// Runs one game (one level) from warm-up to victory or game over.
//
//   core->Warmup(levelIdx);   // seed, build the level, create teams, player and AIs
//   core->Go();               // from GS_WARMUP only: onGameStarted, then GS_STARTED
//   core->NextWave();         // after the loot choice of a completed wave
//   core->Revive();           // from GS_GAME_OVER, once per game: the waves start again from
//                             // the first, the zombies left are cleared, a pending delayed
//                             // game over is cancelled; the player comes back (onRevive)
//   core->Prewarmup();        // quit: clean up, GS_PREWARMUP
//
// A wave ends when its goal completes; the last wave's completion wins the game. The player's
// death ends the game 2 s of game time later unless it was won meanwhile. Calls made in the
// wrong state log the documented error and do nothing.
#include "engine/event/Event.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Task.h"
#include "game/core/CoreBehaviour.h"
#include "game/core/GameStateType.h"
#include "game/core/TeamController.h"
#include "game/items/CoreCurrenciesController.h"
#include "game/meta/PlayerSkinDef.h"
#include "game/toolkit/random/Random.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace horde {

class AI;
class CamController;
class Character;
class Chest;
class GoalManager;
class IInputsListener;
class LevelBuilderSingleSections;
class Player;
class ScoreController;
class Section;
class SpawnPos;
class StarsManager;
class VirtualCamera;
class ZombiesController;
class ZombiesSpawner;

class CoreController : public CoreBehaviour {
public:
    // `seed` seeds the controller's generator; without one it is seeded from the clock.
    explicit CoreController(const CoreDef* def = nullptr, std::optional<uint64_t> seed = std::nullopt);
    ~CoreController() override;

    // Scene references, set by the author (all optional except def, dynamicCont, levelBuilder).
    const CoreDef* def = nullptr;
    CamController* cam = nullptr;
    VirtualCamera* fpCam = nullptr;
    ScoreController* scoreController = nullptr;
    GoalManager* goalManager = nullptr;
    engine::GameObject* dynamicCont = nullptr;
    LevelBuilderSingleSections* levelBuilder = nullptr;
    StarsManager* starsManager = nullptr;

    engine::Event<> onWarmup;
    engine::Event<> onGameStarted;
    engine::Event<> onGameWon;
    engine::Event<> onGameOver;
    engine::Event<> onRevive;
    engine::Event<> onSectionCompleted;
    engine::Event<> onSectionChanged;
    engine::Event<> onPlayerCreated;
    engine::Event<> onWaveStarted;
    engine::Event<const std::vector<Chest*>&> onWaveCompleted;

    // The eight states.
    GameStateType GS_PREWARMUP{"GS_PREWARMUP"};
    GameStateType GS_WARMUP{"GS_WARMUP"};
    GameStateType GS_STARTED{"GS_STARTED"};
    GameStateType GS_WAVE{"GS_WAVE"};
    GameStateType GS_SECTION_ENDING{"GS_SECTION_ENDING"};
    GameStateType GS_SECTION_TRANSTION{"GS_SECTION_TRANSTION"};
    GameStateType GS_WON{"GS_WON"};
    GameStateType GS_GAME_OVER{"GS_GAME_OVER"};

    // Run-time state.
    int waveIdx = 0;
    int overrideNextChestCount = 0;
    bool ReviveDone = false;
    int currentSeed = 0;
    const PlayerSkinDef* playerSkinDef = nullptr;
    CoreCurrenciesController currenciesController;

    long long CurrentLevelIdx() const { return currentLevelIdx_; }
    // An empty level until the first warm-up.
    const LevelDef& CurrentLevelDef() const;
    Player* CurrentPlayer() const;
    Section* CurrentSection() const;
    engine::GameObject* curDynamicCont() const { return dynamicCont; }
    ZombiesController* zombiesController() const;
    ZombiesSpawner* zombiesSpawner() const;
    std::vector<AI*> AIs() const;
    std::vector<Character*> AllCharacters() const;
    const std::vector<TeamController>& Teams() const { return teams_; }
    VARN::Toolkit::Random& random() { return random_; }
    VARN::Toolkit::FiniteStateMachine<GameStateType>& GameStateMachine() { return *fsm_; }
    // Null before the first state.
    const GameStateType* CurrentState() const;

    void Warmup(long long levelIdx);
    void Go();
    void Prewarmup();
    void Wave();
    void NextWave();
    void Win();
    void GameOver();
    bool CanRevive() const { return !ReviveDone; }
    void Revive();
    int GetCurrenciesToWin() const;
    void WinCurrencies();
    void WinCurrenciesRaw(int rawValue);
    // Null keeps the current skin.
    void SetPlayerSkin(const PlayerSkinDef* skin);
    IInputsListener* GetCurrentInputsListener() const;
    void DebugWin() { Win(); }
    void DebugLose() { GameOver(); }
    // Ends the current section: GS_SECTION_ENDING, then the transition to the next section.
    void EndSection();

    void Awake() override;
    void Update() override;

private:
    void BuildStates();
    void SetState(GameStateType& state);
    bool InState(const GameStateType& s) const { return CurrentState() == &s; }
    void CleanUp();
    void DoWarmup();
    bool CheckSpawnPositions(const Section& section, const std::vector<SpawnPos*>& positions) const;
    SpawnPos* TakeSpawnPos(int team);
    void PlaceCharacter(Character& c, SpawnPos& pos, const PlayerSkinDef* skin);
    void CreatePlayer(Section& section);
    void CreateAIs(Section& section);
    void EnterGame();
    void EnterWave();
    void OnGoalCompleted();
    void OnGoalFailed();
    void EnterWon();
    void EnterGameOver();
    engine::Task EndOfWaveSequence(int wave, int chestCount);
    engine::Task DelayedGameOver();

    std::unique_ptr<VARN::Toolkit::FiniteStateMachine<GameStateType>> fsm_;
    VARN::Toolkit::Random random_;
    long long currentLevelIdx_ = 0;
    const LevelDef* currentLevelDef_ = nullptr;
    engine::Handle<Player> player_;
    std::vector<engine::Handle<AI>> ais_;
    std::vector<engine::Handle<Character>> allCharacters_;
    std::vector<TeamController> teams_;
    std::vector<SpawnPos*> workingSpawns_; // valid during warm-up only
    engine::Handle<ZombiesController> zombiesController_;
    engine::Handle<ZombiesSpawner> zombiesSpawner_;
    engine::Subscription goalCompletedSub_;
    engine::Subscription goalFailedSub_;
    engine::Subscription playerDeathSub_;
    engine::Subscription playerReviveSub_;
    engine::Subscription zombieDieSub_;
    engine::SequenceId pendingGameOver_;
};

} // namespace horde
