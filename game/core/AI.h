#pragma once
// An allied character with no behaviour of its own yet: it logs its set-up and start.
//
//   AI* ai = AI::Create(scene, parent, "AI");   // TeamHandler, Character, AI and a body tinted
//                                               // by its team (TeamMaterialRenderer)
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

#include <string>

namespace horde {

class Character;

class AI : public engine::Component {
public:
    Character* character = nullptr;

    // Builds an AI object under `parent` (which should sit below a CoreDefProvider).
    static AI* Create(engine::Scene& scene, engine::GameObject* parent, const std::string& name);

    void Awake() override;

private:
    engine::SubscriptionBag subs_;
};

} // namespace horde
