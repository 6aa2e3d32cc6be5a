#include "engine/scene/Handle.h"

#include <vector>

namespace engine::detail {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// Set once the table is gone at exit, so objects with static lifetime that die after it
// (a scene held in a static, say) neither touch freed memory nor resolve anything.
bool g_tableGone = false;

struct Table {
    std::vector<Slot> slots{Slot{}}; // slot 0 is the null handle
    std::vector<uint32_t> freeList;
    Table() = default;
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;
    ~Table() { g_tableGone = true; }
};

Table& GetTable() {
    static Table table;
    return table;
}

} // namespace

void HandleSlots::Acquire(Object* obj, uint32_t& index, uint32_t& generation) {
    if (g_tableGone) {
        index = generation = 0; // unreachable by handle; nothing can be looked up any more
        return;
    }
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
    if (g_tableGone) {
        return;
    }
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
    if (g_tableGone) {
        return nullptr;
    }
    Table& t = GetTable();
    if (index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

} // namespace engine::detail
