#pragma once
// Author tool: drives a merger from screen controls (a button per action).
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ui/merge/MergeableItemData.h"

namespace horde {

class ItemMerger;

class ItemsMergeTester : public engine::Component {
public:
    engine::Handle<ItemMerger> merger;
    // Starts a session on the merger when it can start one, then adds `item`.
    void StartMergeSession(const MergeableItemData& item);
    // Adds a copy of `item`.
    void AddItem(const MergeableItemData& item);
};

} // namespace horde
