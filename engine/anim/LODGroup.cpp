/*
 * Turns a camera distance into a level index and pushes that choice to the renderers' LOD flags.
 * LateUpdate and ForceDistance both go through LevelForDistance and Apply, and current_ remembers
 * the result so that LateUpdate writes flags just when the level changes. The value -1 matches no
 * level and so forces the next update to apply.
 */
#include "engine/anim/LODGroup.h"

#include "engine/log/WarnOnce.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

void LODGroup::SetLevels(std::vector<LODLevel> levels) {
    // LevelForDistance takes the first match, so it needs ascending limits. Levels with equal
    // limits keep their given order, and the first of them wins.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const LODLevel& a, const LODLevel& b) { return a.maxDistance < b.maxDistance; });
    levels_ = std::move(levels);
    current_ = -1;
}

void LODGroup::SetCamera(const render::Camera* camera) {
    camera_ = Handle<render::Camera>::From(camera);
}

int LODGroup::LevelForDistance(float distance) const {
    for (size_t i = 0; i < levels_.size(); ++i) {
        // The limit itself belongs to the next level: with limits 10 and 30, distance 10 gives
        // level 1 and 30 gives 2, which is culled.
        if (distance < levels_[i].maxDistance) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(levels_.size());
}

void LODGroup::Apply(int level) {
    current_ = level;
    for (size_t i = 0; i < levels_.size(); ++i) {
        for (const auto& h : levels_[i].renderers) {
            if (render::Renderer* r = h.Get()) {
                r->SetLodVisible(static_cast<int>(i) == level);
            }
        }
    }
    // A renderer listed in several levels shows when any of them is chosen.
    if (level >= 0 && level < static_cast<int>(levels_.size())) {
        // This second pass is needed because the loop above lets the last level listing a renderer
        // decide its flag. A culled level skips it, leaving everything hidden.
        for (const auto& h : levels_[static_cast<size_t>(level)].renderers) {
            if (render::Renderer* r = h.Get()) {
                r->SetLodVisible(true);
            }
        }
    }
}

void LODGroup::ForceDistance(float distance) {
    if (!std::isfinite(distance)) {
        WarnOnce("LODGroup", "NaN distance ignored");
        return;
    }
    Apply(LevelForDistance(distance));
}

void LODGroup::LateUpdate() {
    const render::Camera* cam = camera_.Get();
    if (!cam) {
        cam = render::RenderWorld::Of(scene()).mainCamera();
    }
    if (!cam) {
        // Without a camera the last choice stays in place.
        return;
    }
    const int level = LevelForDistance(glm::distance(cam->transform().position(), transform().position()));
    // A level set by ForceDistance lasts until this check finds a different one.
    if (level != current_) {
        Apply(level);
    }
}

void LODGroup::OnDisable() {
    for (const auto& l : levels_) {
        for (const auto& h : l.renderers) {
            if (render::Renderer* r = h.Get()) {
                r->SetLodVisible(true);
            }
        }
    }
    // Makes the first LateUpdate after re-enabling hide the unused levels again.
    current_ = -1;
}

} // namespace engine::anim
