#pragma once
// The game as the application sees it: create it with the engine services it needs, step it
// one frame at a time with that frame's input, draw its scene, shut it down.
//
//   engine::data::LoadErrors errors;
//   std::unique_ptr<Game> game = Game::Create(std::move(services), errors);
//   if (!game) { for (auto& e : errors) print(e.ToString()); return 2; }
//   while (running) { game->Step(input, realDelta); draw(game->scene()); }
//   game->Shutdown();
//
// Create loads and checks the whole content folder (ContentCheck.h: every problem is reported;
// bad content gives null), builds the
// game scene and its screens. With `menus` it also builds the application around the game
// (saved data, meta controllers, the application controller) and waits behind the menus;
// otherwise it warms up the given level and, with `autoStart`, starts it. The game
// never reaches the window: it writes the scene's render world and canvases, which the caller
// reads after each Step.
#include "engine/data/Record.h"
#include "game/session/GameInput.h"
#include "game/session/GameServices.h"

#include <memory>

namespace engine {
class Scene;
}

namespace horde {

class AppController;
class CoreController;
struct AppScene;
struct GameContent;
struct GameScene;
class GameUI;

class Game {
public:
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Null when the content could not be loaded; `errors` then says why (file and JSON path).
    static std::unique_ptr<Game> Create(GameServices services, engine::data::LoadErrors& errors);

    engine::Scene& scene();
    CoreController& core();
    const GameContent& content() const;
    // The screens; null when the content has no interface folder.
    GameUI* ui() const;
    // The application controller and its meta controllers; null without menus.
    AppController* app() const;
    const AppScene* appScene() const;

    // Runs one frame: hands the input to the scene, then steps it by `realDelta` seconds.
    void Step(const GameInput& input, double realDelta);
    // The game asked to close (the clock's quit request).
    bool quitRequested() const;
    // Ends the game and empties the scene; Step does nothing afterwards.
    void Shutdown();

private:
    Game();
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace horde
