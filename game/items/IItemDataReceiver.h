#pragma once
// Implemented by components of an item's live object that configure themselves from the item
// (the weapon takes its damage, rate, magazine, range and reload time here).
#include "game/items/ItemDef.h"

namespace horde {

class IItemDataReceiver {
public:
    virtual ~IItemDataReceiver() = default;
    virtual void InitFromItemData(const ItemDef& itemDef) = 0;
};

} // namespace horde
