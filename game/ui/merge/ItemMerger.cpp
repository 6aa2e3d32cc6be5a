#include "game/ui/merge/ItemMerger.h"

#include "engine/log/Log.h"
#include "game/ui/merge/MergeSession.h"

namespace horde {

void ItemMerger::AddCollectItemListener(CollectListener l) {
    // An empty std::function is refused here, since calling one later would throw.
    if (l) {
        onCollectItem_.push_back(std::make_shared<CollectListener>(std::move(l)));
    }
}

void ItemMerger::AddEndMergeSessionListener(EndListener l) {
    if (l) {
        onEndMergeSession_.push_back(std::make_shared<EndListener>(std::move(l)));
    }
}

bool ItemMerger::SessionRunning() const {
    return controller && controller->CurrentMergeSession() != nullptr;
}

bool ItemMerger::CanStartNewSession() const {
    return controller && controller->CanStartNewSession();
}

void ItemMerger::StartMergeSession() {
    if (!controller) {
        return;
    }
    engine::Log::Debug("Merge : StartMergeSession");
    auto session = std::make_shared<MergeSession>(this);
    // The session keeps the listeners of this moment.
    for (const auto& l : onCollectItem_) {
        session->onCollectItem.Connect([l](const MergeableItemData& d) { (*l)(d); });
    }
    for (const auto& l : onEndMergeSession_) {
        session->onEndSession.Connect([l] { (*l)(); });
    }
    controller->StartMergeSession(std::move(session));
}

void ItemMerger::AddItem(const MergeableItemData& item) {
    if (!controller) {
        return;
    }
    engine::Log::Debug("Merge : AddItem " + ToString(item));
    controller->AddItem(item);
}

void ItemMerger::AutoMode(bool autoMode) {
    if (controller) {
        controller->AutoMode(autoMode);
    }
}

} // namespace horde
