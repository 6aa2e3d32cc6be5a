#include "game/ui/merge/MergeSession.h"

#include "engine/log/Log.h"

namespace horde {

std::string ToString(const MergeableItemData& item) {
    return item.type + " x" + std::to_string(item.mult);
}

void MergeSession::CollectItem(const MergeableItemData& item) {
    engine::Log::Debug("Merge : CollectItem " + ToString(item));
    onCollectItem.Invoke(item);
}

void MergeSession::EndSession() {
    engine::Log::Debug("Merge : EndSession");
    onEndSession.Invoke();
}

} // namespace horde
