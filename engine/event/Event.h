#pragma once
// Multicast notifications.
//
//   engine::Event<int> onWaveStarted;
//   engine::Subscription s = onWaveStarted.Subscribe([](int wave) { ... });
//   onWaveStarted.Invoke(3);   // runs callbacks synchronously, in subscription order
//
// - Invoking with no subscriber does nothing.
// - A Subscription unsubscribes when destroyed or Reset(); it may outlive the event safely.
// - Subscribing or unsubscribing inside a callback is safe: callbacks added during an Invoke
//   run from the next Invoke on; callbacks removed during an Invoke are not called after removal.
// - `Connect` subscribes for the event's lifetime (no token), for owner-internal wiring.
// - A moved-from event is empty: invoking it does nothing, subscribing to it starts afresh.
// - An exception thrown by a callback propagates to the caller of Invoke and leaves the event
//   usable; the remaining callbacks of that Invoke are skipped.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventCore {
    virtual ~EventCore() = default;
    virtual void Remove(uint64_t id) = 0;
    virtual bool Contains(uint64_t id) const = 0;
};
} // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, uint64_t id) : core_(std::move(core)), id_(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : core_(std::move(o.core_)), id_(o.id_) { o.id_ = 0; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            core_ = std::move(o.core_);
            id_ = o.id_;
            o.id_ = 0;
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (id_ != 0) {
            if (auto core = core_.lock()) {
                core->Remove(id_);
            }
            id_ = 0;
        }
        core_.reset();
    }
    // Whether the callback is still subscribed (false after Reset, the event's death or Clear).
    bool Active() const {
        if (id_ == 0) {
            return false;
        }
        auto core = core_.lock();
        return core && core->Contains(id_);
    }

private:
    std::weak_ptr<detail::EventCore> core_;
    uint64_t id_ = 0;
};

// Holds several subscriptions; all end together with it.
class SubscriptionBag {
public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { subs_.clear(); }
    size_t size() const { return subs_.size(); }

private:
    std::vector<Subscription> subs_;
};

template <class... Args> class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() : core_(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // A null callback is ignored (the token it returns is inactive).
    [[nodiscard]] Subscription Subscribe(Callback cb) {
        if (!cb) {
            return {};
        }
        uint64_t id = EnsureCore().Add(std::move(cb));
        return Subscription(core_, id);
    }
    // Subscribes for as long as the event lives.
    void Connect(Callback cb) {
        if (cb) {
            EnsureCore().Add(std::move(cb));
        }
    }

    void Invoke(Args... args) const {
        if (!core_ || core_->entries.empty()) {
            return;
        }
        // Keep the core alive if a callback destroys the event's owner.
        std::shared_ptr<Core> keep = core_;
        Core& core = *keep;
        const uint64_t lastId = core.nextId - 1;
        struct Depth {
            Core& core;
            explicit Depth(Core& c) : core(c) { ++core.depth; }
            ~Depth() {
                if (--core.depth == 0 && core.dirty) {
                    std::erase_if(core.entries, [](const Entry& en) { return en.id == 0; });
                    core.dirty = false;
                }
            }
        } depth(core);
        for (size_t i = 0; i < core.entries.size(); ++i) {
            auto& e = core.entries[i];
            if (e.id == 0 || e.id > lastId) {
                continue;
            }
            // A deque keeps element addresses while callbacks subscribe more; removed entries
            // keep their callback until the outermost Invoke ends, so one may remove itself.
            e.callback(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    size_t SubscriberCount() const {
        size_t n = 0;
        if (core_) {
            for (auto& e : core_->entries) {
                n += e.id != 0 ? 1 : 0;
            }
        }
        return n;
    }
    // Drops every subscriber (their tokens become inactive no-ops).
    void Clear() {
        if (!core_) {
            return;
        }
        for (auto& e : core_->entries) {
            e.id = 0;
        }
        core_->dirty = true;
        if (core_->depth == 0) {
            core_->entries.clear();
            core_->dirty = false;
        }
    }

private:
    struct Entry {
        uint64_t id;
        Callback callback;
    };
    struct Core final : detail::EventCore {
        std::deque<Entry> entries;
        uint64_t nextId = 1;
        int depth = 0;
        bool dirty = false;
        uint64_t Add(Callback cb) {
            uint64_t id = nextId++;
            entries.push_back({id, std::move(cb)});
            return id;
        }
        bool Contains(uint64_t id) const override {
            for (const auto& e : entries) {
                if (e.id == id) {
                    return true;
                }
            }
            return false;
        }
        void Remove(uint64_t id) override {
            for (auto& e : entries) {
                if (e.id == id) {
                    e.id = 0;
                    dirty = true;
                }
            }
            if (depth == 0 && dirty) {
                std::erase_if(entries, [](const Entry& en) { return en.id == 0; });
                dirty = false;
            }
        }
    };
    Core& EnsureCore() {
        if (!core_) {
            core_ = std::make_shared<Core>();
        }
        return *core_;
    }
    std::shared_ptr<Core> core_;
};

} // namespace engine
