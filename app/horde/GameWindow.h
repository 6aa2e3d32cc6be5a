#pragma once
// The game behind the window's face: turns the window's input record into the game's. With an
// input script the script plays beside the person's input, the game steps by a fixed 1/60 s
// per frame (so a session plays as in the simulator, however slow the drawing), and the
// script's screenshots and quit reach the window.
#include "frontend/GameFace.h"
#include "game/session/Game.h"
#include "game/session/InputScriptPlayer.h"

#include <memory>

namespace horde::app {

class GameWindow : public frontend::GameFace {
public:
    explicit GameWindow(std::unique_ptr<Game> game, std::unique_ptr<InputScriptPlayer> script = nullptr)
        : game_(std::move(game)), script_(std::move(script)) {}
    engine::Scene& scene() override { return game_->scene(); }
    void Step(const frontend::InputRecord& input, double realDelta) override {
        input_.frame = input.frame;
        input_.backKeyReleased = input.backKeyReleased;
        if (script_) {
            realDelta = kScriptStep;
            script_->Update(realDelta, input_);
            if (script_->quitRequested()) {
                game_->scene().clock().RequestQuit();
            }
        }
        game_->Step(input_, realDelta);
    }
    std::string TakeScreenshotRequest() override {
        return script_ ? script_->TakeScreenshotRequest() : std::string();
    }
    bool LastStepInput(frontend::InputRecord& input, double& delta) const override {
        if (!script_) {
            return false;
        }
        input.frame = input_.frame;
        input.backKeyReleased = input_.backKeyReleased;
        delta = kScriptStep;
        return true;
    }
    void Shutdown() override {
        script_.reset();
        game_->Shutdown();
    }

private:
    static constexpr double kScriptStep = 1.0 / 60.0;
    std::unique_ptr<Game> game_;
    std::unique_ptr<InputScriptPlayer> script_;
    GameInput input_;
};

} // namespace horde::app
