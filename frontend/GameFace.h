#pragma once
// What the window needs from whatever it runs: a scene to draw and a step with one frame's
// input. The game (or a demo) is created by the app and shut down when the window closes.
#include "engine/scene/Scene.h"
#include "frontend/InputRecord.h"

#include <string>

namespace horde::frontend {

class GameFace {
public:
    virtual ~GameFace() = default;
    // The scene whose render world and canvases are drawn.
    virtual engine::Scene& scene() = 0;
    // Runs one frame with this frame's input and the real time since the last frame.
    virtual void Step(const InputRecord& input, double realDelta) = 0;
    virtual void Shutdown() {}
    // A file the next drawn frame should be written to as a PNG (a scripted session's
    // screenshot); empty when none. Asked once per frame, after drawing.
    virtual std::string TakeScreenshotRequest() { return {}; }
    // The input and time step the last Step gave the game, when they differ from the window's
    // (a scripted session adds its own touches and steps a fixed time); false when the game was
    // given the window's own. What a recording must keep to play the game again.
    virtual bool LastStepInput(InputRecord& /*input*/, double& /*delta*/) const { return false; }
};

} // namespace horde::frontend
