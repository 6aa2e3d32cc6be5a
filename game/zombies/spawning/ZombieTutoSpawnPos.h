#pragma once
// A fixed spawn point of the tutorial: its transform's position, an id the tutorial asks for,
// and an optional zombie template that replaces the weighted draw.
#include "engine/scene/Component.h"

#include <string>

namespace horde {

class ZombieTutoSpawnPos : public engine::Component {
public:
    std::string id;
    std::string forcedTemplate; // zombie template name; empty = the spawner's weighted draw
};

} // namespace horde
