#pragma once
// The merge board screen: tokens laid out on a circle; dragging a token onto a partner of the
// same kind and multiplier merges them (the survivor's multiplier triples); tapping collects.
// Each collected token is reported to the session, which ends when the board is empty.
//
//   board->slotTemplate = slotTpl.handle();  board->itemCont = cont;  board->collectTargetPos = target;
//   board->SetupSection({merger});           // hides the screen; binds the merger
//   merger->StartMergeSession();  merger->AddItem(token) ...
//
// Rules, every frame while a session runs:
// - Dragging a token pulls its partners within attractRadius towards it and merges with the
//   first within mergeRadius.
// - Automatic mode (AutoMode(true)) merges pair after pair, then collects everything.
// - Tapping a token that has a partner selects that pair (merged next in automatic mode, else
//   shown by the merge line); tapping one without a partner collects it (and, when nothing can
//   merge any more, all the others after it, smallest multiplier first).
// - Collection reports each token after slowCollectDelayBefore seconds, spaced by
//   slowCollectDelayAfter; taps during a collection are ignored. Hiding the screen pauses the
//   collection; showing it again resumes with the tokens not yet reported.
//
// Positions are in token space: the token container's local units, its centre at (0, 0). The
// merge line, when set, is a child of the container and is kept when the board is cleared.
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/pooling/ObjectTemplate.h"
#include "game/ui/merge/IMergeController.h"
#include "game/ui/merge/UIMergeableItemSlot.h"

#include <memory>
#include <optional>
#include <vector>

namespace horde {

class ItemMerger;
class MergeSession;

class UIItemsMerge : public engine::Component, public IMergeController {
public:
    struct MergePair {
        engine::Handle<UIMergeableItemSlot> slot1, slot2;
        // Both tokens still on the board.
        bool Valid() const { return Alive(slot1) && Alive(slot2); }
        static bool Alive(const engine::Handle<UIMergeableItemSlot>& h) {
            const UIMergeableItemSlot* s = h.Get();
            return s && !s->destroyed() && !s->gameObject().destroyed();
        }
    };

    engine::Handle<VARN::Toolkit::Pooling::ObjectTemplate> slotTemplate;
    engine::Handle<engine::ui::RectTransform> itemCont;
    engine::Handle<engine::ui::RectTransform> collectTargetPos;
    float radius = 220.0f;
    float mergeRadius = 40.0f;
    float attractRadius = 140.0f;
    engine::Handle<engine::ui::Image> mergeLine;
    engine::Handle<engine::anim::Animator> anim;
    // The object shown while a session runs; null: this component's own object.
    engine::Handle<engine::GameObject> screen;
    float slowCollectDelayBefore = 0.35f;
    float slowCollectDelayAfter = 0.15f;

    // Readable state.
    std::vector<engine::Handle<UIMergeableItemSlot>> CurrentItems;
    std::vector<engine::Handle<ItemMerger>> registeredMerger;
    bool fullAutoMode = false;
    bool autoMerge = false;
    bool collecting = false;
    std::vector<engine::Handle<UIMergeableItemSlot>> collectingList;
    engine::Handle<UIMergeableItemSlot> mergingSlot;
    std::optional<MergePair> forcedMergePair;

    // Binds each merger not yet bound to this board, and hides the screen.
    void SetupSection(const std::vector<ItemMerger*>& mergers);

    // IMergeController.
    MergeSession* CurrentMergeSession() const override { return session_.get(); }
    bool CanStartNewSession() const override { return session_ == nullptr; }
    void StartMergeSession(std::shared_ptr<MergeSession> mergeSession) override;
    void AddItem(const MergeableItemData& item) override;
    void AutoMode(bool autoMode) override { fullAutoMode = autoMode; }

    // Targets on the circle for the current tokens (360 div n degrees apart).
    void RefreshItemsPos();
    // The first token `slot` can merge with, or null.
    UIMergeableItemSlot* GetMergeableSlot(const UIMergeableItemSlot& slot) const;
    // The tapped pair when still valid, else the first token with a partner and that partner;
    // an invalid pair when nothing can merge.
    MergePair GetMergeablePair();
    void TryCollectSlot(UIMergeableItemSlot* slot);
    void CollectAll();

    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::GameObject& ScreenObject() const;
    void ShowScreen(bool show);
    void SetTrigger(const char* name);
    void StartCollecting(std::vector<engine::Handle<UIMergeableItemSlot>> list);
    engine::Task CollectSequence();
    std::vector<engine::Handle<UIMergeableItemSlot>> SortedByMultDescending() const;
    void Remove(const UIMergeableItemSlot* slot);
    void PruneItems();
    void UpdateMergeLine(const MergePair& pair);
    glm::vec2 CollectTargetInTokenSpace() const;

    std::shared_ptr<MergeSession> session_;
};

} // namespace horde
