#include "LevelPreview.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "game/core/ContentLoader.h"
#include "game/core/CoreController.h"
#include "game/core/GameScene.h"
#include "game/level/AmbianceController.h"
#include "game/player/Player.h"
#include "game/session/ContentCheck.h"
#include "game/toolkit/random/SharedRandom.h"

namespace horde::app {

namespace {

class LevelPreview : public frontend::GameFace {
public:
    bool Load(const std::string& contentDir, long long level) {
        engine::data::LoadErrors errors;
        content_ = LoadGameContent(contentDir, errors);
        CheckContentFolder(contentDir, errors);
        for (const auto& e : errors) {
            engine::Log::Error(e.ToString());
        }
        if (!errors.empty()) {
            return false;
        }
        VARN::Toolkit::SharedRandom::Seed(1);
        game_ = BuildGameScene(scene_, *content_, 1);
        engine::GameObject* camObject = scene_.CreateObject("Preview Camera");
        camera_ = camObject->AddComponent<engine::render::Camera>();
        // The sky colour follows the fog so that distant scenery melts into it.
        sub_ = game_.ambiance->OnAmbianceChange.Subscribe([this] { MatchSky(); });
        game_.core->Warmup(level);
        Player* player = game_.core->CurrentPlayer();
        if (player == nullptr) {
            engine::Log::Error("Level " + std::to_string(level) + " could not be warmed up.");
            return false;
        }
        const glm::vec3 eyes = player->transform().position() + glm::vec3(0.0f, 1.7f, 0.0f);
        const glm::quat look =
            player->transform().rotation() * glm::quat(glm::radians(glm::vec3(12.0f, 0.0f, 0.0f)));
        camObject->transform().SetPositionAndRotation(eyes, look);
        MatchSky();
        return true;
    }

    engine::Scene& scene() override { return scene_; }
    void Step(const frontend::InputRecord& /*input*/, double realDelta) override { scene_.Frame(realDelta); }
    void Shutdown() override {
        // Dropped before the scene is cleared, so no late ambiance change can reach MatchSky and
        // its camera pointer.
        sub_.Reset();
        scene_.Clear();
    }

private:
    void MatchSky() {
        if (camera_ != nullptr) {
            const auto& fog = engine::render::RenderWorld::Of(scene_).settings().fog;
            camera_->SetClearColor(glm::vec4(fog.color, 1.0f));
        }
    }

    // Declared before scene_ and therefore destroyed after it, because the scene is built from a
    // reference to this content.
    std::unique_ptr<GameContent> content_;
    engine::Scene scene_;
    GameScene game_;
    engine::render::Camera* camera_ = nullptr;
    engine::Subscription sub_;
};

} // namespace

std::unique_ptr<frontend::GameFace> CreateLevelPreview(const std::string& contentDir, long long level) {
    auto preview = std::make_unique<LevelPreview>();
    if (!preview->Load(contentDir, level)) {
        return nullptr;
    }
    return preview;
}

} // namespace horde::app
