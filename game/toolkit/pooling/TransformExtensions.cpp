/*
 * Empties a container in two passes: pooled descendants go back first, so the loop handles just
 * the children still attached.
 */
#include "game/toolkit/pooling/TransformExtensions.h"

#include "engine/scene/GameObject.h"
#include "game/toolkit/pooling/PoolsManager.h"

#include <vector>

namespace VARN::Toolkit::Pooling::TransformExtensions {

void ClearChildren(engine::Transform& transform) {
    engine::GameObject& root = transform.gameObject();
    PoolsManager::ReleaseAllPooledChildren(&root);
    auto span = root.children();
    // Works on a copy, since releasing a child may change the list that the span views.
    std::vector<engine::GameObject*> remaining(span.begin(), span.end());
    for (size_t i = remaining.size(); i-- > 0;) {
        engine::GameObject* child = remaining[i];
        child->SetActive(false);
        PoolsManager::ReleaseObject(child);
    }
}

} // namespace VARN::Toolkit::Pooling::TransformExtensions
