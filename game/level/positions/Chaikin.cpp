/*
 * Rounds polylines by repeated corner cutting. Open and Closed hand lists of two or more points to
 * chaikin, which runs chaikin_cut on each segment. A pass reads only the finished list of the pass
 * before it, then replaces that list.
 */
#include "game/level/positions/Chaikin.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace VARN::Positions::Chaikin {

std::pair<glm::vec3, glm::vec3> chaikin_cut(const glm::vec3& a, const glm::vec3& b, float ratio) {
    // Mirroring keeps the first cut nearer to a: 0.75 becomes 0.25, which cuts 0 to 10 at 2.5 and
    // 7.5. A ratio of 1.25 mirrors to -0.25, and the clamp lifts it to 0.
    if (ratio > 0.5f) {
        ratio = 1.0f - ratio;
    }
    ratio = std::clamp(ratio, 0.0f, 1.0f);
    return {a + (b - a) * ratio, b + (a - b) * ratio};
}

std::vector<glm::vec3> chaikin(const std::vector<glm::vec3>& shape, float ratio, int iterations, bool close) {
    std::vector<glm::vec3> current = shape;
    const int c = close ? 1 : 0;
    for (int it = 0; it < iterations; ++it) {
        const int n = static_cast<int>(current.size());
        if (n < 2) {
            break;
        }
        if (current.size() * 2 + 1 > kMaxPoints) {
            engine::Log::Warning("Chaikin smoothing stopped after " + std::to_string(it) +
                                 " iterations: the curve has too many points");
            break;
        }
        std::vector<glm::vec3> next;
        next.reserve(current.size() * 2 + 1);
        // An open list of n points has n - 1 segments; closing adds one more, whose end wraps to
        // the first point through the modulo.
        for (int s = 0; s <= n + c - 2; ++s) {
            const glm::vec3& a = current[static_cast<size_t>(s)];
            const glm::vec3& b = current[static_cast<size_t>((s + 1) % n)];
            auto [q, r] = chaikin_cut(a, b, ratio);
            // An open curve keeps its ends in place of the outer cuts: 0, 10, 20 at ratio 0.25
            // becomes 0, 7.5, 12.5, 20.
            next.push_back(!close && s == 0 ? a : q);
            next.push_back(!close && s == n - 2 ? b : r);
        }
        if (close) {
            next.push_back(next.front());
        }
        current = std::move(next);
    }
    return current;
}

std::vector<glm::vec3> Open(const std::vector<glm::vec3>& input, const Def& def) {
    if (input.size() < 2) {
        return input;
    }
    return chaikin(input, def.ratio, def.iterations, false);
}

std::vector<glm::vec3> Closed(const std::vector<glm::vec3>& input, const Def& def) {
    if (input.size() < 2) {
        return input;
    }
    return chaikin(input, def.ratio, def.iterations, true);
}

} // namespace VARN::Positions::Chaikin
