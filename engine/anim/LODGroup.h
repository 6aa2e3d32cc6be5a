#pragma once
// Level of detail: picks one level by the distance from the camera and shows only that level's
// renderers. Levels are ordered near to far; level i serves distances below its `maxDistance`;
// beyond the last level nothing shows. Selection runs in LateUpdate against the main camera
// (or the camera given). The group hides renderers through their LOD flag, not their enabled
// flag, so code that switches renderers on and off keeps control; disabling the group shows
// every level again as the renderers' own flags say.
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine::render {
class Camera;
}

namespace engine::anim {

struct LODLevel {
    float maxDistance = 10.0f;
    std::vector<Handle<render::Renderer>> renderers;
};

class LODGroup : public Component {
public:
    LODGroup() = default;
    explicit LODGroup(std::vector<LODLevel> levels) { SetLevels(std::move(levels)); }

    // Levels are sorted by distance.
    void SetLevels(std::vector<LODLevel> levels);
    const std::vector<LODLevel>& levels() const { return levels_; }
    // Null: the scene's main camera.
    void SetCamera(const render::Camera* camera);

    // Level for a distance: 0.. levels-1, or levels() size when beyond the last (culled).
    int LevelForDistance(float distance) const;
    // Index chosen by the last selection (-1 before the first).
    int currentLevel() const { return current_; }
    // Chooses the level for `distance` and shows it now.
    void ForceDistance(float distance);

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Apply(int level);
    std::vector<LODLevel> levels_;
    Handle<render::Camera> camera_;
    int current_ = -1;
};

} // namespace engine::anim
