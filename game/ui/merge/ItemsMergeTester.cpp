/*
 * Forwards test actions to a merger held by handle, doing nothing once that merger is gone; a
 * start request is also dropped while the board refuses new sessions, and its item with it.
 */
#include "game/ui/merge/ItemsMergeTester.h"

#include "game/ui/merge/ItemMerger.h"

namespace horde {

void ItemsMergeTester::StartMergeSession(const MergeableItemData& item) {
    ItemMerger* m = merger.Get();
    if (!m || !m->CanStartNewSession()) {
        return;
    }
    m->StartMergeSession();
    AddItem(item);
}

void ItemsMergeTester::AddItem(const MergeableItemData& item) {
    if (ItemMerger* m = merger.Get()) {
        MergeableItemData copy = item;
        m->AddItem(copy);
    }
}

} // namespace horde
