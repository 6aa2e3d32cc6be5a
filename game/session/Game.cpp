#include "game/session/Game.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundManifest.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Scene.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/WallClock.h"
#include "engine/ui/UiSystem.h"
#include "engine/vibration/VibrationService.h"
#include "game/core/AppContent.h"
#include "game/core/AppController.h"
#include "game/core/AppControllerScene.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/core/TimeManager.h"
#include "game/core/VirtualCamera.h"
#include "game/level/AmbianceController.h"
#include "game/level/Chest.h"
#include "game/meta/upgrades/UpgradeReaders.h"
#include "game/player/PlayerServices.h"
#include "game/publisher/AnalyticsLog.h"
#include "game/publisher/MetaQuill.h"
#include "game/session/ContentCheck.h"
#include "game/toolkit/audio/GameAudio.h"
#include "game/toolkit/fx/FXCamShake.h"
#include "game/toolkit/random/SharedRandom.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIAppLink.h"
#include "game/ui/ads/UIRewardedVideoStandIn.h"
#include "game/ui/meta/AppUILink.h"

namespace horde {

// The application's answers until the application controller takes them over: quitting a
// game goes straight into the next one (the level after a win, the same after a loss).
class GameAppLink : public UIAppLink {
public:
    GameScene* parts = nullptr;
    long long level = 0;
    bool autoStart = true;
    engine::Handle<VARN::RewardedVideoPlayer> videos;
    CoreController* Core() const override { return parts->core; }
    TimeManager* Time() const override { return parts->timeManager; }
    long long PlayerLevel() const override { return level; }
    int64_t BestScore(long long) const override { return 0; }
    void GoCurrentLevel() override { parts->core->Warmup(level); }
    bool IsRewardedVideoAvailable() const override {
        const VARN::RewardedVideoPlayer* v = videos.Get();
        return v != nullptr && v->IsAvailable();
    }
    void ShowRewardedVideo(const std::string& placement, const std::function<void(bool)>& done) override {
        if (VARN::RewardedVideoPlayer* v = videos.Get(); v != nullptr && v->IsAvailable()) {
            v->Play(placement, done);
        } else {
            done(false);
        }
    }
    void Go() override { parts->core->Go(); }
    void Quit() override {
        CoreController& core = *parts->core;
        if (core.CurrentState() == &core.GS_WON) {
            ++level;
        }
        core.Prewarmup();
        if (parts->timeManager) {
            parts->timeManager->ResetTimeScale();
        }
        GoCurrentLevel();
        if (autoStart && core.CurrentState() == &core.GS_WARMUP) {
            Go();
        }
    }
};

// The application controller's answers, and back at the menus at normal time whichever end
// screen left the game (one may leave it frozen or in bullet time).
class MenusAppLink : public AppUILink {
public:
    using AppUILink::AppUILink;
    void Quit() override {
        if (TimeManager* time = Time()) {
            time->ResetTimeScale();
        }
        AppUILink::Quit();
    }
};

struct Game::State {
    GameAppLink app;
    // With menus: the application around the game and what it is given; they outlive the scene.
    std::unique_ptr<AppContent> meta;
    std::unique_ptr<engine::Preferences> preferences;
    engine::SystemWallClock wallClock;
    std::unique_ptr<VARN::AnalyticsLog> analytics;
    engine::vibration::NullVibrationService vibration;
    AppScene appScene;
    std::unique_ptr<MenusAppLink> appLink;
    GameInput input;
    engine::Scene scene;
    std::unique_ptr<GameContent> content;
    GameScene parts;
    std::unique_ptr<GameUI> ui;
    engine::SubscriptionBag subs;
    bool nextWavePending = false;
    bool shutDown = false;
};

Game::Game() : s_(std::make_unique<State>()) {}

Game::~Game() {
    Shutdown();
}

std::unique_ptr<Game> Game::Create(GameServices services, engine::data::LoadErrors& errors) {
    const size_t before = errors.size();
    auto content = LoadGameContent(services.contentDir, errors);
    // The rest of the folder too (screens, effects, locales...): a fault anywhere stops the launch.
    CheckContentFolder(services.contentDir, errors, {.appContent = !services.menus});
    if (errors.size() != before) {
        engine::Log::Error("The game content in '" + services.contentDir + "' has " +
                           std::to_string(errors.size() - before) + " error(s); the game cannot start");
        return nullptr;
    }
    std::unique_ptr<AppContent> meta;
    if (services.menus) {
        meta = LoadAppContent(services.contentDir, errors);
        // Every upgrade on sale must change something in the game.
        for (auto& miss : CheckUpgradeReaders(meta->upgrades, services.contentDir + "/meta/upgrades.json",
                                              TemplateUpgradeReaders(*content->templates))) {
            errors.push_back(std::move(miss));
        }
        if (errors.size() != before) {
            engine::Log::Error("The meta content in '" + services.contentDir + "' has " +
                               std::to_string(errors.size() - before) + " error(s); the game cannot start");
            return nullptr;
        }
    }
    if (!services.dataDir.empty()) {
        engine::SetPersistentDataPath(services.dataDir);
    }

    std::unique_ptr<Game> game(new Game());
    State& s = *game->s_;
    s.content = std::move(content);
    if (services.seed) {
        VARN::Toolkit::SharedRandom::Seed(*services.seed);
    }
    if (services.audio) {
        engine::audio::AudioSystem::Of(s.scene).SetBackend(std::move(services.audio));
    }
    // The shipped sounds, by name, before anything that plays one is built.
    if (s.content->sounds) {
        engine::audio::DeclareSounds(*s.content->sounds, services.contentDir,
                                     engine::audio::AudioSystem::Of(s.scene).clips());
        engine::audio::AudioSystem::Of(s.scene).PreloadClips();
    }
    if (!s.scene.GetSystem<engine::ui::UiSystem>()) {
        s.scene.AddSystem<engine::ui::UiSystem>(s.scene);
    }
    s.parts = BuildGameScene(s.scene, *s.content, services.seed);
    // The player's rig, weapons, bullets and touch routing, before the first warm-up.
    if (!AddPlayerServices(s.scene, s.parts.root, *s.parts.core, services.contentDir, errors)) {
        engine::Log::Error("The player's assets in '" + services.contentDir + "' could not be loaded");
        return nullptr;
    }
    // Without a camera of the player's, the first-person rig drives the picture.
    auto ensureCamera = [&s] {
        if (!engine::render::RenderWorld::Of(s.scene).mainCamera() && s.parts.fpCam &&
            !s.parts.fpCam->gameObject().GetComponent<engine::render::Camera>()) {
            s.parts.fpCam->gameObject().AddComponent<engine::render::Camera>();
        }
        // Explosions and hits shake the picture through the shaker of this id.
        if (auto* cam = engine::render::RenderWorld::Of(s.scene).mainCamera();
            cam && !cam->gameObject().GetComponent<VARN::Toolkit::FXCamShake>()) {
            cam->gameObject().AddComponent<VARN::Toolkit::FXCamShake>()->id = "MainCamera";
        }
    };

    // The sky is the fog's colour, so distant scenery melts into it.
    if (s.parts.ambiance && s.parts.fpCam) {
        auto matchSky = [&s] {
            if (auto* cam = engine::render::RenderWorld::Of(s.scene).mainCamera()) {
                cam->SetClearColor(
                    glm::vec4(engine::render::RenderWorld::Of(s.scene).settings().fog.color, 1.0f));
            }
        };
        s.subs += s.parts.ambiance->OnAmbianceChange.Subscribe(matchSky);
    }

    s.app.parts = &s.parts;
    s.app.level = services.level;
    s.app.autoStart = services.autoStart;
    UIAppLink* link = &s.app;
    if (services.menus) {
        s.meta = std::move(meta);
        s.preferences = std::make_unique<engine::Preferences>(engine::Preferences::DefaultFile());
        s.analytics = std::make_unique<VARN::AnalyticsLog>(engine::PersistentDataPath(), &s.wallClock);
        AppServices app;
        app.preferences = s.preferences.get();
        app.analytics = s.analytics.get();
        app.wallClock = &s.wallClock;
        app.vibration = &s.vibration;
        app.seed = services.seed;
        app.saveFile = services.saveFile;
        // Its first enable quits to the menus: the core waits before warm-up.
        s.appScene = BuildAppScene(s.scene, s.parts, *s.meta, app);
        s.appLink = std::make_unique<MenusAppLink>(s.parts, s.appScene);
        link = s.appLink.get();
    }
    // Stingers, themes and music follow the game's notifications.
    if (s.content->sounds) {
        auto* cues = s.scene.CreateObject("GameAudio", s.parts.root)->AddComponent<GameAudio>();
        cues->Bind(*s.parts.core, services.menus ? s.appScene.audio : nullptr, s.parts.ambiance);
    }
    s.ui = GameUI::Create(s.scene, services.contentDir, link);
    if (s.ui) {
        s.ui->SetBackKey([&s] { return s.input.backKeyReleased; });
        // No advertising network: the screens' stand-in plays the rewarded videos.
        if (UIRewardedVideoStandIn* videos = s.ui->rewardedVideos()) {
            videos->available = services.rewardedVideos;
            s.app.videos = videos->handle<VARN::RewardedVideoPlayer>();
            if (s.appScene.quill != nullptr && s.appScene.quill->source() != nullptr) {
                s.appScene.quill->source()->SetVideoPlayer(s.app.videos);
            }
        }
    }

    CoreController& core = *s.parts.core;
    // The loot screen takes the choice and starts the next wave; without it (no interface, or
    // no offer to show) a completed wave goes straight on to the next one at normal time. The
    // screens subscribed first, so the loot screen is already open here.
    s.subs += core.onWaveCompleted.Subscribe(
        [&s](const std::vector<Chest*>&) { s.nextWavePending = !(s.ui && s.ui->WaveLootOpen()); });

    if (services.menus) {
        // The loading screen warms up the player's level; the camera is there from the start.
        ensureCamera();
        return game;
    }
    s.app.GoCurrentLevel();
    ensureCamera();
    if (core.CurrentState() != &core.GS_WARMUP) {
        engine::Log::Error("Level " + std::to_string(services.level) + " could not be warmed up");
    } else if (services.autoStart) {
        s.app.Go();
    }
    return game;
}

engine::Scene& Game::scene() {
    return s_->scene;
}

CoreController& Game::core() {
    return *s_->parts.core;
}

const GameContent& Game::content() const {
    return *s_->content;
}

GameUI* Game::ui() const {
    return s_->ui.get();
}

AppController* Game::app() const {
    return s_->appScene.app;
}

const AppScene* Game::appScene() const {
    return s_->appScene.app != nullptr ? &s_->appScene : nullptr;
}

void Game::Step(const GameInput& input, double realDelta) {
    State& s = *s_;
    if (s.shutDown) {
        return;
    }
    s.input.backKeyReleased = input.backKeyReleased;
    engine::input::InputSystem::Of(s.scene).SetFrame(input.frame);
    s.scene.Frame(realDelta);
    if (s.nextWavePending) {
        s.nextWavePending = false;
        CoreController& core = *s.parts.core;
        if (core.CurrentState() == &core.GS_WAVE || core.CurrentState() == &core.GS_STARTED ||
            core.CurrentState() == &core.GS_SECTION_ENDING) {
            if (s.parts.timeManager) {
                s.parts.timeManager->ResetTimeScale();
            }
            core.NextWave();
        }
    }
}

bool Game::quitRequested() const {
    return s_->scene.clock().quitRequested();
}

void Game::Shutdown() {
    State& s = *s_;
    if (s.shutDown) {
        return;
    }
    s.shutDown = true;
    s.subs.Clear();
    s.ui.reset();
    s.scene.Clear();
}

} // namespace horde
