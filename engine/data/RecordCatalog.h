#pragma once
// Records by id, for the references that templates make to them.
//
//   engine::data::RecordCatalog records;
//   records.Add("default", coreDef);                     // the record must outlive the catalog
//   const CoreDef* def = records.Find<CoreDef>("default");  // null when absent
//
// Ids are per record type: a CoreDef and a LevelDef may both be called "default".
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine::data {

class RecordCatalog {
public:
    // Adding an id again replaces the earlier record (returns false then).
    template <class T> bool Add(std::string id, const T& record) {
        auto [it, inserted] =
            records_.insert_or_assign(Key{std::type_index(typeid(T)), std::move(id)}, &record);
        (void)it;
        return inserted;
    }
    template <class T> const T* Find(std::string_view id) const {
        return static_cast<const T*>(Find(std::type_index(typeid(T)), id));
    }
    const void* Find(std::type_index type, std::string_view id) const {
        auto it = records_.find(std::pair<std::type_index, std::string_view>(type, id));
        return it == records_.end() ? nullptr : it->second;
    }
    size_t size() const { return records_.size(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    struct Less {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) {
                return a.first < b.first;
            }
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    std::map<Key, const void*, Less> records_;
};

} // namespace engine::data
