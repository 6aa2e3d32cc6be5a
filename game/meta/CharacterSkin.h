#pragma once
// Component at the root of a character-skin object; remembers the skin it shows and its animator.
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/meta/PlayerSkinDef.h"

namespace horde {

class CharacterSkin : public engine::Component {
public:
    // The skin's animator, when the template has one.
    engine::Handle<engine::anim::Animator> anim;

    void Setup(const PlayerSkinDef* def) { skinDef_ = def; }
    const PlayerSkinDef* SkinDef() const { return skinDef_; }

private:
    const PlayerSkinDef* skinDef_ = nullptr;
};

} // namespace horde
