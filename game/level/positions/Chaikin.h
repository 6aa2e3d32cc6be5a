#pragma once
// Chaikin corner cutting: each pass replaces every segment by two points cut at `ratio` from its
// ends, rounding the corners of a polyline.
//
//   auto smooth = Chaikin::Open(points, {0.25f, 3});
//
// Lists of fewer than two points come back unchanged. Ratios above 0.5 mean 1 - ratio; the
// ratio is kept in [0, 1]. A pass doubles the points, so passes stop (with a warning) before
// the list would pass kMaxPoints.
#include <glm/glm.hpp>
#include <utility>
#include <vector>

namespace VARN::Positions::Chaikin {

struct Def {
    float ratio = 0.1f;
    int iterations = 5;
};
template <class V> void visit(Def& r, V& v) {
    v("ratio", r.ratio);
    v("iterations", r.iterations);
}

inline constexpr size_t kMaxPoints = 1u << 20;

// Open curve: keeps its two end points.
std::vector<glm::vec3> Open(const std::vector<glm::vec3>& input, const Def& def);
// Closed curve: the last point joins the first; the result repeats its first point at the end.
std::vector<glm::vec3> Closed(const std::vector<glm::vec3>& input, const Def& def);
std::vector<glm::vec3> chaikin(const std::vector<glm::vec3>& shape, float ratio, int iterations, bool close);
// The two cut points of segment a-b.
std::pair<glm::vec3, glm::vec3> chaikin_cut(const glm::vec3& a, const glm::vec3& b, float ratio);

} // namespace VARN::Positions::Chaikin
