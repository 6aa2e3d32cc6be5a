#pragma once
// Generic countable things: a key type, transaction units (key + count) and an inventory
// (key -> 64-bit count) that is stored as a serializable dictionary.
//
//   using Key = TUTypeStrId<MyCategory>;
//   Inventory<Key> inv;
//   inv.AddReward(Key(MyCategory::COINS), 10);
//   inv.PayCost({Key(MyCategory::COINS), 4});   // true, 6 left; false and unchanged when short
//
// Counts are never clamped at zero: AddReward with a negative count and SetCount may make them
// negative, PayCost never does. Sums that would leave the 64-bit range stop at its bounds (and
// log a warning) instead of wrapping around.
#include "engine/log/Log.h"
#include "game/toolkit/storage/SerializableDictionary.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace VARN::Toolkit::Inventory {

// Key of a countable thing: a category and an id (empty for singletons such as coins).
template <class EnumType> struct TUTypeStrId {
    EnumType type{};
    std::string id;

    TUTypeStrId() = default;
    explicit TUTypeStrId(EnumType t, std::string i = {}) : type(t), id(std::move(i)) {}

    friend bool operator==(const TUTypeStrId& a, const TUTypeStrId& b) {
        return a.type == b.type && a.id == b.id;
    }
};

template <class EnumType, class V> void visit(TUTypeStrId<EnumType>& k, V& v) {
    v("type", k.type);
    v("id", k.id);
}

template <class TUType> struct TransactionUnit {
    TUType type{};
    int64_t count = 0;

    TransactionUnit() = default;
    TransactionUnit(TUType t, int64_t c) : type(std::move(t)), count(c) {}
};

template <class TUType, class V> void visit(TransactionUnit<TUType>& tu, V& v) {
    v("type", tu.type);
    v("count", tu.count);
}

template <class T> struct TransactionUnitList { std::vector<T> content; };

template <class T, class V> void visit(TransactionUnitList<T>& l, V& v) {
    v("content", l.content);
}

// a + b, held at the 64-bit bounds instead of overflowing.
inline int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) {
        engine::Log::Warning("Inventory count overflow: " + std::to_string(a) + " + " + std::to_string(b) +
                             " kept at the 64-bit limit");
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

inline int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) {
        engine::Log::Warning("Inventory count overflow: " + std::to_string(a) + " - " + std::to_string(b) +
                             " kept at the 64-bit limit");
        return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

template <class TUType> struct TUTypeHash {
    size_t operator()(const TUType& k) const {
        using U = std::underlying_type_t<decltype(k.type)>;
        size_t h = std::hash<U>()(static_cast<U>(k.type));
        return h ^ (std::hash<std::string>()(k.id) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
    }
};

template <class TUType> class Inventory {
public:
    using Unit = TransactionUnit<TUType>;
    using Dictionary = horde::SerializableDictionary<TUType, int64_t, TUTypeHash<TUType>>;

    // Count of the key; 0 when it was never written.
    int64_t GetCount(const TUType& type) const {
        const int64_t* c = counts_.Find(type);
        return c ? *c : 0;
    }
    void AddReward(const Unit& tu) { AddReward(tu.type, tu.count); }
    // Adds `count` (subtracts when negative), creating the key when absent.
    void AddReward(const TUType& type, int64_t count) {
        if (int64_t* c = counts_.Find(type)) {
            *c = SaturatingAdd(*c, count);
        } else {
            counts_.Set(type, count);
        }
    }
    void AddRewards(const TransactionUnitList<Unit>& rewards) {
        for (const Unit& tu : rewards.content) {
            AddReward(tu);
        }
    }
    void SetCount(const TUType& type, int64_t count) { counts_.Set(type, count); }
    // True for a zero count (even on an absent key); false on an absent key; else count >= cost.
    bool HasCost(const Unit& tu) const {
        if (tu.count == 0) {
            return true;
        }
        const int64_t* c = counts_.Find(tu.type);
        return c != nullptr && *c >= tu.count;
    }
    // Subtracts the cost when covered and answers true; false with nothing changed otherwise.
    bool PayCost(const Unit& tu) {
        if (tu.count == 0) {
            return true;
        }
        if (!HasCost(tu)) {
            return false;
        }
        int64_t* c = counts_.Find(tu.type);
        *c = SaturatingSub(*c, tu.count);
        return true;
    }

    const Dictionary& counts() const { return counts_; }
    Dictionary& counts() { return counts_; }
    void Clear() { counts_.Clear(); }

    friend bool operator==(const Inventory& a, const Inventory& b) { return a.counts_ == b.counts_; }

private:
    Dictionary counts_;
};

// Stored as the dictionary itself: {"keys": [...], "values": [...]}.
template <class TUType, class V> void visit(Inventory<TUType>& inv, V& v) {
    visit(inv.counts(), v);
}

} // namespace VARN::Toolkit::Inventory
