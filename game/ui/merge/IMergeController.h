#pragma once
// The board behind an ItemMerger.
#include "game/ui/merge/MergeableItemData.h"

#include <memory>

namespace horde {

class MergeSession;

class IMergeController {
public:
    virtual ~IMergeController() = default;
    // The running session; null when idle.
    virtual MergeSession* CurrentMergeSession() const = 0;
    virtual bool CanStartNewSession() const = 0;
    // Starts `session` on the board (a running one is replaced and the board cleared).
    virtual void StartMergeSession(std::shared_ptr<MergeSession> session) = 0;
    virtual void AddItem(const MergeableItemData& item) = 0;
    virtual void AutoMode(bool autoMode) = 0;
};

} // namespace horde
