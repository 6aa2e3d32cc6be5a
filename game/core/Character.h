#pragma once
// A fighter on the player's side (the player or an allied AI): a team, a skin and the set-up
// and start notifications.
//
//   character->Setup(forcedSkin);   // forced skin, else the default one; then onSetup
//   character->Go();                // Started = true; onGo
#include "engine/event/Event.h"
#include "engine/scene/Handle.h"
#include "game/core/CoreBehaviour.h"
#include "game/meta/CharacterSkin.h"
#include "game/meta/PlayerSkinDef.h"

namespace horde {

class TeamController;
class TeamHandler;

class Character : public CoreBehaviour {
public:
    const PlayerSkinDef* defaultSkin = nullptr;
    TeamHandler* teamHandler = nullptr;          // on the same object
    engine::GameObject* skinContainer = nullptr; // a child of this object

    bool Started = false;
    engine::Event<> onSetup;
    engine::Event<> onGo;
    // Raised by UpdateSkin with the skin put on (the first-person arms dress in it).
    engine::Event<const PlayerSkinDef&> onSkinChanged;

    CharacterSkin* CurrentSkin() const { return currentSkin_.Get(); }
    int TeamIdx() const;

    // Applies `forceSkin` when given, else `defaultSkin` when set; then raises onSetup.
    void Setup(const PlayerSkinDef* forceSkin);
    // Replaces the skin under skinContainer with the skin's template for this team, taken from
    // the object pools (CharacterSkinTemplates); the skins it replaces go back to them. Without a
    // container, or a template (logged by the skin), the current skin is only removed.
    void UpdateSkin(const PlayerSkinDef& skin);
    void Go();

    void Awake() override;

private:
    engine::Handle<CharacterSkin> currentSkin_;
};

} // namespace horde
