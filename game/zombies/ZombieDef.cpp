#include "game/zombies/ZombieDef.h"

#include <algorithm>
#include <cmath>

namespace horde {

std::vector<std::string> ValidateZombieDef(const ZombieDef& d) {
    std::vector<std::string> out;
    if (d.initHp <= 0) {
        out.push_back("initHp must be positive");
    }
    if (d.scoreValue && !(std::isfinite(*d.scoreValue) && *d.scoreValue >= 0.0f)) {
        out.push_back("scoreValue must be a finite number of points, 0 or more");
    }
    if (d.bodyParts.empty()) {
        out.push_back("no body part");
    }
    if (!(d.mass > 0.0f) || !(d.capsuleRadius > 0.0f) || !(d.capsuleHeight > 0.0f)) {
        out.push_back("mass and capsule sizes must be positive");
    }
    if (!(d.randomScaleMinMax.x > 0.0f) || d.randomScaleMinMax.x > d.randomScaleMinMax.y) {
        out.push_back("randomScaleMinMax must be positive with min <= max");
    }
    if (!(d.moveSpeed >= 0.0f) || !std::isfinite(d.moveSpeed)) {
        out.push_back("moveSpeed must be a non-negative number");
    }
    for (const ZombieBodyPartDef& p : d.bodyParts) {
        const bool bad = p.shape == BodyPartShape::Capsule
                             ? !(p.size.x > 0.0f && p.size.y > 0.0f)
                             : !(p.size.x > 0.0f && p.size.y > 0.0f && p.size.z > 0.0f);
        if (bad) {
            out.push_back("body part \"" + p.name + "\" has a size that is not positive");
        }
        if (!p.subPart.empty()) {
            const bool known = std::any_of(d.bodyParts.begin(), d.bodyParts.end(),
                                           [&](const ZombieBodyPartDef& o) { return o.name == p.subPart; });
            if (!known || p.subPart == p.name) {
                out.push_back("body part \"" + p.name + "\" names an unknown sub-part \"" + p.subPart + "\"");
            }
        }
    }
    return out;
}

} // namespace horde
