/*
 * Pins down how Event behaves when its list of callbacks changes during use. Invoke calls
 * subscribers in the order they were added, and the tests subscribe, unsubscribe, destroy the
 * event or throw from inside a callback. A Subscription removes one callback and can outlive its
 * event, while Connect is used for callbacks that need no such handle.
 */
#include "engine/event/Event.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using engine::Event;
using engine::Subscription;

TEST(Event, RunsInSubscriptionOrderAndDoesNothingWithoutSubscribers) {
    Event<int> e;
    e.Invoke(1); // nobody: nothing
    std::vector<int> calls;
    // Each callback records value * 10 + its own number, so 41, 42, 43 shows the argument and the
    // order together.
    Subscription a = e.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
    Subscription b = e.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    // Nothing is kept for this callback, so it stays until Clear or the end of the event.
    e.Connect([&](int v) { calls.push_back(v * 10 + 3); });
    e(4);
    EXPECT_EQ(calls, (std::vector<int>{41, 42, 43}));
    EXPECT_EQ(e.SubscriberCount(), 3u);
    a.Reset();
    EXPECT_EQ(e.SubscriberCount(), 2u);
    EXPECT_FALSE(a.Active());
    EXPECT_TRUE(b.Active());
    e.Clear();
    EXPECT_FALSE(b.Active()) << "a cleared event calls nobody";
    calls.clear();
    e(1);
    EXPECT_TRUE(calls.empty());
}

TEST(Event, UnsubscribingInsideACallbackIsSafe) {
    Event<> e;
    std::vector<int> calls;
    // Declared before the callbacks so that the first one can reset itself and the third by
    // reference.
    Subscription first, second, third;
    first = e.Subscribe([&] {
        calls.push_back(1);
        first.Reset(); // itself
        third.Reset(); // a later one: not called any more
    });
    second = e.Subscribe([&] { calls.push_back(2); });
    third = e.Subscribe([&] { calls.push_back(3); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{2}));
}

TEST(Event, SubscribingInsideACallbackTakesEffectNextInvoke) {
    Event<> e;
    int late = 0;
    std::vector<Subscription> subs;
    subs.push_back(e.Subscribe([&] {
        // The first Invoke adds one callback and does not run it. The second runs that one and
        // adds another, so late becomes 1, not 2.
        if (subs.size() < 50) { // growing the list while it is walked
            subs.push_back(e.Subscribe([&] { ++late; }));
        }
    }));
    e.Invoke();
    EXPECT_EQ(late, 0);
    e.Invoke();
    EXPECT_EQ(late, 1);
}

TEST(Event, SubscriptionOutlivesEventAndEventMayDieInsideItsCallback) {
    Subscription s;
    {
        Event<int> e;
        s = e.Subscribe([](int) {});
        EXPECT_TRUE(s.Active());
    }
    EXPECT_FALSE(s.Active());
    s.Reset(); // no crash on a dead event

    auto owner = std::make_unique<Event<>>();
    int after = 0;
    // The callback destroys the event that is calling it, so Invoke must not depend on the event's
    // own members from here on.
    owner->Connect([&] { owner.reset(); });
    owner->Connect([&] { ++after; });
    owner->Invoke();
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(after, 1) << "the list in progress finishes";
}

TEST(Event, MovedFromEventAndThrowingCallbackLeaveItUsable) {
    Event<> a;
    int n = 0;
    Subscription s = a.Subscribe([&] { ++n; });
    // The subscription follows the list into b: a.Invoke adds nothing and b.Invoke makes n equal
    // to 1.
    Event<> b(std::move(a));
    a.Invoke(); // moved-from: empty
    EXPECT_EQ(a.SubscriberCount(), 0u);
    b.Invoke();
    EXPECT_EQ(n, 1);
    // A moved-from event accepts new subscribers: 1 + 10 = 11, with the old callback not run
    // again.
    Subscription fresh = a.Subscribe([&] { n += 10; });
    a.Invoke();
    EXPECT_EQ(n, 11);

    Event<> thrower;
    Subscription t = thrower.Subscribe([] { throw std::runtime_error("x"); });
    EXPECT_THROW(thrower.Invoke(), std::runtime_error);
    t.Reset(); // removal must really happen once the failed Invoke unwound
    EXPECT_EQ(thrower.SubscriberCount(), 0u);
    EXPECT_NO_THROW(thrower.Invoke());
}

} // namespace
