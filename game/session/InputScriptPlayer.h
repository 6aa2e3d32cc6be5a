#pragma once
// Plays an input script (InputScript.h) against a running game, one frame at a time, the way a
// person would: taps and presses go to the interface first, like the window's touches, and
// only the touches it does not take reach the game; keys go to the game's key state.
//
//   InputScriptPlayer player(InputScript::Load("session.txt"), *game);
//   while (!player.finished()) {
//       GameInput input;                 // or the window's input of this frame
//       player.Update(1.0 / 60, input);  // before the game's Step
//       game->Step(input, 1.0 / 60);
//   }
//
// Steps that cannot be done (an element never shown, a screen that does not come, an unknown
// debug function) are warnings naming the script line; the next step then plays.
#include "engine/event/Event.h"
#include "engine/input/InputCollector.h"
#include "game/session/Bot.h"
#include "game/session/GameInput.h"
#include "game/session/InputScript.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace horde {

class Game;

class InputScriptPlayer {
public:
    // `game` must outlive the player.
    InputScriptPlayer(InputScript script, Game& game);
    ~InputScriptPlayer();

    // Advances the script by `realDelta` seconds and adds its input of this frame to `input`
    // (a released Escape key is also the back key).
    void Update(double realDelta, GameInput& input);

    bool finished() const { return next_ >= script_.steps.size(); }
    // The script's quit line was reached.
    bool quitRequested() const { return quit_; }
    // A screenshot the script asked for since the last call; empty when none.
    std::string TakeScreenshotRequest();

    // Names of the screens shown since the player was created, in order.
    const std::vector<std::string>& screensShown() const { return shown_; }
    // The script's warnings: refused lines, then steps that could not be done.
    const std::vector<std::string>& warnings() const { return warnings_; }

    // Raised when a step is done, with what it did ("tap Start", "screen Victory"...).
    engine::Event<const ScriptStep&, const std::string&> onStepDone;

    // The interface element a tap names: the first active object of the screens whose name
    // (or trailing path "Parent/Child") matches. Null when none is shown.
    static engine::GameObject* FindElement(const engine::Scene& scene, const std::string& path);

private:
    bool Play(const ScriptStep& step);
    void Done(const ScriptStep& step, const std::string& what);
    void Warn(const ScriptStep& step, const std::string& why);
    glm::vec2 ToScreen(glm::vec2 reference) const;
    void TouchDown(glm::vec2 p);
    void TouchMove(glm::vec2 p);
    void TouchUp(glm::vec2 p);
    bool RunDebugFunction(const std::string& name);

    InputScript script_;
    Game& game_;
    engine::input::InputCollector collector_;
    Bot bot_;
    bool botOn_ = false;
    engine::SubscriptionBag subs_;
    std::vector<std::string> shown_;
    std::vector<std::string> warnings_;
    size_t screenCursor_ = 0;
    size_t next_ = 0;
    bool entered_ = false;
    double time_ = 0.0;
    double stepStart_ = 0.0;
    int framesInStep_ = 0;
    bool touching_ = false;
    bool uiOwned_ = false;
    bool quit_ = false;
    bool backReleased_ = false;
    std::string screenshot_;
};

// Adds a second frame's touches and keys to `into` (the window's input and a script's).
void MergeInput(const engine::input::InputFrame& from, engine::input::InputFrame& into);

} // namespace horde
