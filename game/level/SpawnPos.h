#pragma once
// Marks a start point inside a section for a character of team `teamIdx` (team 0: the player
// first, then his allies). Template fields: "teamIdx", "forceAiTemplate".
#include "engine/scene/Component.h"

#include <string>

namespace horde {

class SpawnPos : public engine::Component {
public:
    int teamIdx = 0;
    std::string forceAiTemplate; // empty: the default AI template
};

template <class V> void visit(SpawnPos& s, V& v) {
    v("teamIdx", s.teamIdx);
    v("forceAiTemplate", s.forceAiTemplate);
}

} // namespace horde
