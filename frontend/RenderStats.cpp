#include "frontend/RenderStats.h"

#include "engine/data/Record.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace horde::frontend {

namespace {

double Round2(double v) {
    return std::round(v * 100.0) / 100.0;
}

template <class T> nlohmann::ordered_json Spread(const std::vector<T>& v, bool p95) {
    nlohmann::ordered_json j;
    if (v.empty()) {
        return j;
    }
    const double mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    j["mean"] = Round2(mean);
    if (p95) {
        std::vector<T> sorted = v;
        const size_t k =
            std::min(sorted.size() - 1, static_cast<size_t>(0.95 * static_cast<double>(sorted.size())));
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(k), sorted.end());
        j["p95"] = Round2(static_cast<double>(sorted[k]));
    }
    j["max"] = Round2(static_cast<double>(*std::max_element(v.begin(), v.end())));
    return j;
}

} // namespace

void FrameCounters::Add(const FrameCounters& o) {
    drawCalls += o.drawCalls;
    triangles += o.triangles;
    shadowCasters += o.shadowCasters;
    shadowDrawCalls += o.shadowDrawCalls;
    uiDrawCalls += o.uiDrawCalls;
}

void FrameStats::Add(const FrameSample& s, double realSeconds) {
    while (static_cast<int>(realSeconds) > second_) {
        FlushSecond();
        ++second_;
    }
    last_ = s;
    if (secondFrames_ == 0 && second_ == 0) {
        recent_ = s;
    }
    ++secondFrames_;
    sum_.frameMs += s.frameMs;
    sum_.updateMs += s.updateMs;
    sum_.renderMs += s.renderMs;
    sum_.counters.Add(s.counters);
    sum_.timeScale = s.timeScale;
    drawCallsMax_ = std::max(drawCallsMax_, s.counters.drawCalls);
    frameMs_.push_back(static_cast<float>(s.frameMs));
    updateMs_.push_back(static_cast<float>(s.updateMs));
    renderMs_.push_back(static_cast<float>(s.renderMs));
    drawCalls_.push_back(static_cast<unsigned>(s.counters.drawCalls));
    triangles_.push_back(static_cast<unsigned>(s.counters.triangles));
    casters_.push_back(static_cast<unsigned>(s.counters.shadowCasters));
}

void FrameStats::FlushSecond() {
    if (secondFrames_ == 0) {
        return;
    }
    const double n = secondFrames_;
    FrameSample mean;
    mean.frameMs = sum_.frameMs / n;
    mean.updateMs = sum_.updateMs / n;
    mean.renderMs = sum_.renderMs / n;
    mean.counters.drawCalls =
        static_cast<size_t>(std::lround(static_cast<double>(sum_.counters.drawCalls) / n));
    mean.counters.triangles =
        static_cast<size_t>(std::lround(static_cast<double>(sum_.counters.triangles) / n));
    mean.counters.shadowCasters =
        static_cast<size_t>(std::lround(static_cast<double>(sum_.counters.shadowCasters) / n));
    mean.counters.uiDrawCalls =
        static_cast<size_t>(std::lround(static_cast<double>(sum_.counters.uiDrawCalls) / n));
    mean.timeScale = sum_.timeScale;
    recent_ = mean;
    if (out_ != nullptr) {
        nlohmann::ordered_json j;
        j["event"] = "stats";
        j["second"] = second_ + 1;
        j["frames"] = secondFrames_;
        j["fps"] = Round2(mean.frameMs > 0.0 ? 1000.0 / mean.frameMs : 0.0);
        j["frame_ms"] = Round2(mean.frameMs);
        j["update_ms"] = Round2(mean.updateMs);
        j["render_ms"] = Round2(mean.renderMs);
        j["draw_calls"] = mean.counters.drawCalls;
        j["draw_calls_max"] = drawCallsMax_;
        j["triangles"] = mean.counters.triangles;
        j["shadow_casters"] = mean.counters.shadowCasters;
        j["time_scale"] = Round2(mean.timeScale);
        std::fprintf(out_, "%s\n", j.dump().c_str());
        std::fflush(out_);
    }
    secondFrames_ = 0;
    sum_ = FrameSample{};
    drawCallsMax_ = 0;
}

std::string FrameStats::SummaryJson(double realSeconds) const {
    nlohmann::ordered_json j;
    j["event"] = "stats_summary";
    j["frames"] = frameMs_.size();
    j["seconds"] = Round2(realSeconds);
    j["fps"] = Round2(realSeconds > 0.0 ? static_cast<double>(frameMs_.size()) / realSeconds : 0.0);
    j["frame_ms"] = Spread(frameMs_, true);
    j["update_ms"] = Spread(updateMs_, true);
    j["render_ms"] = Spread(renderMs_, true);
    j["draw_calls"] = Spread(drawCalls_, false);
    j["triangles"] = Spread(triangles_, false);
    j["shadow_casters"] = Spread(casters_, false);
    return j.dump();
}

void FrameStats::Finish(double realSeconds) {
    FlushSecond();
    if (out_ != nullptr && !frameMs_.empty()) {
        std::fprintf(out_, "%s\n", SummaryJson(realSeconds).c_str());
        std::fflush(out_);
    }
}

} // namespace horde::frontend
