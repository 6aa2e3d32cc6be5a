#pragma once
// Optional scenery: a group of alternative pieces of which a drawn number is shown, chosen by
// weight, the others hidden. The level builder decides every element of a section with the
// level's seeded generator right after building it, so the same seed gives the same scenery.
//
//   OptionalElement::CheckChildrenAppearance(sectionRoot, rng);   // inactive objects included
//
// Template fields: "instancePool": [{"element": "Cars/Red", "weight": 2}, {"weight": 1}, ...]
// (an entry without an element stands for showing nothing), "countToChoosePool":
// [{"element": 1, "weight": 3}, {"element": 2, "weight": 1}].
// An element created with an empty pool logs "Optional Element '<name>' had empty pool" and
// gets the default pools: itself or nothing with even odds, one pick.
#include "engine/data/TemplateRefs.h"
#include "engine/scene/Component.h"
#include "game/toolkit/random/Random.h"

#include <vector>

namespace horde {

class OptionalElement : public engine::Component {
public:
    struct ElementPoolElem {
        engine::data::ObjectRef element; // null: show nothing for this pick
        int weight = 1;
    };
    struct CountPoolElem {
        int element = 1;
        int weight = 1;
    };

    std::vector<ElementPoolElem> instancePool;
    std::vector<CountPoolElem> countToChoosePool;

    // Decides every OptionalElement in the subtree of `root` (itself included, inactive objects
    // included), parents before children.
    static void CheckChildrenAppearance(engine::GameObject& root, VARN::Toolkit::Random& random);
    // Hides every alternative, then shows min(drawn count, pool size) distinct entries drawn by
    // weight. Nothing happens with an empty pool.
    void CheckAppearance(VARN::Toolkit::Random& random);

    void Awake() override;
};

template <class V> void visit(OptionalElement::ElementPoolElem& e, V& v) {
    v("element", e.element);
    v("weight", e.weight);
}
template <class V> void visit(OptionalElement::CountPoolElem& e, V& v) {
    v("element", e.element);
    v("weight", e.weight);
}
template <class V> void visit(OptionalElement& o, V& v) {
    v("instancePool", o.instancePool);
    v("countToChoosePool", o.countToChoosePool);
}

// Author tool: previews the optional elements below its object.
class CheckOptionalsHelper : public engine::Component {
public:
    // Decides every optional element below with a fresh generator seeded from the clock.
    void RandomOptionals();
    // Shows every alternative of every optional element below, hidden ones included.
    void ShowAll();
};

// Cosmetic variety drawn from the shared generator when the object is first enabled.
//   RandomRotation: "rotationX/Y/Z" (default false, true, false), "minMaxRotX/Y/Z" (degrees,
//   default [0, 360]), "addToExisting" (default false: from the identity).
class RandomRotation : public engine::Component {
public:
    bool rotationX = false;
    bool rotationY = true;
    bool rotationZ = false;
    glm::vec2 minMaxRotX{0.0f, 360.0f};
    glm::vec2 minMaxRotY{0.0f, 360.0f};
    glm::vec2 minMaxRotZ{0.0f, 360.0f};
    bool addToExisting = false;

    void OnEnable() override;

private:
    bool applied_ = false;
};
template <class V> void visit(RandomRotation& r, V& v) {
    v("rotationX", r.rotationX);
    v("rotationY", r.rotationY);
    v("rotationZ", r.rotationZ);
    v("minMaxRotX", r.minMaxRotX);
    v("minMaxRotY", r.minMaxRotY);
    v("minMaxRotZ", r.minMaxRotZ);
    v("addToExisting", r.addToExisting);
}

//   RandomScale: "minMaxScale" (default [0.9, 1.1]), "applyToOriginalScale" (default true:
//   multiplies the authored scale; false sets a uniform scale).
class RandomScale : public engine::Component {
public:
    glm::vec2 minMaxScale{0.9f, 1.1f};
    bool applyToOriginalScale = true;

    void OnEnable() override;

private:
    bool applied_ = false;
};
template <class V> void visit(RandomScale& r, V& v) {
    v("minMaxScale", r.minMaxScale);
    v("applyToOriginalScale", r.applyToOriginalScale);
}

} // namespace horde
