#include "engine/scene/Handle.h"

#include <vector>

namespace engine::detail {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}}; // slot 0 is the null handle
    std::vector<uint32_t> freeList;
};

Table& GetTable() {
    static Table table;
    return table;
}

} // namespace

void HandleSlots::Acquire(Object* obj, uint32_t& index, uint32_t& generation) {
    Table& t = GetTable();
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = obj;
    generation = t.slots[index].generation;
}

void HandleSlots::Release(uint32_t index) {
    Table& t = GetTable();
    if (index == 0 || index >= t.slots.size()) {
        return;
    }
    Slot& s = t.slots[index];
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) {
        s.generation = 1;
    }
    t.freeList.push_back(index);
}

Object* HandleSlots::Resolve(uint32_t index, uint32_t generation) {
    Table& t = GetTable();
    if (index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

} // namespace engine::detail
