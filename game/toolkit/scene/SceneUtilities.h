#pragma once
// Small scene components for authors.
//
//   SortingLayer     sets the drawing layer name and order of the renderer on its object
//   PlaceBetween     Place() moves its object to the midpoint of two nodes
//   DisableOnStart   deactivates its object when it first runs
#include "engine/data/Record.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace VARN::Toolkit {

class SortingLayer : public engine::Component {
public:
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;
    void Awake() override { Apply(); }
    // Writes the values to the renderer now (after an edit); false without a renderer.
    bool Apply();
};
template <class V> void visit(SortingLayer& r, V& v) {
    v("SortingLayerName", r.SortingLayerName);
    v("SortingOrder", r.SortingOrder);
}

class PlaceBetween : public engine::Component {
public:
    engine::Handle<engine::GameObject> obj1, obj2;
    // Moves to the midpoint when both nodes are set; false otherwise.
    bool Place();
};

class DisableOnStart : public engine::Component {
public:
    void Start() override;
};

} // namespace VARN::Toolkit
