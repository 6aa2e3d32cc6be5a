/*
 * Shows a currency balance and sends coins flying towards it when currency is won. The number and
 * the coins are independent: save and inventory events retarget the number to the real balance,
 * while OnWinCurrency plans a burst and starts one Fly sequence per coin. Finished coins are
 * switched off under the flight container, where later flights pick them up again. UICoins feeds
 * OnWinCurrency from the run's wins and the idle rewards.
 */
#include "game/ui/widgets/UIPoppingCounter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/CoreController.h"
#include "game/items/AppInventoryController.h"
#include "game/meta/idle/IdleController.h"
#include "game/save/SavedDataController.h"
#include "game/toolkit/ui/UIMoveToTarget.h"
#include "game/ui/meta/UIMetaServices.h"

#include <algorithm>

namespace horde {

using VARN::Toolkit::UI::UIMoveToTarget;

// With 100 coins at most, 0.08 s and 0.8 s, a win of 250 gives 25 coins 0.032 s apart, and 5000
// gives 100 coins 0.008 s apart. Up to ten coins keep the full 0.08 s. A maxCoins below 1 counts
// as 1, so a plan has at least one coin, and a negative spacing becomes 0.
UIPoppingCounter::Plan UIPoppingCounter::PlanFlights(int64_t count, int maxCoins, float minDt,
                                                     float groupDuration) {
    Plan p;
    if (count > 9) {
        p.coins = static_cast<int>(std::min<int64_t>(std::max(maxCoins, 1), count / 10));
    }
    p.spacing = minDt;
    if (p.coins > 1) {
        p.spacing = std::min(p.spacing, groupDuration / static_cast<float>(p.coins));
    }
    p.spacing = std::max(p.spacing, 0.0f);
    return p;
}

double UIPoppingCounter::Now() const {
    return scene().clock().unscaledTime();
}

void UIPoppingCounter::Setup(UIAppLink* app) {
    app_ = app;
    // Drops the subscriptions of an earlier Setup, even when the new link has no meta services.
    subs_.Clear();
    const UIMetaServices* meta = app ? app->Meta() : nullptr;
    if (!meta) {
        return;
    }
    if (auto* save = meta->save.Get()) {
        subs_ += save->onStoredPlayerDataUpdated.Subscribe([this] { Retarget(); });
    }
    if (auto* inv = meta->inventory.Get()) {
        subs_ += inv->onInventoryChanged.Subscribe([this] { Retarget(); });
        if (auto* c = coinsCounter.get()) {
            // Init sets the starting balance; later changes go through SetTargetValue in Retarget.
            c->Init(inv->GetCurrencies());
        }
    }
}

void UIPoppingCounter::Retarget() {
    const UIMetaServices* meta = app_ ? app_->Meta() : nullptr;
    auto* inv = meta ? meta->inventory.Get() : nullptr;
    if (auto* c = coinsCounter.get(); c && inv) {
        c->SetTargetValue(inv->GetCurrencies());
    }
}

// Passing false hides nothing by itself; Update does that once hideDelay has passed since the last
// win.
void UIPoppingCounter::SetKeepVisible(bool v) {
    keepVisible = v;
    if (v) {
        if (engine::GameObject* g = visual.get()) {
            g->SetActive(true);
        }
    }
}

bool UIPoppingCounter::Visible() const {
    // Measured with hidingDelay, not the hideDelay used by Update: with the defaults this turns
    // false after 2.5 s, while the visual stays active until 3 s have passed.
    return gameObject().activeInHierarchy() && (keepVisible || Now() - lastShowTime <= hidingDelay);
}

// lastShowTime starts far in the past, so a visual that begins active is hidden on the first
// update unless it is kept visible or a win came first.
void UIPoppingCounter::Update() {
    if (keepVisible) {
        return;
    }
    if (engine::GameObject* g = visual.get(); g && g->activeSelf() && Now() - lastShowTime > hideDelay) {
        g->SetActive(false);
    }
}

void UIPoppingCounter::OnWinCurrency(int64_t count, engine::Transform* /*from*/) {
    // Done before the checks below, so even a count of zero or less shows the visual and restarts
    // the hide delay.
    lastShowTime = Now();
    if (engine::GameObject* g = visual.get()) {
        g->SetActive(true);
    }
    // Sequences stop with their object: a hidden counter only follows the balance.
    if (!gameObject().activeInHierarchy() || count <= 0) {
        return;
    }
    const Plan plan = PlanFlights(count, maxPoppingCoins, minPoppinCoinDT, maxPoppingCoinGroupDuration);
    const double now = Now();
    for (int i = 0; i < plan.coins; ++i) {
        // nextPoppingCoinMinTime outlives the call, so a second win during a burst queues behind
        // the first instead of overlapping it. For 25 coins from idle the delays are 0, 0.032,
        // 0.064 and so on up to about 0.77 s.
        const float delay = static_cast<float>(std::max(0.0, nextPoppingCoinMinTime - now));
        glm::vec2 offset{0.0f};
        if (i > 0) {
            const glm::vec3& d = maxPoppingCoinGroupDelta;
            offset = {(random_.NextFloat() * 2.0f - 1.0f) * d.x, (random_.NextFloat() * 2.0f - 1.0f) * d.y};
        }
        // Counted at launch, before the delay, so flying() includes coins still waiting; each
        // early exit in Fly has to take its coin off again.
        ++flying_;
        StartSequence(Fly(delay, offset));
        nextPoppingCoinMinTime = now + delay + plan.spacing;
    }
}

engine::Task UIPoppingCounter::Fly(float delay, glm::vec2 offset) {
    if (delay > 0.0f) {
        co_await engine::WaitRealSeconds{delay};
    }
    engine::ui::RectTransform* cont = poppingCurrencyCont.get();
    const engine::data::Template* tpl = poppingCurrencyTemplate.get();
    if (!cont || !tpl || !library) {
        --flying_;
        co_return;
    }
    UIMoveToTarget* coin = nullptr;
    // An inactive child is a coin that has finished its move, so it can be reused before a new one
    // is built.
    for (engine::GameObject* child : cont->gameObject().children()) {
        if (!child->activeSelf()) {
            if (auto* m = child->GetComponent<UIMoveToTarget>()) {
                coin = m;
                break;
            }
        }
    }
    if (!coin) {
        engine::GameObject* go = library->Instantiate(*tpl, scene(), &cont->gameObject());
        coin = go ? go->GetComponent<UIMoveToTarget>() : nullptr;
        if (!coin) {
            --flying_;
            co_return;
        }
        // The move must not begin by itself, because the target and start offset are only set
        // further down.
        coin->autoStart = false;
        coin->destroyOnEnd = true;
        const engine::Handle<UIPoppingCounter> self = handle<UIPoppingCounter>();
        // Switching the object off, rather than destroying it, is what lets the search above find
        // the coin again.
        coin->release = [](engine::GameObject& g) { g.SetActive(false); };
        // Subscribed only when a coin is built: a reused coin keeps its subscription, and a second
        // one would count its arrival twice. The handle, unlike a raw pointer, yields null once
        // the counter is gone.
        coinSubs_ += coin->onMoveDone.Subscribe([self] {
            if (UIPoppingCounter* c = self.Get()) {
                c->flying_ = std::max(0, c->flying_ - 1);
                c->onCoinArrived.Invoke();
            }
        });
    }
    // A slightly different arc for each coin.
    if (auto& keys = coin->xCurve.mutableKeys(); !keys.empty()) {
        keys.back().inTangent = random_.NextFloat() * 5.0f;
    }
    if (auto* rt = coin->GetComponent<engine::ui::RectTransform>()) {
        rt->anchorMin = rt->anchorMax = glm::vec2(0.5f);
        rt->anchoredPosition = offset;
    }
    coin->target = currencyTargetPos.target;
    coin->gameObject().SetActive(true);
    coin->StartMove();
}

void UICoins::Setup(UIAppLink* app) {
    // The base call comes first because it clears subs_; win subscriptions added before it would
    // be lost.
    UIPoppingCounter::Setup(app);
    if (CoreController* core = app ? app->Core() : nullptr) {
        subs_ += core->currenciesController.onWinCurrencies.Subscribe(
            [this](int count, engine::Transform* from) { OnWinCurrency(count, from); });
    }
    if (const UIMetaServices* meta = app ? app->Meta() : nullptr) {
        if (IdleController* idle = meta->idle.Get()) {
            subs_ += idle->onWinCurrenciesToShow.Subscribe(
                [this](int count, engine::Transform* from) { OnWinCurrency(count, from); });
        }
    }
}

} // namespace horde
