#pragma once
// One run of the merge board and the notifications of that run.
#include "engine/event/Event.h"
#include "game/ui/merge/MergeableItemData.h"

namespace horde {

class ItemMerger;

class MergeSession {
public:
    explicit MergeSession(ItemMerger* merger) : merger(merger) {}

    ItemMerger* merger; // the merger that started it (may be gone; the board never uses it)
    engine::Event<const MergeableItemData&> onCollectItem;
    engine::Event<> onEndSession;

    // Logs "Merge : CollectItem <item>" and raises onCollectItem.
    void CollectItem(const MergeableItemData& item);
    // Logs "Merge : EndSession" and raises onEndSession.
    void EndSession();
};

} // namespace horde
