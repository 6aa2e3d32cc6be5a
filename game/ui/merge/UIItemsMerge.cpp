#include "game/ui/merge/UIItemsMerge.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ui/merge/ItemMerger.h"
#include "game/ui/merge/MergeSession.h"

#include <algorithm>
#include <cmath>

namespace horde {

using SlotHandle = engine::Handle<UIMergeableItemSlot>;

// Can be called again with more mergers: one already registered is neither bound nor listed twice,
// and mergers that no longer exist are dropped at the end.
void UIItemsMerge::SetupSection(const std::vector<ItemMerger*>& mergers) {
    ShowScreen(false);
    for (ItemMerger* m : mergers) {
        if (!m) {
            continue;
        }
        const auto h = m->handle<ItemMerger>();
        if (std::find(registeredMerger.begin(), registeredMerger.end(), h) == registeredMerger.end()) {
            m->SetupController(this);
            registeredMerger.push_back(h);
        }
    }
    std::erase_if(registeredMerger, [](const engine::Handle<ItemMerger>& h) { return h.Get() == nullptr; });
}

void UIItemsMerge::StartMergeSession(std::shared_ptr<MergeSession> mergeSession) {
    engine::Log::Debug("UIMerge : StartMergeSession");
    session_ = std::move(mergeSession);
    collecting = false;
    autoMerge = false;
    StopAllSequences();
    collectingList.clear();
    forcedMergePair.reset();
    mergingSlot.Reset();
    CurrentItems.clear();
    if (auto* cont = itemCont.Get()) {
        const engine::GameObject* line = mergeLine.Get() ? &mergeLine.Get()->gameObject() : nullptr;
        for (engine::GameObject* child : cont->gameObject().children()) {
            if (child != line) {
                scene().Destroy(child);
            }
        }
    }
    ShowScreen(true);
    SetTrigger("Start");
}

void UIItemsMerge::AddItem(const MergeableItemData& item) {
    auto* cont = itemCont.Get();
    if (!cont) {
        engine::Log::Warning("UIItemsMerge on " + gameObject().name() + " has no token container; token " +
                             ToString(item) + " dropped");
        return;
    }
    if (item.type.empty()) {
        engine::Log::Warning("Merge token with no kind (picture \"" + item.sprite + "\")");
    }
    // The item's own template takes precedence over the board's default; with neither, the token
    // is dropped.
    const VARN::Toolkit::Pooling::ObjectTemplate* tpl =
        item.customSlot ? item.customSlot : slotTemplate.Get();
    if (!tpl) {
        engine::Log::Warning("UIItemsMerge on " + gameObject().name() + " has no token template; token " +
                             ToString(item) + " dropped");
        return;
    }
    engine::GameObject* go = tpl->Build(scene(), &cont->gameObject());
    auto* slot = go ? go->GetComponent<UIMergeableItemSlot>() : nullptr;
    if (!slot) {
        engine::Log::Warning("Token template " + tpl->name() + " has no UIMergeableItemSlot; token " +
                             ToString(item) + " dropped");
        if (go) {
            scene().Destroy(go);
        }
        return;
    }
    slot->Setup(item);
    slot->Refresh();
    const SlotHandle h = slot->handle<UIMergeableItemSlot>();
    // Captures handles, not pointers, so a tap after the board or the token is gone does nothing;
    // TryCollectSlot accepts the null.
    slot->onTryCollect.Connect([self = handle<UIItemsMerge>(), h] {
        if (auto* board = self.Get()) {
            board->TryCollectSlot(h.Get());
        }
    });
    CurrentItems.push_back(h);
    RefreshItemsPos();
}

void UIItemsMerge::RefreshItemsPos() {
    PruneItems();
    const int n = static_cast<int>(CurrentItems.size());
    if (n == 0) {
        return;
    }
    // Integer division: seven tokens get 51 degrees each, the last one stands at 306, and the gap
    // back to the first is 54.
    const int step = 360 / n; // whole degrees
    for (int i = 0; i < n; ++i) {
        const float a = glm::radians(static_cast<float>(step * i));
        CurrentItems[i].Get()->SetTargetPos({radius * std::cos(a), radius * std::sin(a)});
    }
}

// Returns the first match in the order of CurrentItems. Alive is tested first, so a vanished token
// is not dereferenced.
UIMergeableItemSlot* UIItemsMerge::GetMergeableSlot(const UIMergeableItemSlot& slot) const {
    for (const SlotHandle& h : CurrentItems) {
        UIMergeableItemSlot* other = h.Get();
        if (MergePair::Alive(h) && slot.CanMerge(*other)) {
            return other;
        }
    }
    return nullptr;
}

// A pair chosen by tapping wins for as long as it is valid and is forgotten afterwards; otherwise
// the first match in list order is used. The result may be an invalid pair, which callers test
// with Valid.
UIItemsMerge::MergePair UIItemsMerge::GetMergeablePair() {
    if (forcedMergePair) {
        if (forcedMergePair->Valid()) {
            return *forcedMergePair;
        }
        forcedMergePair.reset();
    }
    for (const SlotHandle& h : CurrentItems) {
        UIMergeableItemSlot* s = h.Get();
        if (!MergePair::Alive(h)) {
            continue;
        }
        if (UIMergeableItemSlot* partner = GetMergeableSlot(*s)) {
            return {h, partner->handle<UIMergeableItemSlot>()};
        }
    }
    return {};
}

// A tap on a token with a partner merely records the pair; Update draws its line and moves it when
// autoMerge is on. A token without partner is collected alone while other pairs remain, and
// together with the whole board when none do.
void UIItemsMerge::TryCollectSlot(UIMergeableItemSlot* slot) {
    if (collecting || !slot) {
        return;
    }
    if (UIMergeableItemSlot* partner = GetMergeableSlot(*slot)) {
        forcedMergePair =
            MergePair{slot->handle<UIMergeableItemSlot>(), partner->handle<UIMergeableItemSlot>()};
        return;
    }
    const SlotHandle tapped = slot->handle<UIMergeableItemSlot>();
    if (!GetMergeablePair().Valid()) {
        auto list = SortedByMultDescending();
        // Collection takes from the back: for 9, 3, 1 with 3 tapped the list becomes 9, 1, 3, so
        // the order is 3, 1, 9.
        std::erase(list, tapped);
        list.push_back(tapped); // taken first
        StartCollecting(std::move(list));
    } else {
        StartCollecting({tapped});
    }
}

// While pairs remain this only switches on autoMerge; Update calls it again once no pair is left,
// and then the collecting starts, smallest multiplier first.
void UIItemsMerge::CollectAll() {
    if (collecting) {
        return;
    }
    if (!GetMergeablePair().Valid()) {
        StartCollecting(SortedByMultDescending());
    } else {
        autoMerge = true;
    }
}

void UIItemsMerge::Update() {
    if (!session_) {
        return;
    }
    // Removes vanished tokens first, so the drag scan below can use each handle without a null
    // test.
    PruneItems();
    if (fullAutoMode) {
        autoMerge = true;
    }
    mergingSlot.Reset();
    // Runs after the fullAutoMode switch on purpose of order: a dragged token turns autoMerge off
    // for this frame even in that mode, so the player's hand wins.
    for (const SlotHandle& h : CurrentItems) {
        if (h.Get()->Dragging) {
            mergingSlot = h;
            autoMerge = false;
            break;
        }
    }
    const MergePair pair = GetMergeablePair();
    if (mergingSlot.IsNull() && autoMerge) {
        if (!pair.Valid()) {
            CollectAll();
        } else {
            // The first token of the pair travels to the second and counts as the moving one, so
            // the loop below merges them once they are close enough.
            pair.slot1.Get()->SetTargetPos(pair.slot2.Get()->position());
            mergingSlot = pair.slot1;
        }
    }
    UpdateMergeLine(pair);
    UIMergeableItemSlot* moving = mergingSlot.Get();
    if (!moving) {
        return;
    }
    for (size_t i = 0; i < CurrentItems.size(); ++i) {
        UIMergeableItemSlot* other = CurrentItems[i].Get();
        if (!MergePair::Alive(CurrentItems[i]) || !moving->CanMerge(*other)) {
            continue;
        }
        const float d = glm::distance(moving->position(), other->position());
        // The moving token absorbs the other and stays in CurrentItems; the other leaves it. The
        // loop must stop here, since the erase shifts the indices and the merge changes what the
        // moving token can match.
        if (d < mergeRadius) {
            moving->MergeWith(*other);
            CurrentItems.erase(CurrentItems.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        if (d < attractRadius) {
            other->SetTargetPos(moving->position());
        }
    }
}

// Hiding the board can interrupt a collection. The sequence is started afresh and goes on with
// what is left in collectingList.
void UIItemsMerge::OnEnable() {
    if (collecting) {
        StartSequence(CollectSequence());
    }
}

void UIItemsMerge::OnDestroy() {
    for (const auto& h : registeredMerger) {
        // A merger that has since been bound to another controller keeps it; the others must not
        // be left pointing at this board.
        if (ItemMerger* m = h.Get(); m && m->controller == this) {
            m->SetupController(nullptr);
        }
    }
}

// Falls back to the board's own object when no separate screen is set, so showing and hiding then
// switches the board itself.
engine::GameObject& UIItemsMerge::ScreenObject() const {
    engine::GameObject* s = screen.Get();
    return s ? *s : gameObject();
}

void UIItemsMerge::ShowScreen(bool show) {
    ScreenObject().SetActive(show);
}

void UIItemsMerge::SetTrigger(const char* name) {
    if (auto* a = anim.Get()) {
        a->SetTrigger(name);
    }
}

void UIItemsMerge::StartCollecting(std::vector<SlotHandle> list) {
    collectingList = std::move(list);
    // Set at once, so further taps and CollectAll calls are ignored until the sequence has
    // finished.
    collecting = true;
    StartSequence(CollectSequence());
}

engine::Task UIItemsMerge::CollectSequence() {
    collecting = true;
    while (!collectingList.empty()) {
        // The token leaves the list only once reported, so a pause (screen hidden) resumes with it.
        const SlotHandle h = collectingList.back();
        UIMergeableItemSlot* token = h.Get();
        if (!MergePair::Alive(h)) {
            collectingList.pop_back();
            continue;
        }
        token->SetTargetPos(CollectTargetInTokenSpace());
        token->OnStartCollect();
        co_await engine::WaitSeconds(slowCollectDelayBefore);
        collectingList.pop_back();
        // Looked up again because the token may have been destroyed during the wait; it is then
        // skipped without a report.
        if ((token = h.Get()) != nullptr) {
            if (session_) {
                session_->CollectItem(token->data);
            }
            Remove(token);
            token->OnCollect();
        }
        if (!collectingList.empty()) {
            co_await engine::WaitSeconds(slowCollectDelayAfter);
        }
    }
    collecting = false;
    PruneItems();
    // Collecting a single token while others remain leaves the session running.
    if (CurrentItems.empty() && session_) {
        // The local pointer keeps the session alive while its listeners run, even if one of them
        // replaces session_.
        const std::shared_ptr<MergeSession> ended = session_;
        ended->EndSession();
        // A listener may already have started the next session.
        if (session_ == ended) {
            session_.reset();
        }
        SetTrigger("End");
    }
}

std::vector<SlotHandle> UIItemsMerge::SortedByMultDescending() const {
    std::vector<SlotHandle> list;
    for (const SlotHandle& h : CurrentItems) {
        if (MergePair::Alive(h)) {
            list.push_back(h);
        }
    }
    // Stable, so equal multipliers keep their order in CurrentItems; taken from the back, the
    // later one of them goes first.
    std::stable_sort(list.begin(), list.end(), [](const SlotHandle& a, const SlotHandle& b) {
        return a.Get()->data.mult > b.Get()->data.mult;
    });
    return list;
}

void UIItemsMerge::Remove(const UIMergeableItemSlot* slot) {
    std::erase_if(CurrentItems,
                  [slot](const SlotHandle& h) { return !MergePair::Alive(h) || h.Get() == slot; });
}

void UIItemsMerge::PruneItems() {
    std::erase_if(CurrentItems, [](const SlotHandle& h) { return !MergePair::Alive(h); });
}

// An incomplete pair switches the line off, which also covers frames without any match.
void UIItemsMerge::UpdateMergeLine(const MergePair& pair) {
    engine::ui::Image* line = mergeLine.Get();
    if (!line) {
        return;
    }
    const UIMergeableItemSlot* a = pair.slot1.Get();
    const UIMergeableItemSlot* b = pair.slot2.Get();
    if (!a || !b) {
        line->SetEnabled(false);
        return;
    }
    line->SetEnabled(true);
    auto* rt = line->rectTransform();
    if (!rt) {
        return;
    }
    const glm::vec2 p1 = a->position(), p2 = b->position();
    const glm::vec2 d = p2 - p1;
    // For tokens at (0, 0) and (100, 0) the line becomes 100 long, turned by -90 degrees and
    // placed at (50, 0).
    rt->sizeDelta.y = glm::length(d);
    // Signed angle from up to the pair, counter-clockwise positive.
    rt->rotation = glm::degrees(std::atan2(-d.x, d.y));
    rt->anchoredPosition = (p1 + p2) * 0.5f;
}

// Goes through screen space because target and container may have different parents. Subtracting
// the container's centre gives the centre-based coordinates that token positions use; without
// target or container the tokens gather at (0, 0), the middle of the ring.
glm::vec2 UIItemsMerge::CollectTargetInTokenSpace() const {
    const auto* cont = itemCont.Get();
    const auto* target = collectTargetPos.Get();
    if (!cont || !target) {
        return glm::vec2(0.0f);
    }
    const glm::vec2 screenPos = engine::ui::Apply(target->localToScreen(), target->rect().center());
    return cont->ScreenToLocal(screenPos) - cont->rect().center();
}

} // namespace horde
