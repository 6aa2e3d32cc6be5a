#pragma once
// Component at the root of a character-skin object; remembers the skin it shows.
#include "engine/scene/Component.h"
#include "game/meta/PlayerSkinDef.h"

namespace horde {

class CharacterSkin : public engine::Component {
public:
    void Setup(const PlayerSkinDef* def) { skinDef_ = def; }
    const PlayerSkinDef* SkinDef() const { return skinDef_; }

private:
    const PlayerSkinDef* skinDef_ = nullptr;
};

} // namespace horde
