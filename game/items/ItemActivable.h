#pragma once
// Items authored as scene components: a base with the item's identity, and activables with
// charges and a cooldown that a button uses.
//
//   class Medkit : public ItemActivable { void Execute(IItemEffectTarget& p) override; };
//   kit->Initialize(button);      // full charges, ready at once
//   if (kit->CanUse(&p)) kit->Use(&p);
//
// maxCharges -1 means unlimited. A player without a live health component cannot use anything.
#include "engine/scene/Component.h"
#include "game/items/ItemCategory.h"

#include <string>

namespace horde {

class IItemEffectTarget;

class IUsable {
public:
    virtual ~IUsable() = default;
    virtual bool CanUse(IItemEffectTarget* player) = 0;
    virtual void Use(IItemEffectTarget* player) = 0;
};

class ItemBase : public engine::Component {
public:
    ItemCategory category = ItemCategory::Activable;
    std::string itemID = "medkit_basic";
    std::string displayName = "Med-Kit";
    std::string description;
    std::string icon;
};

class ItemActivable : public ItemBase, public IUsable {
public:
    int maxCharges = 1;
    float cooldownSeconds = 15.0f;
    std::string uiActivableTemplate;
    engine::Component* uiActivable = nullptr; // its button, when the HUD gave one

    virtual void Initialize(engine::Component* ui);
    bool CanUse(IItemEffectTarget* player) override;
    void Use(IItemEffectTarget* player) override;
    virtual void Execute(IItemEffectTarget& player) = 0;

    int ChargesLeft() const { return _chargesLeft; }

protected:
    float _lastUseTime = -1000.0f;
    int _chargesLeft = 1;
};

} // namespace horde
