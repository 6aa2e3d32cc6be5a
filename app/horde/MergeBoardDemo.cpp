#include "MergeBoardDemo.h"

#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/merge/ItemMerger.h"
#include "game/ui/merge/MergeBoardScreen.h"

#include <string>

namespace horde::app {

namespace {

class MergeBoardDemo : public frontend::GameFace {
public:
    MergeBoardDemo() {
        scene_.AddSystem<engine::ui::UiSystem>(scene_);
        auto* cam = scene_.CreateObject("Main Camera")->AddComponent<engine::render::Camera>();
        cam->SetClearColor({0.05f, 0.06f, 0.09f, 1.0f});
        screen_ = BuildMergeBoardScreen(scene_);
        screen_.merger->AddCollectItemListener([this](const MergeableItemData& d) {
            ++collected_;
            engine::Log::Info("Merge board demo: collected " + ToString(d) + " (" +
                              std::to_string(collected_) + " so far)");
        });
        screen_.merger->AddEndMergeSessionListener(
            [this] { restartAt_ = scene_.clock().unscaledTime() + 1.0; });
        StartBatch();
    }
    engine::Scene& scene() override { return scene_; }
    void Step(const frontend::InputRecord& input, double realDelta) override {
        engine::input::InputSystem::Of(scene_).SetFrame(input.frame);
        scene_.Frame(realDelta);
        // A value of -1 means no restart is pending. If the merger is not ready yet, restartAt_
        // stays set and the test is repeated on the next frame.
        if (restartAt_ > 0.0 && scene_.clock().unscaledTime() >= restartAt_ &&
            screen_.merger->CanStartNewSession()) {
            restartAt_ = -1.0;
            StartBatch();
        }
    }
    void Shutdown() override { scene_.Clear(); }

private:
    void StartBatch() {
        // The session is opened before its tokens are added.
        screen_.merger->StartMergeSession();
        for (const MergeableItemData& t : SampleMergeTokens()) {
            screen_.merger->AddItem(t);
        }
    }

    engine::Scene scene_;
    MergeBoardScreen screen_;
    int collected_ = 0;
    double restartAt_ = -1.0;
};

} // namespace

std::unique_ptr<frontend::GameFace> CreateMergeBoardDemo() {
    return std::make_unique<MergeBoardDemo>();
}

} // namespace horde::app
