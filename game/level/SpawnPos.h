#pragma once
// Marks a start point inside a section for a character of team `teamIdx`.
#include "engine/scene/Component.h"

#include <string>

namespace horde {

class SpawnPos : public engine::Component {
public:
    int teamIdx = 0;
    std::string forceAiTemplate; // empty: the default AI template
};

} // namespace horde
