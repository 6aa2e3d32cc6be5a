#pragma once
// Marks a level or interface object the tutorial may show or hide, by id.
//
//   { "type": "TutoLevelObj", "fields": { "objId": "MoveTarget", "defaultStateVisible": false } }
//
// At each tutorial start the objects below the level root take their default visibility. An
// object whose allowTutoChangeVisibility is false is found (it can be pointed at) but never
// shown or hidden by the tutorial.
#include "engine/scene/Component.h"

#include <string>

namespace horde {

class TutoLevelObj : public engine::Component {
public:
    std::string objId;
    bool allowTutoChangeVisibility = true;
    bool defaultStateVisible = true;

    // Sets the object's active state, unless visibility changes are not allowed.
    void SetVisible(bool visible);
};

template <class V> void visit(TutoLevelObj& r, V& v) {
    v("objId", r.objId);
    v("allowTutoChangeVisibility", r.allowTutoChangeVisibility);
    v("defaultStateVisible", r.defaultStateVisible);
}

} // namespace horde
