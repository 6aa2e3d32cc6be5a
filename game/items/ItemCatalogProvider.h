#pragma once
// The run's item assets, for components that need them at run time (the equipment finds its
// starting items here, names given by the game resolve to items here).
//
//   scene.CreateObject("Items")->AddComponent<ItemCatalogProvider>()->catalog = content.items.get();
//   const ItemCatalog* items = ItemCatalogProvider::Catalog();   // null without a provider
#include "game/items/ItemCatalog.h"
#include "game/toolkit/UniqueInstance.h"

namespace horde {

class ItemCatalogProvider : public VARN::Toolkit::UniqueInstance<ItemCatalogProvider> {
public:
    const ItemCatalog* catalog = nullptr; // must outlive the scene

    static const ItemCatalog* Catalog() { return HasInstance() ? Instance()->catalog : nullptr; }
};

} // namespace horde
