#pragma once
// The window's measured figures. Each frame the renderers count what they sent to the GPU
// (FrameCounters) and the loop times the game's update and the drawing on the CPU clock; a
// FrameStats gathers them for the developer overlay and for `horde --stats`: one JSON line per
// second of real time (means over that second) and a summary when the window closes.
//
//   {"event":"stats","second":3,"frames":60,"fps":59.8,"frame_ms":16.7,"update_ms":4.1,
//    "render_ms":3.2,"draw_calls":88,"draw_calls_max":95,"triangles":41234,"shadow_casters":120,
//    "time_scale":1}
//   {"event":"stats_summary","frames":600,"seconds":10.1,"fps":59.4,
//    "frame_ms":{"mean":..,"p95":..,"max":..},"update_ms":{..},"render_ms":{..},
//    "draw_calls":{"mean":..,"max":..},"triangles":{..},"shadow_casters":{..}}
//
// Times are real: under --frames the game still steps 1/60 s of game time per frame, but the
// figures are what the frame took.
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace horde::frontend {

struct FrameCounters {
    size_t drawCalls = 0; // every pass: shadow, sky, scene, post, overlays, interface
    size_t triangles = 0;
    size_t shadowCasters = 0; // instances drawn into the shadow map
    size_t shadowDrawCalls = 0;
    size_t uiDrawCalls = 0;
    void Add(const FrameCounters& o);
};

struct FrameSample {
    double frameMs = 0.0;  // since the previous frame began
    double updateMs = 0.0; // the game's step
    double renderMs = 0.0; // drawing the scene, overlays and interface (CPU side)
    FrameCounters counters;
    float timeScale = 1.0f;
};

class FrameStats {
public:
    // `out` receives the JSON lines (null: nothing is printed, the figures are still kept).
    explicit FrameStats(std::FILE* out = nullptr) : out_(out) {}

    // Adds a frame at `realSeconds` since the window opened; prints the line of each second
    // that this frame completes.
    void Add(const FrameSample& sample, double realSeconds);
    // Prints the summary line (nothing when no frame was added).
    void Finish(double realSeconds);

    const FrameSample& last() const { return last_; }
    // Means over the last completed second (the last frame before the first second ends).
    const FrameSample& recent() const { return recent_; }
    std::string SummaryJson(double realSeconds) const;

private:
    void FlushSecond();
    std::FILE* out_;
    FrameSample last_, recent_;
    // The second being gathered.
    int second_ = 0;
    int secondFrames_ = 0;
    FrameSample sum_;
    size_t drawCallsMax_ = 0;
    // The whole run.
    std::vector<float> frameMs_, updateMs_, renderMs_;
    std::vector<unsigned> drawCalls_, triangles_, casters_;
};

} // namespace horde::frontend
