#pragma once
// A dictionary the record serializer can store: in JSON it is an object with two parallel
// arrays, {"keys": [...], "values": [...]}, entry i of "values" belonging to entry i of "keys".
//
//   SerializableDictionary<std::string, std::string> d;
//   d.Set("a", "x");  d.Find("a");  // -> pointer to "x", null when absent
//
// - Entries enumerate in insertion order, so a written file is stable from run to run.
// - Reading rebuilds the dictionary from the two arrays and keeps every complete pair. Arrays of
//   different lengths are reported as "there are {0} keys and {1} values after deserialization.
//   Make sure that both key and value types are serializable." and the pairs past the shorter
//   one are dropped; a pair whose key or value does not read is dropped (its error reported); a
//   key present twice is reported and its first pair kept. Every problem is reported to the
//   reader, so a strict load still fails while a salvaging one keeps what read.
#include <algorithm>
#include <cstddef>
#include <optional>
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

    // Serializer step: refill the two lists before writing.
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

namespace detail {

// The items of the array `name` of the reader's object, each null when it did not read.
template <class T, class Reader>
std::vector<std::optional<T>> ReadDictionaryList(Reader& r, const char* name, bool& present) {
    std::vector<std::optional<T>> out;
    const auto* list = r.Member(name);
    present = list != nullptr;
    if (list == nullptr) {
        return out;
    }
    const std::string path = r.path() + "/" + name;
    if (!list->is_array()) {
        r.Error(path, "expected an array");
        return out;
    }
    out.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        T item{};
        const size_t before = r.errors().size();
        r.ReadValue((*list)[i], item, path + "/" + std::to_string(i));
        if (r.errors().size() == before) {
            out.emplace_back(std::move(item));
        } else {
            out.emplace_back(std::nullopt);
        }
    }
    return out;
}

} // namespace detail

template <class K, class V, class H, class Visitor>
void visit(SerializableDictionary<K, V, H>& d, Visitor& v) {
    if constexpr (Visitor::kReading) {
        d.Clear();
        bool haveKeys = false, haveValues = false;
        std::vector<std::optional<K>> keys = detail::ReadDictionaryList<K>(v, "keys", haveKeys);
        std::vector<std::optional<V>> values = detail::ReadDictionaryList<V>(v, "values", haveValues);
        if (keys.size() != values.size()) {
            v.Error(v.path(), "there are " + std::to_string(keys.size()) + " keys and " +
                                  std::to_string(values.size()) +
                                  " values after deserialization. Make sure that both key and value types "
                                  "are serializable.");
        }
        const size_t pairs = std::min(keys.size(), values.size());
        for (size_t i = 0; i < pairs; ++i) {
            if (!keys[i] || !values[i]) {
                continue; // reported where it failed
            }
            if (!d.Add(*keys[i], std::move(*values[i]))) {
                v.Error(v.path() + "/keys/" + std::to_string(i),
                        "key " + std::to_string(i) + " is present twice after deserialization.");
            }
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
