#pragma once
// A coin counter that coins fly into.
//
//   coins->Setup(app);                       // starts at the balance; follows every save
//   coins->OnWinCurrency(250, nullptr);      // 25 coins fly from the middle of the flight area
//
// Flights: 1 coin for up to 9 won, else min(maxPoppingCoins, count / 10); they leave
// minPoppinCoinDT apart, closer (maxPoppingCoinGroupDuration / n) for big groups. The first
// leaves from the centre of poppingCurrencyCont, the next ones from a random offset within
// maxPoppingCoinGroupDelta (x and y). Coins are copies of poppingCurrencyTemplate (a
// UIMoveToTarget) kept under the flight area and reused. Delays run on interface time, so a
// frozen game (victory, idle popup) does not hold coins back.
//
// Visibility: shown whenever coins are won; `visual` (when set) is hidden hideDelay seconds
// later unless kept visible. UICoins also animates the run's coin wins and the idle rewards.
#include "engine/data/Template.h"
#include "engine/data/TemplateRefs.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Task.h"
#include "engine/ui/RectTransform.h"
#include "game/toolkit/random/Random.h"
#include "game/toolkit/ui/UIIncrementableCounter.h"
#include "game/ui/UIAppLink.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace horde {

class UIPoppingCounter : public engine::Component {
public:
    engine::data::ComponentRef<VARN::Toolkit::UI::UIIncrementableCounter> coinsCounter;
    engine::data::TemplateRef poppingCurrencyTemplate;
    engine::data::ComponentRef<engine::ui::RectTransform> poppingCurrencyCont;
    engine::data::ComponentRef<engine::ui::RectTransform> currencyTargetPos;
    int maxPoppingCoins = 100;
    float minPoppinCoinDT = 0.08f;
    float maxPoppingCoinGroupDuration = 0.8f;
    glm::vec3 maxPoppingCoinGroupDelta{60.0f, 60.0f, 0.0f};
    engine::data::ObjectRef visual; // optional: what hides
    float hidingDelay = 2.5f;
    float hideDelay = 3.0f;
    bool keepVisible = false;
    double lastShowTime = -1.0e9;
    double nextPoppingCoinMinTime = 0.0;
    // Builds the flying coins (the interface sets it).
    const engine::data::TemplateLibrary* library = nullptr;
    engine::Event<> onCoinArrived;

    struct Plan {
        int coins = 1;
        float spacing = 0.0f;
    };
    // How many coins fly for `count` and how far apart they leave.
    static Plan PlanFlights(int64_t count, int maxCoins, float minDt, float groupDuration);

    virtual void Setup(UIAppLink* app);
    void OnWinCurrency(int64_t count, engine::Transform* from);
    void SetKeepVisible(bool v);
    bool Visible() const;
    // Coins started and not yet arrived.
    int flying() const { return flying_; }

    void Update() override;
    void OnDestroy() override {
        subs_.Clear();
        coinSubs_.Clear();
    }

protected:
    engine::SubscriptionBag subs_;
    UIAppLink* app_ = nullptr;

private:
    engine::Task Fly(float delay, glm::vec2 offset);
    void Retarget();
    double Now() const;
    VARN::Toolkit::Random random_{7};
    engine::SubscriptionBag coinSubs_;
    int flying_ = 0;
};

class UICoins : public UIPoppingCounter {
public:
    void Setup(UIAppLink* app) override;
};

template <class V> void visit(UIPoppingCounter& r, V& v) {
    v("coinsCounter", r.coinsCounter);
    v("poppingCurrencyTemplate", r.poppingCurrencyTemplate);
    v("poppingCurrencyCont", r.poppingCurrencyCont);
    v("currencyTargetPos", r.currencyTargetPos);
    v("maxPoppingCoins", r.maxPoppingCoins);
    v("minPoppinCoinDT", r.minPoppinCoinDT);
    v("maxPoppingCoinGroupDuration", r.maxPoppingCoinGroupDuration);
    v("maxPoppingCoinGroupDelta", r.maxPoppingCoinGroupDelta);
    v("visual", r.visual);
    v("hidingDelay", r.hidingDelay);
    v("hideDelay", r.hideDelay);
    v("keepVisible", r.keepVisible);
}

} // namespace horde
