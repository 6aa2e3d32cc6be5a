#pragma once
// A dictionary the record serializer can store: in JSON it is an object with two parallel
// arrays, {"keys": [...], "values": [...]}, entry i of "values" belonging to entry i of "keys".
//
//   SerializableDictionary<std::string, std::string> d;
//   d.Set("a", "x");  d.Find("a");  // -> pointer to "x", null when absent
//
// - Entries enumerate in insertion order, so a written file is stable from run to run.
// - Reading rebuilds the dictionary from the two arrays. Arrays of different lengths fail with
//   "there are {0} keys and {1} values after deserialization. Make sure that both key and value
//   types are serializable."; a key present twice fails too. A failure is reported to the
//   reader (the record load fails) and leaves the dictionary empty, never half filled.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace horde {

template <class TKey, class TValue, class Hash = std::hash<TKey>> class SerializableDictionary {
public:
    using Entry = std::pair<TKey, TValue>;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool Contains(const TKey& key) const { return index_.count(key) != 0; }

    // Value of `key`, or null when absent.
    TValue* Find(const TKey& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const TValue* Find(const TKey& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // Sets the value of `key`, adding the entry at the end when absent.
    void Set(const TKey& key, TValue value) {
        if (TValue* v = Find(key)) {
            *v = std::move(value);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    // Adds the entry; false (nothing changed) when the key is already present.
    bool Add(const TKey& key, TValue value) {
        if (Contains(key)) {
            return false;
        }
        Set(key, std::move(value));
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }

    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // Serializer steps: refill the two lists before writing; rebuild from them after reading.
    void OnBeforeSerialize() {
        keys_.clear();
        values_.clear();
        keys_.reserve(entries_.size());
        values_.reserve(entries_.size());
        for (const auto& [k, v] : entries_) {
            keys_.push_back(k);
            values_.push_back(v);
        }
    }
    // False with `error` filled when the lists do not make a dictionary; it is then empty.
    bool OnAfterDeserialize(std::string& error) {
        Clear();
        if (keys_.size() != values_.size()) {
            error = "there are " + std::to_string(keys_.size()) + " keys and " +
                    std::to_string(values_.size()) +
                    " values after deserialization. Make sure that both key and value types are "
                    "serializable.";
            keys_.clear();
            values_.clear();
            return false;
        }
        entries_.reserve(keys_.size());
        for (size_t i = 0; i < keys_.size(); ++i) {
            if (!Add(keys_[i], std::move(values_[i]))) {
                error = "key " + std::to_string(i) + " is present twice after deserialization.";
                Clear();
                keys_.clear();
                values_.clear();
                return false;
            }
        }
        keys_.clear();
        values_.clear();
        return true;
    }

    template <class K, class V, class H, class Visitor>
    friend void visit(SerializableDictionary<K, V, H>& d, Visitor& v);

    friend bool operator==(const SerializableDictionary& a, const SerializableDictionary& b) {
        return a.entries_ == b.entries_;
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<TKey, size_t, Hash> index_;
    std::vector<TKey> keys_;
    std::vector<TValue> values_;
};

template <class K, class V, class H, class Visitor>
void visit(SerializableDictionary<K, V, H>& d, Visitor& v) {
    if constexpr (Visitor::kReading) {
        d.keys_.clear();
        d.values_.clear();
        v("keys", d.keys_);
        v("values", d.values_);
        std::string error;
        if (!d.OnAfterDeserialize(error)) {
            v.Error(v.path(), error);
        }
    } else {
        d.OnBeforeSerialize();
        v("keys", d.keys_);
        v("values", d.values_);
        // The lists only exist for the serializer; the dictionary is the truth.
        d.keys_.clear();
        d.values_.clear();
    }
}

} // namespace horde
