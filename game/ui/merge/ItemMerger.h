#pragma once
// The owner's entry point to the merge board: starts sessions, adds tokens, switches automatic
// merging, and hands the session's notifications to its own listeners.
//
//   auto* merger = go->AddComponent<ItemMerger>();
//   board->SetupSection({merger});                   // the board becomes its controller
//   merger->AddCollectItemListener([](const MergeableItemData& d) { ... });
//   if (merger->CanStartNewSession()) { merger->StartMergeSession(); merger->AddItem(coin); }
//
// - A session hears the listeners the merger had when it started; listeners added later hear
//   the next session.
// - Without a controller every call does nothing and CanStartNewSession is false.
#include "engine/scene/Component.h"
#include "game/ui/merge/IMergeController.h"
#include "game/ui/merge/MergeableItemData.h"

#include <functional>
#include <memory>
#include <vector>

namespace horde {

class ItemMerger : public engine::Component {
public:
    using CollectListener = std::function<void(const MergeableItemData&)>;
    using EndListener = std::function<void()>;

    // The board; null detaches. The board must outlive its use here (it unbinds on destruction).
    void SetupController(IMergeController* c) { controller = c; }
    IMergeController* controller = nullptr;

    void AddCollectItemListener(CollectListener l);
    void AddEndMergeSessionListener(EndListener l);

    bool SessionRunning() const;
    bool CanStartNewSession() const;
    void StartMergeSession();
    void AddItem(const MergeableItemData& item);
    void AutoMode(bool autoMode);

private:
    std::vector<std::shared_ptr<CollectListener>> onCollectItem_;
    std::vector<std::shared_ptr<EndListener>> onEndMergeSession_;
};

} // namespace horde
