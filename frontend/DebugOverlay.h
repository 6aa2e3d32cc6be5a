#pragma once
// The developer overlay (F1): measured frame times (whole frame, game update, drawing), draw
// calls, triangles and shadow casters, object counts, the time scale, the scene tree with live
// values of the common components, and the latest log lines.
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "frontend/RenderStats.h"

#include <SDL.h>
#include <array>
#include <deque>
#include <string>

namespace horde::frontend {

class DebugOverlay {
public:
    ~DebugOverlay();
    bool Init(SDL_Window* window, void* glContext, bool gles);
    // Feeds an event; true when the overlay is open and wants it (the game should not see it).
    bool ProcessEvent(const SDL_Event& e);
    void Toggle() { visible_ = !visible_; }
    bool visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    // Builds and draws the overlay over the frame (does nothing while hidden); `stats` holds the
    // figures measured so far. Its own draws are added to `counters`.
    void Draw(engine::Scene& scene, const FrameStats& stats, FrameCounters& counters);

private:
    void SceneTree(engine::GameObject& go);
    bool ready_ = false;
    bool visible_ = false;
    std::array<float, 120> frameTimes_{};
    size_t frameIndex_ = 0;
    std::deque<std::string> log_;
    engine::LogListenerToken logToken_;
};

} // namespace horde::frontend
