/*
 * Logs each collected token and the end of a run before raising the matching event, so the log
 * entry precedes whatever the listeners do.
 */
#include "game/ui/merge/MergeSession.h"

#include "engine/log/Log.h"

namespace horde {

std::string ToString(const MergeableItemData& item) {
    return item.type + " x" + std::to_string(item.mult);
}

void MergeSession::CollectItem(const MergeableItemData& item) {
    engine::Log::Info("Merge : CollectItem " + ToString(item));
    onCollectItem.Invoke(item);
}

void MergeSession::EndSession() {
    engine::Log::Info("Merge : EndSession");
    onEndSession.Invoke();
}

} // namespace horde
