#pragma once
// The game behind the window's face: turns the window's input record into the game's.
#include "frontend/GameFace.h"
#include "game/app/Game.h"

#include <memory>

namespace horde::app {

class GameWindow : public frontend::GameFace {
public:
    explicit GameWindow(std::unique_ptr<Game> game) : game_(std::move(game)) {}
    engine::Scene& scene() override { return game_->scene(); }
    void Step(const frontend::InputRecord& input, double realDelta) override {
        input_.frame = input.frame;
        input_.backKeyReleased = input.backKeyReleased;
        game_->Step(input_, realDelta);
    }
    void Shutdown() override { game_->Shutdown(); }

private:
    std::unique_ptr<Game> game_;
    GameInput input_;
};

} // namespace horde::app
