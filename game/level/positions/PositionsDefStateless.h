#pragma once
// Shapes whose position i depends on i alone: a `Def` record computes them, the component
// forwards to it (and can still cache its answers when `useCache` is set).
#include "game/level/positions/PositionsDef.h"

#include <algorithm>

namespace VARN::Positions {

struct ShapeDefStateless {
    virtual ~ShapeDefStateless() = default;
    virtual bool GetLocalPositionIndexStateless(int index, glm::vec3& pos) = 0;
    // -1 when unbounded.
    virtual int GetMaxCount() = 0;
};

template <class Def> class PositionsDefStateless : public PositionsDef {
public:
    Def def;

    bool ForceUseCache() const override { return false; }
    int GetMaxCount() override { return def.GetMaxCount(); }
    bool GetLocalPositionIndexInternal(int index, glm::vec3& pos) override {
        pos = glm::vec3(0.0f);
        return index >= 0 && def.GetLocalPositionIndexStateless(index, pos);
    }
    // Appends the positions of indices `from` to `to` (those without one are skipped). A bounded
    // shape stops at its last index.
    void UpdateCachedPositions(int from, int to) override {
        const int max = def.GetMaxCount();
        if (max >= 0) {
            to = std::min(to, max - 1);
        }
        for (int i = std::max(from, 0); i <= to; ++i) {
            glm::vec3 p(0.0f);
            if (def.GetLocalPositionIndexStateless(i, p)) {
                cachedPositions.push_back(p);
            }
        }
    }
};

} // namespace VARN::Positions
