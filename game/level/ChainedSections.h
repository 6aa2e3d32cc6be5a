#pragma once
// Pieces of sections that the chained builder (LevelBuilderMultipleSections.h) uses.
//
//   StartSection                    on the first section: "startPositions" (an object whose
//                                   descendants are the level's start points), "section".
//   BuildInfo                       on every section: "endPosition" (its exit, where the next
//                                   section starts), "canMirror" (default true),
//                                   "avoidIntersections" (volumes that must not overlap those of
//                                   another section).
//   SectionsBuilderAvoidIntersection  an upright cylinder at the object's world position, radius
//                                   |world scale x|, height |world scale y|.
//   HelperEnd                       places "endPosition" between "left" and "right" at creation,
//                                   facing across the gap.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace horde {

class Section;

class StartSection : public engine::Component {
public:
    engine::data::ObjectRef startPositions;
    engine::data::ComponentRef<Section> section;
};
template <class V> void visit(StartSection& s, V& v) {
    v("startPositions", s.startPositions);
    v("section", s.section);
}

class SectionsBuilderAvoidIntersection : public engine::Component {
public:
    // Whether this volume and the one at `other` overlap: horizontal distance below the sum of
    // the radii, and height difference below half the sum of the heights.
    bool IsIntersecting(const engine::Transform& other) const;
};

class BuildInfo : public engine::Component {
public:
    engine::data::ObjectRef endPosition;
    bool canMirror = true;
    std::vector<engine::data::ComponentRef<SectionsBuilderAvoidIntersection>> avoidIntersections;
};
template <class V> void visit(BuildInfo& b, V& v) {
    v("endPosition", b.endPosition);
    v("canMirror", b.canMirror);
    v("avoidIntersections", b.avoidIntersections);
}

class HelperEnd : public engine::Component {
public:
    engine::data::ObjectRef left;
    engine::data::ObjectRef right;
    engine::data::ObjectRef endPosition;

    void Awake() override;
    // Puts endPosition at the middle of left and right, looking across the gap between them.
    void Place();
};
template <class V> void visit(HelperEnd& h, V& v) {
    v("left", h.left);
    v("right", h.right);
    v("endPosition", h.endPosition);
}

} // namespace horde
