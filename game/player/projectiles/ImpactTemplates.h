#pragma once
// A list of effect templates of which one is drawn per impact: authored references and, for
// code-built content, object templates. Both lists count as one.
#include "engine/data/TemplateRefs.h"
#include "game/toolkit/pooling/ObjectTemplate.h"

#include <vector>

namespace VARN::Toolkit {
class Random;
}

namespace horde {

struct ImpactTemplates {
    std::vector<engine::data::TemplateRef> templates;
    std::vector<const VARN::Toolkit::Pooling::ObjectTemplate*> objects;

    bool empty() const { return templates.empty() && objects.empty(); }
    size_t size() const { return templates.size() + objects.size(); }
    // A uniformly drawn element; null when the list is empty or the drawn reference cannot build.
    const VARN::Toolkit::Pooling::ObjectTemplate* Pick(VARN::Toolkit::Random& rng) const;
};

} // namespace horde
