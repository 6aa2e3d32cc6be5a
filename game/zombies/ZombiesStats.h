#pragma once
// A debug read-out of a zombie registry: every frame, the number of listed zombies in total
// and in each culling state, written into a rich-text label as
// "Zombies : N<br>- Visible Near : N<br>- Visible Far : N<br>- Hidden : N ".
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace engine::ui {
class Text;
}

namespace horde {

class ZombiesController;

class ZombiesStats : public engine::Component {
public:
    engine::Handle<ZombiesController> controller;
    engine::Handle<engine::ui::Text> text;

    // The read-out for the registry's current zombies (what Update writes).
    const std::string& Format();
    void Update() override;

private:
    std::string buffer_; // reused, so the read-out allocates nothing once it has grown
};

} // namespace horde
